#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include "platform/core/Exceptions.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>
#include <string>

using platform::Application;

// A form whose Fail handler raises the error a test row chooses; Count only counts.
class FixtureForm : public platform::TForm {
    Q_OBJECT

public:
    enum class Raise { None, Convert, Overflow, Abort, Standard, NotAnException };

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
        case Raise::None:
            return;
        case Raise::Convert:
            throw platform::EConvertError("'abc' is not a valid integer value");
        case Raise::Overflow:
            throw platform::EOverflow();
        case Raise::Abort:
            throw platform::EAbort();
        case Raise::Standard:
            throw std::runtime_error("internal");
        case Raise::NotAnException:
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
    Raise raise = Raise::None;
    QObject* sender = nullptr;
    int counted = 0;
    int countedInside = 0;
};

Q_DECLARE_METATYPE(FixtureForm::Raise)

namespace {

// How the user closes a box.
enum class BoxAction { Yes, No, Enter, Escape, Close };

void Take(BoxAction action, QMessageBox& box) {
    switch (action) {
    case BoxAction::Yes:
        box.button(QMessageBox::Yes)->click();
        break;
    case BoxAction::No:
        box.button(QMessageBox::No)->click();
        break;
    case BoxAction::Enter:
        QTest::keyClick(&box, Qt::Key_Return);
        break;
    case BoxAction::Escape:
        QTest::keyClick(&box, Qt::Key_Escape);
        break;
    case BoxAction::Close:
        box.close();
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(BoxAction)

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBox_data();
    void messageBox();
    void errorDisplay_data();
    void errorDisplay();
    void clickPassesTheButtonAsSender();
    void clickDuringAHandlerWaitsForItsEnd();
    void clickOnADisabledWindowIsRefused();
    void germanStandardButtons();
    void germanDecimalSeparator();

private:
    FixtureForm* form = nullptr;
};

void ApplicationTest::initTestCase() {
    QVERIFY(CreateAndShowForm(form));
}

void ApplicationTest::messageBox_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<BoxAction>("action");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");

    const int question = platform::MB_YESNO | platform::MB_DEFBUTTON1;
    const int error = platform::MB_OK | platform::MB_ICONSTOP;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const QMessageBox::StandardButtons ok = QMessageBox::Ok;
    const auto none = QMessageBox::NoIcon;
    using enum BoxAction;
    using platform::IDNO, platform::IDOK, platform::IDYES;

    // clang-format off
    QTest::newRow("question Yes") << question << Yes << IDYES << yesNo << none;
    QTest::newRow("question No") << question << No << IDNO << yesNo << none;
    QTest::newRow("question Enter takes the default Yes") << question << Enter << IDYES << yesNo << none;
    QTest::newRow("question Escape answers No") << question << Escape << IDNO << yesNo << none;
    QTest::newRow("question closed answers No") << question << Close << IDNO << yesNo << none;
    QTest::newRow("notice OK") << platform::MB_OK << Enter << IDOK << ok << none;
    QTest::newRow("error Escape answers OK") << error << Escape << IDOK << ok << QMessageBox::Critical;
    // clang-format on
}

void ApplicationTest::messageBox() {
    QFETCH(int, flags);
    QFETCH(BoxAction, action);
    QFETCH(int, answer);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::Icon, icon);

    form->other->setFocus();
    ScriptedUser user([action](QMessageBox& box) { Take(action, box); });
    const int result = Application->MessageBox("Rekursiv berechnen?", "Nachfrage", flags);

    QCOMPARE(user.Boxes().size(), 1);
    const SeenBox& seen = user.Boxes().first();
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
    QTest::addColumn<FixtureForm::Raise>("raise");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");

    const QString unknown = "Unbekannter Fehler.";
    using enum FixtureForm::Raise;

    // clang-format off
    QTest::newRow("conversion error gets a period") << Convert << true << "'abc' is not a valid integer value.";
    QTest::newRow("overflow") << Overflow << true << "Floating point overflow.";
    QTest::newRow("cancelled computation is silent") << Abort << false << "";
    QTest::newRow("standard exception is unknown") << Standard << true << unknown;
    QTest::newRow("thrown int is unknown") << NotAnException << true << unknown;
    // clang-format on
}

// The error reaches the box where the click was dispatched; afterwards the window keeps the
// text the handler left, focus is back, and the next click is dispatched.
void ApplicationTest::errorDisplay() {
    QFETCH(FixtureForm::Raise, raise);
    QFETCH(bool, shown);
    QFETCH(QString, text);

    form->raise = raise;
    form->field->SetText("");
    form->other->setFocus();
    const int counted = form->counted;
    {
        ScriptedUser user([](QMessageBox& box) { Take(BoxAction::Enter, box); });
        QTest::mouseClick(form->fail, Qt::LeftButton);
        if (!shown)
            QTest::qWait(100);
        QCOMPARE(user.Boxes().size(), shown ? 1 : 0);
        if (shown) {
            const SeenBox& seen = user.Boxes().first();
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
    form->raise = FixtureForm::Raise::None;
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

// A shortcut or an accessibility action clicks a tenth of a second later; a box or the
// progress window may have disabled the window by then.
void ApplicationTest::clickOnADisabledWindowIsRefused() {
    const int counted = form->counted;
    const QSignalSpy delivered(form->count, &QAbstractButton::clicked);
    form->count->animateClick();
    form->setEnabled(false);
    QTRY_COMPARE(delivered.count(), 1);
    form->setEnabled(true);
    QCOMPARE(form->counted, counted);
}

void ApplicationTest::germanStandardButtons() {
    if (QLocale::system().language() != QLocale::German)
        QSKIP("needs German regional settings");
    QStringList texts;
    ScriptedUser user([](QMessageBox& box) { Take(BoxAction::Escape, box); });
    Application->MessageBox("Rekursiv berechnen?", "Nachfrage", platform::MB_YESNO);
    QCOMPARE(user.Boxes().size(), 1);
    for (QString text : user.Boxes().first().buttons)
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
