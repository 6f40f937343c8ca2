#include "GUI.h"
#include "funktionen/Exercises.h"
#include "platform/core/Progress.h"
#include "platform/qt/ProgressWindow.h"
#include "platform/qt/TApplication.h"

#include "FormDescription.h"
#include "RunWithApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFontInfo>
#include <QHelpEvent>
#include <QProcess>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QToolTip>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Whether the application had its icon when its first window painted its first frame.
class FirstPaint : public QObject {
public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

    std::optional<bool> iconThen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!iconThen && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            iconThen = !QApplication::windowIcon().isNull();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return QObject::eventFilter(watched, event);
    }
};

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IconGiven() {
    return QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); });
}

// The application's palette with the enabled colours a row names; the rest as the system has it.
QPalette Theme(const QColor& windowText, const QColor& toolTipBase, const QColor& toolTipText) {
    QPalette palette = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, windowText);
        palette.setColor(group, QPalette::ToolTipText, toolTipText);
    }
    palette.setColor(QPalette::ToolTipBase, toolTipBase);
    return palette;
}

} // namespace

// The window as the application creates it: layout, captions, tab order, focus and fields.
class WindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void controls_data();
    void controls();
    void window();
    void iconAfterTheFirstFrame();
    void iconWithoutImagePlugins();
    void placement_data();
    void placement();
    void windowOnItsScreen_data();
    void windowOnItsScreen();
    void contrastRatio_data();
    void contrastRatio();
    void colours_data();
    void colours();
    void screenReaderRoles();
    void buttonsSayWhatTheyRead_data();
    void buttonsSayWhatTheyRead();
    void focusStartsInFieldA();
    void tabVisitsACBResultThenButtons();
    void noButtonIsDefault();
    void everyExerciseHasItsButton();
    void editKeepsLongText();
    void editTextIsUtf8();
    void costLineKeepsItsWidthAndWraps();
    void courseControlBesideTheCostLine();
    void controlsApartAndInside();
    void everyFormIsChecked();
    void x11CaptionIsExact();

private:
    FirstPaint firstPaint_;
};

void WindowTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void WindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<QString>("onClick");

    QTest::newRow("Label1 A") << "Label1"
                              << "A"
                              << "Edit1"
                              << "";
    QTest::newRow("Label3 B") << "Label3"
                              << "B"
                              << "Edit2"
                              << "";
    QTest::newRow("Label4 C") << "Label4"
                              << "C"
                              << "Edit3"
                              << "";
    QTest::newRow("Label5 Ergebnis") << "Label5"
                                     << "Ergebnis: "
                                     << "Edit4"
                                     << "";
    // Empty until the first result: the window looks as designed.
    QTest::newRow("Label6 cost line") << "Label6"
                                      << ""
                                      << ""
                                      << "";
    QTest::newRow("Edit1 field A") << "Edit1"
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit3 field C") << "Edit3"
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit2 field B") << "Edit2"
                                   << ""
                                   << ""
                                   << "";
    QTest::newRow("Edit4 result") << "Edit4"
                                  << ""
                                  << ""
                                  << "";
    // Each exercise's button as the table of exercises names it.
    for (const funktionen::Exercise* exercise : funktionen::Exercises()) {
        const QString button = FromUtf8(exercise->button);
        const QString caption = FromUtf8(exercise->name);
        QTest::newRow(qPrintable(button + " " + caption))
            << button << caption << "" << button + "Click";
    }
}

void WindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, buddy);
    QFETCH(QString, onClick);

    auto* control = Form1->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    const QRect geometry = DesignGeometry(name);
    // A label's width is its text's advance, which FreeType may round a pixel away from
    // the design's rasterizer; everything else is exact.
    const int slack = qobject_cast<platform::TLabel*>(control) != nullptr ? 1 : 0;
    QCOMPARE(control->pos(), geometry.topLeft());
    QCOMPARE(control->height(), geometry.height());
    QVERIFY2(std::abs(control->width() - geometry.width()) <= slack,
             qPrintable(QString("width %1").arg(control->width())));
    // The form's font everywhere; labels measure and draw their captions unshaped.
    QFont font = Form1->font();
    if (qobject_cast<platform::TLabel*>(control) != nullptr)
        font.setStyleStrategy(QFont::PreferNoShaping);
    QCOMPARE(control->font(), font);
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
    QCOMPARE(Form1->frameGeometry(), DesignGeometry("Form1"));
    QCOMPARE(QFontInfo(Form1->font()).family(), QString("Tahoma"));
    QCOMPARE(Form1->font().pixelSize(), 11);
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(Form1->windowFlags().testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(platform::Application->MainForm(), Form1);
}

// Reading the icon and sending it to the display would delay the window's first frame.
void WindowTest::iconAfterTheFirstFrame() {
    QVERIFY2(firstPaint_.iconThen.has_value(), "the window never painted");
    QVERIFY2(!*firstPaint_.iconThen, "the icon came before the first frame");
    QVERIFY(IconGiven());
}

// The icon's sizes, read as PNG by Qt itself: no image plugin is loaded for them at start-up.
void WindowTest::iconWithoutImagePlugins() {
    QVERIFY(IconGiven());
    const QList<QSize> sizes{{16, 16}, {32, 32}, {48, 48}, {256, 256}};
    QCOMPARE(QApplication::windowIcon().availableSizes(), sizes);
    QFile maps("/proc/self/maps");
    QVERIFY(maps.open(QIODevice::ReadOnly));
    QVERIFY2(!maps.readAll().contains("/imageformats/"), "an image plugin is loaded");
}

void WindowTest::placement_data() {
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPoint>("position");

    // The design's bounds, and the same size elsewhere.
    const QRect design = DesignGeometry("Form1");
    const QSize size = design.size();
    const QPoint corner(1024 - size.width(), 768 - size.height());
    QTest::newRow("fits: design position") << design << QRect(0, 0, 1920, 1080) << design.topLeft();
    QTest::newRow("just fits") << QRect(corner, size) << QRect(0, 0, 1024, 768) << corner;
    QTest::newRow("1024x768: left by the overhang")
        << design << QRect(0, 0, 1024, 768) << QPoint(corner.x(), design.y());
    QTest::newRow("below a top panel: down")
        << QRect(QPoint(100, 10), size) << QRect(0, 32, 1024, 736) << QPoint(100, 32);
    QTest::newRow("off the bottom: up") << QRect(QPoint(100, 700), size) << QRect(0, 0, 1280, 800)
                                        << QPoint(100, 800 - size.height());
    QTest::newRow("area of a second screen: right")
        << design << QRect(1920, 0, 1280, 1024) << QPoint(1920, design.y());
    QTest::newRow("larger than the area: its top left corner")
        << design << QRect(10, 20, 200, 150) << QPoint(10, 20);
}

void WindowTest::placement() {
    QFETCH(QRect, bounds);
    QFETCH(QRect, area);
    QFETCH(QPoint, position);
    QCOMPARE(platform::PlaceWithin(bounds, area), position);
}

// Each row needs its own virtual screen; the test runs once per screen.
void WindowTest::windowOnItsScreen_data() {
    QTest::addColumn<QSize>("screen"); // in device-independent pixels
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<QRect>("frame");

    // Moved left by as much as it would stand over the screen's right edge.
    const QRect design = DesignGeometry("Form1");
    const auto leftOf = [&design](int right) {
        return QRect(QPoint(right - design.width(), design.y()), design.size());
    };
    QTest::newRow("1920x1080 keeps the design position") << QSize(1920, 1080) << 1.0 << design;
    QTest::newRow("1024x768 moves left") << QSize(1024, 768) << 1.0 << leftOf(1024);
    QTest::newRow("1600x1200 at twice the scale moves left")
        << QSize(800, 600) << 2.0 << leftOf(800);
}

void WindowTest::windowOnItsScreen() {
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    QFETCH(QRect, frame);
    const QScreen* current = Form1->screen();
    if (current->geometry().size() != screen || current->devicePixelRatio() != scale)
        QSKIP("needs another screen");
    QCOMPARE(Form1->frameGeometry(), frame);
    QVERIFY(current->availableGeometry().contains(Form1->frameGeometry()));
}

void WindowTest::contrastRatio_data() {
    QTest::addColumn<QColor>("first");
    QTest::addColumn<QColor>("second");
    QTest::addColumn<double>("ratio");

    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("equal colours") << QColor("#336699") << QColor("#336699") << 1.0;
    QTest::newRow("lightest grey that reads on white")
        << QColor("#767676") << QColor(Qt::white) << 4.5422;
    QTest::newRow("next grey does not") << QColor("#777777") << QColor(Qt::white) << 4.4781;
    QTest::newRow("red weighs less than grey") << QColor(Qt::red) << QColor(Qt::white) << 3.9985;
    QTest::newRow("dark theme's text on a light tool tip")
        << QColor("#f2f2ee") << QColor("#ffffdc") << 1.1004;
}

void WindowTest::contrastRatio() {
    QFETCH(QColor, first);
    QFETCH(QColor, second);
    QFETCH(double, ratio);
    const double measured = platform::ContrastRatio(first, second);
    QVERIFY2(std::abs(measured - ratio) < 0.0001, qPrintable(QString::number(measured)));
}

void WindowTest::colours_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<int>("text"); // the role whose colours the labels take

    const int windowText = QPalette::WindowText;
    const int toolTipText = QPalette::ToolTipText;
    QTest::newRow("default palette unchanged") << QApplication::palette() << windowText;
    QTest::newRow("dark theme, light tool tip: tool-tip text")
        << Theme("#f2f2ee", "#ffffdc", "#000000") << toolTipText;
    QTest::newRow("dark theme, dark tool tip: window text")
        << Theme("#eeeeec", "#353535", "#ffffff") << windowText;
    QTest::newRow("grey that reads: window text")
        << Theme("#767676", "#ffffff", "#000000") << windowText;
    QTest::newRow("grey that does not: tool-tip text")
        << Theme("#777777", "#ffffff", "#000000") << toolTipText;
}

void WindowTest::colours() {
    QFETCH(QPalette, palette);
    QFETCH(int, text);
    const QPalette original = QApplication::palette();
    QApplication::setPalette(palette);
    const auto restore = qScopeGuard([&] { QApplication::setPalette(original); });

    const QPalette system = QApplication::palette();
    const QColor background = system.color(QPalette::ToolTipBase);
    const auto role = static_cast<QPalette::ColorRole>(text);
    QCOMPARE(Form1->palette().color(QPalette::Window), background);
    QVERIFY(Form1->autoFillBackground());
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(Form1->palette().color(group, QPalette::WindowText), system.color(group, role));
    for (platform::TLabel* label : Form1->findChildren<platform::TLabel*>()) {
        QCOMPARE(label->palette().color(label->foregroundRole()), system.color(role));
        QCOMPARE(label->palette().color(label->backgroundRole()), background);
    }
    QVERIFY(platform::ContrastRatio(system.color(role), background) >= 4.5);
    QCOMPARE(Form1->Edit1->palette().color(QPalette::Base), system.color(QPalette::Base));
    QCOMPARE(Form1->Edit1->palette().color(QPalette::Text), system.color(QPalette::Text));
    QCOMPARE(Form1->Button1->palette().color(QPalette::Button), system.color(QPalette::Button));
}

void WindowTest::screenReaderRoles() {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(Form1);
    QVERIFY(window != nullptr);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QString("Übungen Rekursion"));

    platform::Progress progress;
    platform::ProgressWindow progressWindow(progress, 100, Form1);
    auto* bar = progressWindow.findChild<QProgressBar*>();
    QVERIFY(bar != nullptr);
    QAccessibleInterface* barInterface = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barInterface->role(), QAccessible::ProgressBar);
    QCOMPARE(barInterface->text(QAccessible::Name), QString("Berechnung läuft …"));
}

void WindowTest::buttonsSayWhatTheyRead_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");

    for (const funktionen::Exercise* exercise : funktionen::Exercises()) {
        const QString button = FromUtf8(exercise->button);
        QTest::newRow(qPrintable(button + " " + FromUtf8(exercise->name)))
            << button << FromUtf8(exercise->hint);
    }
}

// The hint as a screen reader reads it beside the caption, and as the tooltip a resting
// pointer shows.
void WindowTest::buttonsSayWhatTheyRead() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    auto* button = Form1->findChild<platform::TButton*>(name);
    QVERIFY(button != nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), button->text());
    QCOMPARE(accessible->text(QAccessible::Description), hint);

    // The event Qt sends once the pointer has rested on the button.
    const QPoint inside = button->rect().center();
    QHelpEvent rest(QEvent::ToolTip, inside, button->mapToGlobal(inside));
    QApplication::sendEvent(button, &rest);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), hint);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void WindowTest::focusStartsInFieldA() {
    QCOMPARE(QApplication::focusWidget(), Form1->Edit1);
}

// The description's order, from field A round to it again; "Ablauf" waits, disabled, for the
// first computation and is passed over.
void WindowTest::tabVisitsACBResultThenButtons() {
    QStringList order;
    for (const QString& name : DesignTabOrder())
        if (Form1->findChild<QWidget*>(name)->isEnabled())
            order << name;
    QCOMPARE(order.front(), QString("Edit1"));
    order << order.takeFirst();
    Form1->Edit1->setFocus();
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, order);
}

// The form and the table of exercises agree: each exercise's button is in the description and
// calls the handler of its name.
void WindowTest::everyExerciseHasItsButton() {
    const QStringList buttons = DesignControls("platform::TButton");
    for (const funktionen::Exercise* exercise : funktionen::Exercises()) {
        const QString name = QString::fromUtf8(exercise->button.data(),
                                               static_cast<qsizetype>(exercise->button.size()));
        QVERIFY2(buttons.contains(name), qPrintable(name));
        QCOMPARE(Form1->findChild<platform::TButton*>(name)->OnClick(), name + "Click");
        QCOMPARE(Form1->findChild<platform::TButton*>(name)->text(),
                 QString::fromUtf8(exercise->name.data(),
                                   static_cast<qsizetype>(exercise->name.size())));
    }
}

void WindowTest::noButtonIsDefault() {
    const QList<platform::TButton*> buttons = Form1->findChildren<platform::TButton*>();
    QCOMPARE(buttons.size(), DesignControls("platform::TButton").size());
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

// Up to the field's bound on code points: each family of three is one character of five code
// points and eight UTF-16 units.
void WindowTest::editKeepsLongText() {
    std::string text;
    for (std::size_t i = 0; i < platform::FieldLimit::CodePoints / 5 - 1; ++i)
        text += "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    Form1->Edit1->SetText(text);
    QCOMPARE(Form1->Edit1->Text().size(), text.size());
    Form1->Edit1->end(false);
    QTest::keyClicks(Form1->Edit1, "89");
    QCOMPARE(Form1->Edit1->Text(), text + "89");
    Form1->Edit1->SetText("");
}

void WindowTest::editTextIsUtf8() {
    Form1->Edit4->SetText("Größe €");
    QCOMPARE(Form1->Edit4->displayText(), QString("Größe €"));
    QCOMPARE(Form1->Edit4->Text(), std::string("Gr\xC3\xB6\xC3\x9F"
                                               "e \xE2\x82\xAC"));
    Form1->Edit4->SetText("");
}

void WindowTest::costLineKeepsItsWidthAndWraps() {
    platform::TLabel* line = Form1->Label6;
    const QRect design = DesignGeometry("Label6");
    QCOMPARE(line->geometry(), design);
    line->SetCaption("Iterativ: 1000\u00a0Schritte, 10\u00a0µs");
    QCOMPARE(line->geometry(), design);
    line->SetCaption("Rekursiv: 2\u00a0Ebenen, 141\u00a0Aufrufe, 1,2\u00a0µs; ohne\u00a0Tabelle: "
                     "9\u202f229\u202f053\u00a0Aufrufe");
    QCOMPARE(line->pos(), design.topLeft());
    QCOMPARE(line->width(), design.width());
    QVERIFY2(line->height() > design.height(),
             qPrintable(QString("height %1").arg(line->height())));
    QVERIFY(line->geometry().bottom() < Form1->height());
    line->SetCaption("");
    QCOMPARE(line->geometry(), design);
}

// "Ablauf" stands right of the cost line's first line, clear of every control of the design and
// within the window, and waits for the first computation.
void WindowTest::courseControlBesideTheCostLine() {
    platform::TButton* control = Form1->Button5;
    QCOMPARE(control->geometry(), DesignGeometry("Button5"));
    QCOMPARE(control->text(), QString("Ablauf"));
    QCOMPARE(control->OnClick(), QString("Button5Click"));
    QCOMPARE(control->font(), Form1->font());
    QVERIFY(QFontMetrics(control->font()).horizontalAdvance(control->text()) <
            control->width() - 2 * control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    QVERIFY(!control->isEnabled());
    QVERIFY(Form1->rect().contains(control->geometry()));
    for (const QString& name : DesignPlacedControls())
        if (name != "Button5")
            QVERIFY2(!DesignGeometry(name).intersects(control->geometry()), qPrintable(name));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    QCOMPARE(accessible->role(), QAccessible::Button);
    QCOMPARE(accessible->text(QAccessible::Name), QString("Ablauf"));
}

// No control of the design stands over another or beyond the window, nor does the cost line
// once it wraps.
void WindowTest::controlsApartAndInside() {
    VERIFY_CONTROLS_APART(*Form1, "GUI.ui");
    Form1->Label6->SetCaption("Rekursiv: 2\u00a0Ebenen, 141\u00a0Aufrufe, 1,2\u00a0µs; "
                              "ohne\u00a0Tabelle: 9\u202f229\u202f053\u00a0Aufrufe");
    VERIFY_CONTROLS_APART(*Form1, "GUI.ui");
    Form1->Label6->SetCaption("");
}

// Each form description is checked by the test of its window: this one, test_courseform's (the
// Ablauf window and its prediction panels), test_growth's and test_worksheet's
// controlsApartAndInside. A new form needs its own.
void WindowTest::everyFormIsChecked() {
    QCOMPARE(FormFiles(),
             QStringList({"GUI.ui", "windows/CourseForm.ui", "windows/GrowthForm.ui",
                          "windows/PredictionPanel.ui", "windows/WorksheetDialog.ui"}));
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
