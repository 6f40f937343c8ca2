#include "BoxCloser.h"
#include "RunWithApplication.h"

#include "platform/core/Exceptions.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"

#include <QApplication>
#include <QTest>

#include <stdexcept>
#include <string>

using platform::Application;

// A form whose Fail handler raises the error a test row chooses; Count only counts.
class FixtureForm : public platform::TForm {
    Q_OBJECT

public:
    enum Raise { None, Convert, Overflow, Abort, Standard, NotAnException };

    FixtureForm() {
        field = new platform::TEdit(this);
        other = new platform::TEdit(this);
        fail = new platform::TButton(this);
        fail->setOnClick("FailClick");
        count = new platform::TButton(this);
        count->setOnClick("CountClick");
        clickCount = new platform::TButton(this);
        clickCount->setOnClick("ClickCountClick");
    }

    Q_INVOKABLE void FailClick(QObject* Sender) {
        sender = Sender;
        field->SetText("changed before the error");
        switch (raise) {
        case None:
            return;
        case Convert:
            throw platform::EConvertError("'abc' is not a valid integer value");
        case Overflow:
            throw platform::EOverflow();
        case Abort:
            throw platform::EAbort();
        case Standard:
            throw std::runtime_error("internal");
        case NotAnException:
            throw 42;
        }
    }

    Q_INVOKABLE void CountClick(QObject* /*Sender*/) { ++counted; }

    // Clicks Count from inside a handler, and notes how far it had counted when that returned.
    Q_INVOKABLE void ClickCountClick(QObject* /*Sender*/) {
        count->click();
        countedInside = counted;
    }

    platform::TEdit* field;
    platform::TEdit* other;
    platform::TButton* fail;
    platform::TButton* count;
    platform::TButton* clickCount;
    Raise raise = None;
    QObject* sender = nullptr;
    int counted = 0;
    int countedInside = 0;
};

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void title_data();
    void title();
    void errorBoxText_data();
    void errorBoxText();
    void messageBox_data();
    void messageBox();
    void errorDisplay_data();
    void errorDisplay();
    void clickPassesTheButtonAsSender();
    void clickDuringAHandlerWaitsForItsEnd();
    void germanStandardButtons();
    void germanDecimalSeparator();

private:
    FixtureForm* form = nullptr;
};

void ApplicationTest::initTestCase() {
    Application->CreateForm(form);
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form));
}

void ApplicationTest::title_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");

    QTest::newRow("upper case with extension") << "DEMO.EXE"
                                               << "Demo";
    QTest::newRow("our executable") << "/usr/bin/Rekursion"
                                    << "Rekursion";
    QTest::newRow("first character kept lower") << "/opt/rekursion"
                                                << "rekursion";
    QTest::newRow("several dots cut at the first") << "My.App.Tar.GZ"
                                                   << "My";
    QTest::newRow("dots in the directory ignored") << "/opt/v1.2/PROG"
                                                   << "Prog";
    QTest::newRow("mixed case lowered") << "reKURSion.bin"
                                        << "rekursion";
    QTest::newRow("non-ASCII lowered") << "/x/ÄRGER.EXE"
                                       << "Ärger";
    QTest::newRow("hidden file name") << "/x/.hidden"
                                      << "";
    QTest::newRow("empty") << ""
                           << "";
}

void ApplicationTest::title() {
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(platform::TitleFromPath(path.toStdString())), title);
}

void ApplicationTest::errorBoxText_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    QTest::newRow("letter gets a period") << "Floating point overflow"
                                          << "Floating point overflow.";
    QTest::newRow("period stays single") << "Done."
                                         << "Done.";
    QTest::newRow("exclamation below period") << "Achtung!"
                                              << "Achtung!";
    QTest::newRow("comma below period") << "a,"
                                        << "a,";
    QTest::newRow("hyphen below period") << "a-"
                                         << "a-";
    QTest::newRow("question mark above period") << "Rekursiv?"
                                                << "Rekursiv?.";
    QTest::newRow("slash just above period") << "a/"
                                             << "a/.";
    QTest::newRow("digit") << "Error 7"
                           << "Error 7.";
    QTest::newRow("quote of a conversion error") << "'' is not a valid integer value"
                                                 << "'' is not a valid integer value.";
    QTest::newRow("trailing blank below period") << "a "
                                                 << "a ";
    QTest::newRow("non-ASCII letter") << "Größe ä"
                                      << "Größe ä.";
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void ApplicationTest::errorBoxText() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(platform::ErrorBoxText(message.toStdString())), shown);
}

void ApplicationTest::messageBox_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");

    const int question = platform::MB_YESNO | platform::MB_DEFBUTTON1;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    QTest::newRow("question Yes") << question << "Yes" << platform::IDYES << yesNo
                                  << QMessageBox::NoIcon;
    QTest::newRow("question No") << question << "No" << platform::IDNO << yesNo
                                 << QMessageBox::NoIcon;
    QTest::newRow("question Enter takes the default Yes")
        << question << "Enter" << platform::IDYES << yesNo << QMessageBox::NoIcon;
    QTest::newRow("question Escape answers No")
        << question << "Escape" << platform::IDNO << yesNo << QMessageBox::NoIcon;
    QTest::newRow("question closed answers No")
        << question << "Close" << platform::IDNO << yesNo << QMessageBox::NoIcon;
    QTest::newRow("notice OK") << platform::MB_OK << "Enter" << platform::IDOK
                               << QMessageBox::StandardButtons(QMessageBox::Ok)
                               << QMessageBox::NoIcon;
    QTest::newRow("error Escape answers OK")
        << (platform::MB_OK | platform::MB_ICONSTOP) << "Escape" << platform::IDOK
        << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::Critical;
}

void ApplicationTest::messageBox() {
    QFETCH(int, flags);
    QFETCH(QString, action);
    QFETCH(int, answer);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::Icon, icon);

    form->other->setFocus();
    BoxCloser closer([action](QMessageBox& box) {
        if (action == "Yes")
            box.button(QMessageBox::Yes)->click();
        else if (action == "No")
            box.button(QMessageBox::No)->click();
        else if (action == "Enter")
            QTest::keyClick(&box, Qt::Key_Return);
        else if (action == "Escape")
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.close();
    });
    const int result = Application->MessageBox("Rekursiv berechnen?", "Nachfrage", flags);

    const BoxCloser::Seen& seen = closer.seen();
    QVERIFY(seen.shown);
    QCOMPARE(result, answer);
    QCOMPARE(seen.text, QString("Rekursiv berechnen?"));
    QCOMPARE(seen.title, QString("Nachfrage"));
    QCOMPARE(seen.standardButtons, buttons);
    QCOMPARE(seen.defaultButton,
             buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    QCOMPARE(seen.icon, icon);
    QVERIFY(seen.othersDisabled);
    QCOMPARE(seen.owner, Application->MainForm()->windowHandle());
    QTRY_COMPARE(QApplication::focusWidget(), form->other);
}

void ApplicationTest::errorDisplay_data() {
    QTest::addColumn<int>("raise");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    QTest::newRow("conversion error gets a period")
        << int(FixtureForm::Convert) << true << "'abc' is not a valid integer value.";
    QTest::newRow("overflow") << int(FixtureForm::Overflow) << true << "Floating point overflow.";
    QTest::newRow("cancelled computation is silent") << int(FixtureForm::Abort) << false << "";
    QTest::newRow("standard exception is unknown")
        << int(FixtureForm::Standard) << true << "Unbekannter Fehler.";
    QTest::newRow("thrown int is unknown")
        << int(FixtureForm::NotAnException) << true << "Unbekannter Fehler.";
}

// The error reaches the box where the click was dispatched; afterwards the window keeps the
// text the handler left, focus is back, and the next click is dispatched.
void ApplicationTest::errorDisplay() {
    QFETCH(int, raise);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    form->raise = static_cast<FixtureForm::Raise>(raise);
    form->field->SetText("");
    form->other->setFocus();
    const int counted = form->counted;
    {
        BoxCloser closer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::mouseClick(form->fail, Qt::LeftButton);
        if (!shown)
            QTest::qWait(100);
        const BoxCloser::Seen& seen = closer.seen();
        QCOMPARE(seen.shown, shown);
        if (shown) {
            QCOMPARE(seen.text, text);
            QCOMPARE(seen.title, QString::fromStdString(Application->Title()));
            QCOMPARE(seen.icon, QMessageBox::Critical);
            QCOMPARE(seen.standardButtons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QVERIFY(seen.othersDisabled);
            QCOMPARE(seen.owner, Application->MainForm()->windowHandle());
        }
    }
    QCOMPARE(form->field->Text(), std::string("changed before the error"));
    QTRY_COMPARE(QApplication::focusWidget(), form->fail);
    QCOMPARE(OpenMessageBox(), nullptr);
    QVERIFY(form->isEnabled());
    form->count->click();
    QCOMPARE(form->counted, counted + 1);
}

void ApplicationTest::clickPassesTheButtonAsSender() {
    form->raise = FixtureForm::None;
    form->sender = nullptr;
    form->fail->click();
    QCOMPARE(form->sender, form->fail);
}

void ApplicationTest::clickDuringAHandlerWaitsForItsEnd() {
    const int counted = form->counted;
    form->clickCount->click();
    QCOMPARE(form->countedInside, counted);
    QCOMPARE(form->counted, counted + 1);
}

void ApplicationTest::germanStandardButtons() {
    if (QLocale::system().language() != QLocale::German)
        QSKIP("needs German regional settings");
    QStringList texts;
    BoxCloser closer([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    Application->MessageBox("Rekursiv berechnen?", "Nachfrage", platform::MB_YESNO);
    for (QString text : closer.seen().buttons)
        texts << text.remove('&');
    texts.sort();
    QCOMPARE(texts, QStringList({"Ja", "Nein"}));
}

void ApplicationTest::germanDecimalSeparator() {
    if (QLocale::system().language() != QLocale::German)
        QSKIP("needs German regional settings");
    QCOMPARE(platform::DecimalSeparator(), U',');
}

int main(int argc, char** argv) {
    return RunWithApplication<ApplicationTest>(argc, argv);
}

#include "test_application.moc"
