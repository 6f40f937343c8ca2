#include "GUI.h"
#include "platform/qt/TApplication.h"

#include "RunWithApplication.h"

#include <QApplication>
#include <QFontInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <cstdlib>
#include <string>

// The window as the application creates it: layout, captions, tab order, focus and fields.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void window();
    void colours();
    void focusStartsInFieldA();
    void tabVisitsACBResultThenButtons();
    void noButtonIsDefault();
    void editKeepsLongText();
    void editTextIsUtf8();
    void costLineKeepsItsWidthAndWraps();
    void x11CaptionIsExact();
};

void WindowTest::initTestCase() {
    platform::Application->CreateForm(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void WindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<QString>("onClick");

    QTest::newRow("Label1 A") << "Label1" << QRect(32, 26, 7, 13) << "A"
                              << "Edit1"
                              << "";
    QTest::newRow("Label3 B") << "Label3" << QRect(32, 58, 6, 13) << "B"
                              << "Edit2"
                              << "";
    QTest::newRow("Label4 C") << "Label4" << QRect(32, 90, 7, 13) << "C"
                              << "Edit3"
                              << "";
    QTest::newRow("Label5 Ergebnis") << "Label5" << QRect(32, 120, 48, 13) << "Ergebnis: "
                                     << "Edit4"
                                     << "";
    // Empty until the first result: the window looks as designed.
    QTest::newRow("Label6 cost line") << "Label6" << QRect(32, 164, 209, 13) << ""
                                      << ""
                                      << "";
    QTest::newRow("Edit1 field A") << "Edit1" << QRect(40, 24, 57, 21) << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit3 field C") << "Edit3" << QRect(40, 88, 57, 21) << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit2 field B") << "Edit2" << QRect(40, 56, 57, 21) << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit4 result") << "Edit4" << QRect(32, 136, 209, 21) << ""
                                  << ""
                                  << "";
    QTest::newRow("Button1 Hofstadter Q") << "Button1" << QRect(120, 32, 121, 17) << "Hofstadter Q"
                                          << ""
                                          << "Button1Click";
    QTest::newRow("Button2 Kapital") << "Button2" << QRect(120, 56, 121, 17) << "Kapital"
                                     << ""
                                     << "Button2Click";
    QTest::newRow("Button3 ggT") << "Button3" << QRect(120, 80, 121, 17) << "ggT (A,B)"
                                 << ""
                                 << "Button3Click";
    QTest::newRow("Button4 Palindrom") << "Button4" << QRect(120, 104, 121, 17) << "Palindrom"
                                       << ""
                                       << "Button4Click";
}

void WindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, text);
    QFETCH(QString, buddy);
    QFETCH(QString, onClick);

    auto* control = Form1->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    // A label's width is its text's advance, which FreeType may round a pixel away from
    // the design's rasterizer; everything else is exact.
    const int slack = qobject_cast<platform::TLabel*>(control) != nullptr ? 1 : 0;
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    QVERIFY2(std::abs(control->width() - geometry.width()) <= slack,
             qPrintable(QString("width %1").arg(control->width())));
    QCOMPARE(control->font(), Form1->font());
    if (auto* label = qobject_cast<platform::TLabel*>(control)) {
        QCOMPARE(label->Caption(), text);
        if (buddy.isEmpty()) {
            QVERIFY(label->buddy() == nullptr);
        } else {
            QVERIFY(label->buddy() != nullptr);
            QCOMPARE(label->buddy()->objectName(), buddy);
        }
        QVERIFY(!label->autoFillBackground());
    } else if (auto* edit = qobject_cast<platform::TEdit*>(control)) {
        QCOMPARE(QString::fromStdString(edit->Text()), text);
        QVERIFY(!edit->isReadOnly());
    } else if (auto* button = qobject_cast<platform::TButton*>(control)) {
        QCOMPARE(button->text(), text);
        QCOMPARE(button->OnClick(), onClick);
        QVERIFY(button->sizeHint().width() <= geometry.width());
    } else {
        QFAIL("control of an unexpected class");
    }
}

void WindowTest::window() {
    QCOMPARE(Form1->windowTitle(), QString("Übungen Rekursion"));
    QCOMPARE(Form1->frameGeometry(), QRect(776, 226, 295, 233));
    QCOMPARE(QFontInfo(Form1->font()).family(), QString("Tahoma"));
    QCOMPARE(Form1->font().pixelSize(), 11);
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(platform::Application->MainForm(), Form1);
}

void WindowTest::colours() {
    const QPalette system = QApplication::palette();
    QCOMPARE(Form1->palette().color(QPalette::Window), system.color(QPalette::ToolTipBase));
    QVERIFY(Form1->autoFillBackground());
    QCOMPARE(Form1->Edit1->palette().color(QPalette::Base), system.color(QPalette::Base));
    QCOMPARE(Form1->Button1->palette().color(QPalette::Button), system.color(QPalette::Button));
    QCOMPARE(Form1->palette().color(QPalette::WindowText), system.color(QPalette::WindowText));
}

void WindowTest::focusStartsInFieldA() {
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
}

void WindowTest::tabVisitsACBResultThenButtons() {
    Form1->Edit1->setFocus();
    QStringList visited;
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"Edit3", "Edit2", "Edit4", "Button1", "Button2", "Button3",
                                   "Button4", "Edit1"}));
}

void WindowTest::noButtonIsDefault() {
    const QList<platform::TButton*> buttons = Form1->findChildren<platform::TButton*>();
    QCOMPARE(buttons.size(), 4);
    for (platform::TButton* button : buttons) {
        QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
        QVERIFY2(!button->autoDefault(), qPrintable(button->objectName()));
    }
    QList<QSignalSpy*> spies;
    for (platform::TButton* button : buttons)
        spies << new QSignalSpy(button, &QAbstractButton::clicked);
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_Return);
    QTest::keyClick(Form1->Edit1, Qt::Key_Escape);
    for (QSignalSpy* spy : spies) {
        QCOMPARE(spy->count(), 0);
        delete spy;
    }
}

void WindowTest::editKeepsLongText() {
    const std::string text(100'000, '7');
    Form1->Edit1->SetText(text);
    QCOMPARE(Form1->Edit1->Text().size(), text.size());
    Form1->Edit1->end(false);
    QTest::keyClicks(Form1->Edit1, "89");
    QCOMPARE(Form1->Edit1->Text(), text + "89");
    Form1->Edit1->SetText("");
}

void WindowTest::editTextIsUtf8() {
    Form1->Edit4->SetText("Größe €");
    QCOMPARE(Form1->Edit4->text(), QString("Größe €"));
    QCOMPARE(Form1->Edit4->Text(), std::string("Gr\xC3\xB6\xC3\x9F"
                                               "e \xE2\x82\xAC"));
    Form1->Edit4->SetText("");
}

void WindowTest::costLineKeepsItsWidthAndWraps() {
    platform::TLabel* line = Form1->Label6;
    line->setCaption("Iterativ: 1000 Schritte, 10 µs");
    QCOMPARE(line->geometry(), QRect(32, 164, 209, 13));
    line->setCaption("Rekursiv: 2 Ebenen, 141 Aufrufe, 1,2 µs; ohne Tabelle: 9229053 Aufrufe");
    QCOMPARE(line->pos(), QPoint(32, 164));
    QCOMPARE(line->width(), 209);
    QVERIFY2(line->height() > 13, qPrintable(QString("height %1").arg(line->height())));
    QVERIFY(line->geometry().bottom() < Form1->height());
    line->setCaption("");
    QCOMPARE(line->geometry(), QRect(32, 164, 209, 13));
}

// Qt appends " — name" to the X11 caption once an application display name is set, which
// windowTitle() does not show; only the window's property does.
void WindowTest::x11CaptionIsExact() {
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    // xprop writes the name in the locale's encoding; the shell running the tests may have none.
    QProcess xprop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LC_ALL", "C.UTF-8");
    xprop.setProcessEnvironment(environment);
    xprop.start("xprop", {"-id", QString::number(Form1->winId()), "_NET_WM_NAME", "WM_CLASS"});
    QVERIFY(xprop.waitForFinished(10'000));
    const QString output = QString::fromUtf8(xprop.readAllStandardOutput());
    QVERIFY2(output.contains("_NET_WM_NAME(UTF8_STRING) = \"Übungen Rekursion\"\n"),
             qPrintable(output));
    QVERIFY2(output.contains(QString("WM_CLASS(STRING) = \"%1\", \"%2\"")
                                 .arg(QCoreApplication::applicationFilePath().section('/', -1),
                                      QCoreApplication::applicationName())),
             qPrintable(output));
}

int main(int argc, char** argv) {
    return RunWithApplication<WindowTest>(argc, argv);
}

#include "test_window.moc"
