#include "RunWithApplication.h"
#include "ScriptedUser.h"
#include "windows/Observed.h"

#include "course/Observers.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/qt/BlockedWindows.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleHints>
#include <QTest>
#include <QTimer>

#include <algorithm>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

using platform::Application;

// A form whose Fail handler raises the error a test row chooses; Count only counts.
class FixtureForm : public platform::TForm {
    Q_OBJECT

public:
    enum class Raise { None, Convert, Overflow, Abort, OutOfMemory, Standard, NotAnException };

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
        case Raise::OutOfMemory:
            throw std::bad_alloc();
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
enum class BoxAction { Yes, No, Enter, Escape, Close, Tab };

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
    case BoxAction::Tab:
        QTest::keyClick(&box, Qt::Key_Tab);
        break;
    }
}

// Something the user or an accessibility client does to the form.
using Input = std::function<void(FixtureForm&)>;

} // namespace

Q_DECLARE_METATYPE(BoxAction)
Q_DECLARE_METATYPE(Input)

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void messageBox_data();
    void messageBox();
    void messageBoxShownAgain_data();
    void messageBoxShownAgain();
    void errorDisplay_data();
    void errorDisplay();
    void clickPassesTheButtonAsSender();
    void clickDuringAHandlerWaitsForItsEnd();
    void clickOnABlockedWindowIsRefused();
    void windowKeepsItsLookBehindABox();
    void inputBehindABoxIsRefused_data();
    void inputBehindABoxIsRefused();
    void clickAsTheWindowAppears_data();
    void clickAsTheWindowAppears();
    void longErrorMessages_data();
    void longErrorMessages();
    void titleWhole_data();
    void titleWhole();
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
    QVERIFY(seen.othersBlocked);
    QCOMPARE(seen.owner, Application->MainForm()->windowHandle());
    QTRY_COMPARE(QApplication::focusWidget(), form->other);
}

void ApplicationTest::messageBoxShownAgain_data() {
    QTest::addColumn<QList<BoxAction>>("first");
    QTest::addColumn<BoxAction>("then");
    QTest::addColumn<int>("answer");

    using enum BoxAction;

    // clang-format off
    QTest::newRow("Enter takes Yes though the focus went to No before") << QList{Tab, Yes} << Enter << platform::IDYES;
    QTest::newRow("closed answers No though Yes was clicked before") << QList{Yes} << Close << platform::IDNO;
    // clang-format on
}

// The same question twice: the second box starts as the first did, whatever the user did there.
void ApplicationTest::messageBoxShownAgain() {
    QFETCH(QList<BoxAction>, first);
    QFETCH(BoxAction, then);
    QFETCH(int, answer);

    form->other->setFocus();
    bool answered = false;
    ScriptedUser user([&](QMessageBox& box) {
        if (answered) {
            Take(then, box);
            return;
        }
        answered = true;
        for (const BoxAction action : first)
            Take(action, box);
    });
    const int flags = platform::MB_YESNO | platform::MB_DEFBUTTON1;
    QCOMPARE(Application->MessageBox("Rekursiv berechnen?", "Nachfrage", flags), platform::IDYES);
    // As between two clicks: the focus is back first.
    QTRY_COMPARE(QApplication::focusWidget(), form->other);
    QCOMPARE(Application->MessageBox("Rekursiv berechnen?", "Nachfrage", flags), answer);

    QCOMPARE(user.Boxes().size(), 2);
    QCOMPARE(user.Boxes().last().defaultButton, QMessageBox::Yes);
    QVERIFY(user.Boxes().last().othersBlocked);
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
    QTest::newRow("memory exhausted") << OutOfMemory << true << "Out of memory.";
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
            QVERIFY(seen.othersBlocked);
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
// progress window may block the window by then.
void ApplicationTest::clickOnABlockedWindowIsRefused() {
    const int counted = form->counted;
    const QSignalSpy delivered(form->count, &QAbstractButton::clicked);
    form->count->animateClick();
    {
        const platform::BlockedWindows blocked(nullptr);
        QTRY_COMPARE(delivered.count(), 1);
    }
    QCOMPARE(form->counted, counted);
}

// Disabled, the window would turn grey and its text lose contrast.
void ApplicationTest::windowKeepsItsLookBehindABox() {
    form->count->setFocus();
    const QImage before = form->grab().toImage();
    QImage during;
    ScriptedUser user([this, &during](QMessageBox& box) {
        during = form->grab().toImage();
        Take(BoxAction::Enter, box);
    });
    Application->MessageBox("Rekursiv berechnen?", "Nachfrage", platform::MB_YESNO);
    QCOMPARE(during, before);
}

void ApplicationTest::inputBehindABoxIsRefused_data() {
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("clicksLater");

    const auto press = [](QWidget* widget) {
        QAccessible::queryAccessibleInterface(widget)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
    };
    // clang-format off
    QTest::newRow("mouse click on a button") << Input([](FixtureForm& f) { QTest::mouseClick(f.count, Qt::LeftButton); }) << false;
    QTest::newRow("Space on a button") << Input([](FixtureForm& f) { QTest::keyClick(f.count, Qt::Key_Space); }) << false;
    QTest::newRow("Return on a button") << Input([](FixtureForm& f) { QTest::keyClick(f.count, Qt::Key_Return); }) << false;
    QTest::newRow("typing into a field") << Input([](FixtureForm& f) { QTest::keyClicks(f.field, "x"); }) << false;
    QTest::newRow("accessibility press") << Input([press](FixtureForm& f) { press(f.count); }) << true;
    QTest::newRow("accessibility setText") << Input([](FixtureForm& f) {
        QAccessible::queryAccessibleInterface(f.field)->setText(QAccessible::Value, "x"); }) << false;
    QTest::newRow("accessibility insertText") << Input([](FixtureForm& f) {
        QAccessible::queryAccessibleInterface(f.field)->editableTextInterface()->insertText(0, "x"); }) << false;
    // clang-format on
}

// The box stays open until a click that comes later, an accessibility press's, has arrived;
// the window then still holds what it held, and nothing was counted.
void ApplicationTest::inputBehindABoxIsRefused() {
    QFETCH(Input, input);
    QFETCH(bool, clicksLater);

    form->field->SetText("before");
    const int counted = form->counted;
    const QSignalSpy delivered(form->count, &QAbstractButton::clicked);
    bool given = false;
    ScriptedUser user([&](QMessageBox& box) {
        if (!given) {
            input(*form);
            given = true;
        } else if (!clicksLater || !delivered.isEmpty()) {
            box.button(QMessageBox::No)->click();
        }
    });
    Application->MessageBox("Rekursiv berechnen?", "Nachfrage", platform::MB_YESNO);
    QVERIFY(given);
    QCOMPARE(form->counted, counted);
    QCOMPARE(form->field->Text(), std::string("before"));
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

// The window a click meets as it appears.
enum class Appearing { Question, ErrorBox, ProgressWindow };
Q_DECLARE_METATYPE(Appearing)

void ApplicationTest::clickAsTheWindowAppears_data() {
    QTest::addColumn<Appearing>("appearing");
    QTest::addColumn<bool>("withinTheInterval");
    using enum Appearing;
    QTest::newRow("question within the double-click interval") << Question << true;
    QTest::newRow("question after it") << Question << false;
    QTest::newRow("error box within the double-click interval") << ErrorBox << true;
    QTest::newRow("error box after it") << ErrorBox << false;
    QTest::newRow("progress window within the double-click interval") << ProgressWindow << true;
    QTest::newRow("progress window after it") << ProgressWindow << false;
}

// The first click on a button of the window as soon as it is shown (No, OK, "Abbrechen")
// presses it only once the double-click interval has passed; the interval is set to an hour
// or to nothing, so that no row depends on how fast the machine is. A second click, after the
// interval, always presses it.
void ApplicationTest::clickAsTheWindowAppears() {
    QFETCH(Appearing, appearing);
    QFETCH(bool, withinTheInterval);
    QStyleHints* hints = QGuiApplication::styleHints();
    const int interval = hints->mouseDoubleClickInterval();
    hints->setMouseDoubleClickInterval(withinTheInterval ? 3'600'000 : 0);
    bool pressedAtOnce = false;
    // Clicks `button` as the window appears; true when that pressed it.
    const auto clickAtOnce = [&](QAbstractButton* button, const std::function<bool()>& pressed) {
        QTest::mouseClick(button, Qt::LeftButton);
        pressedAtOnce = pressed();
        hints->setMouseDoubleClickInterval(0);
        if (!pressedAtOnce)
            QTest::mouseClick(button, Qt::LeftButton);
    };

    int answer = 0;
    bool cancelled = false;
    if (appearing == Appearing::ProgressWindow) {
        std::atomic<bool> release{false};
        QTimer watcher;
        watcher.setInterval(10);
        connect(&watcher, &QTimer::timeout, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != "ProgressWindow" || !window->isVisible() || release)
                    continue;
                auto* cancel = window->findChild<QPushButton*>();
                clickAtOnce(cancel, [cancel] { return !cancel->isEnabled(); });
                release = true;
            }
        });
        watcher.start();
        try {
            // Held until the clicks have been made; a cancel among them ends it then.
            ComputeObserved([&release] {
                while (!release)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                if (course::ThreadObservers::Current().progress->Cancelled())
                    throw platform::EAbort();
                return 0;
            });
        } catch (const platform::EAbort&) {
            cancelled = true;
        }
    } else {
        const bool question = appearing == Appearing::Question;
        ScriptedUser user([&](QMessageBox& box) {
            clickAtOnce(box.button(question ? QMessageBox::No : QMessageBox::Ok),
                        [&box] { return !box.isVisible(); });
        });
        answer = question ? Application->MessageBox("Rekursiv berechnen?", "Nachfrage",
                                                    platform::MB_YESNO | platform::MB_DEFBUTTON1)
                          : Application->MessageBox("Fehler", "Rekursion",
                                                    platform::MB_OK | platform::MB_ICONSTOP);
    }
    hints->setMouseDoubleClickInterval(interval);

    QCOMPARE(pressedAtOnce, !withinTheInterval);
    switch (appearing) {
    case Appearing::Question:
        QCOMPARE(answer, platform::IDNO);
        break;
    case Appearing::ErrorBox:
        QCOMPARE(answer, platform::IDOK);
        break;
    case Appearing::ProgressWindow:
        QVERIFY(cancelled);
        break;
    }
}

void ApplicationTest::longErrorMessages_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("a short field") << "abc" << false;
    QTest::newRow("5000 characters of words") << QString("wort ").repeated(1'000) << true;
    QTest::newRow("5000 characters without a space") << QString("x").repeated(5'000) << true;
}

// The conversion error for a field of the longest text: the box lies within the screen with
// OK on it, and the whole message can be read, wrapped within the box's width.
void ApplicationTest::longErrorMessages() {
    QFETCH(QString, field);
    QFETCH(bool, scrolls);
    const QString message = "'" + field + "' is not a valid integer value.";
    QRect frame;
    QRect ok;
    bool okVisible = false;
    QString shown;
    bool wholeLine = false;
    bool scrolled = false;
    ScriptedUser user([&](QMessageBox& box) {
        frame = box.frameGeometry();
        QAbstractButton* button = box.button(QMessageBox::Ok);
        okVisible = button->isVisible();
        ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (auto* view = box.findChild<QPlainTextEdit*>()) {
            shown = view->toPlainText();
            wholeLine = view->horizontalScrollBar()->maximum() == 0;
            scrolled = view->verticalScrollBar()->maximum() > 0;
        } else {
            auto* label = box.findChild<QLabel*>("qt_msgbox_label");
            shown = label->text();
            wholeLine = label->heightForWidth(label->width()) <= label->height();
        }
        Take(BoxAction::Enter, box);
    });
    const int answer = Application->MessageBox(message.toStdString(), "Rekursion",
                                               platform::MB_OK | platform::MB_ICONSTOP);

    QCOMPARE(answer, platform::IDOK);
    const QRect screen = Application->MainForm()->screen()->availableGeometry();
    QVERIFY2(screen.contains(frame), qPrintable(QString("box %1,%2 %3x%4")
                                                    .arg(frame.x())
                                                    .arg(frame.y())
                                                    .arg(frame.width())
                                                    .arg(frame.height())));
    QVERIFY(okVisible);
    QVERIFY(screen.contains(ok));
    QCOMPARE(shown, message);
    QVERIFY(wholeLine);
    QCOMPARE(scrolled, scrolls);
}

// A box is at least as wide as its whole title in the title bar's font, with room for three
// window buttons as high as the title bar; Qt's own allowance is a fixed 50 pixels.
void ApplicationTest::titleWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("flags");

    QTest::newRow("question") << "Rekursiv berechnen?"
                              << "Nachfrage" << int(platform::MB_YESNO);
    QTest::newRow("error") << "Fehler"
                           << "Rekursion" << int(platform::MB_OK | platform::MB_ICONSTOP);
    QTest::newRow("title longer than the text")
        << "Fehler"
        << "Rekursion – Übungen zu rekursiven und iterativen Routinen"
        << int(platform::MB_OK | platform::MB_ICONSTOP);
}

void ApplicationTest::titleWhole() {
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, flags);

    int width = 0;
    int titleBar = 0;
    ScriptedUser user([&](QMessageBox& box) {
        width = box.width();
        titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
        Take(BoxAction::Escape, box);
    });
    Application->MessageBox(text.toStdString(), title.toStdString(), flags);

    QCOMPARE(user.Boxes().size(), 1);
    QCOMPARE(user.Boxes().first().title, title);
    const QFontMetrics metrics(QApplication::font("QMdiSubWindowTitleBar"));
    const int needed = metrics.horizontalAdvance(title) + 3 * std::max(titleBar, metrics.height());
    QVERIFY2(width >= needed, qPrintable(QString("%1 < %2").arg(width).arg(needed)));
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
