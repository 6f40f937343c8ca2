#include "GUI.h"
#include "funktionen.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"

#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

namespace {

QStringList IntegerError(const QString& text) {
    return {ErrorBox("'" + text + "' is not a valid integer value.")};
}

QStringList RealError(const QString& text) {
    return {ErrorBox("'" + text + "' is not a valid floating point value.")};
}

// One row of clicks(): `separator` is the regional separator the row needs, or empty.
void Click(const char* name, const char* button, const QString& a, const QString& b,
           const QString& c, Answer answer, const QString& separator, const QString& result,
           const QStringList& boxes) {
    QTest::newRow(name) << QString(button) << a << b << c << answer << separator << result << boxes;
}

// One row of costLine(): "%T" in `line` stands for the time.
void CostLine(const char* name, const char* button, const QString& a, const QString& b,
              const QString& c, Answer answer, const QString& separator, const QString& line) {
    QTest::newRow(name) << QString(button) << a << b << c << answer << separator << line;
}

// A time as the line shows it: two significant digits without trailing zeros, then the unit.
QString TimePattern() {
    const QString point = QRegularExpression::escape(QString(QChar(platform::DecimalSeparator())));
    return "(0|[1-9]\\d?0*|0" + point + "0*[1-9][1-9]?|[1-9]" + point + "[1-9]) (µs|ms|s)";
}

platform::TButton* Button(const QString& name) {
    return Form1->findChild<platform::TButton*>(name);
}

// What a row of clicks() or costLine() types and answers, and the separator it needs.
void AddInputColumns() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("c");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("separator");
}

// A row's regional separator: empty for rows that read the same under any settings.
bool HasSeparator(const QString& separator) {
    return separator.isEmpty() || QString(QChar(platform::DecimalSeparator())) == separator;
}

// Fills A, B and C, clicks the button and answers the question; returns the boxes met.
QStringList ClickWith(const QString& button, const QString& a, const QString& b, const QString& c,
                      Answer answer) {
    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    Form1->Edit3->SetText(c.toStdString());
    ScriptedUser user(answer);
    Button(button)->click();
    return user.BoxLines();
}

} // namespace

// The four buttons from field text to result, as a user meets them.
class ActionsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void clicks_data();
    void clicks();
    void costLine_data();
    void costLine();
    void keysOnTheFocusedButton_data();
    void keysOnTheFocusedButton();
    void fieldsReadBeforeAnErrorAreStored();
    void longComputationShowsProgressAndCancels();
    void longPalindromeIsCancelled();
    void shortComputationShowsNoProgress();
    void clickDuringAComputation_data();
    void clickDuringAComputation();
    void closeRequestWhileTheQuestionIsOpen();
};

void ActionsTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void ActionsTest::init() {
    ResetForm(*Form1);
}

void ActionsTest::clicks_data() {
    AddInputColumns();
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("boxes");

    const Answer yes = Answer::Yes;
    const Answer no = Answer::No;
    const QStringList overflow{Question, ErrorBox("Floating point overflow.")};

    // clang-format off
    Click("Hofstadter 10", "Button1", "10", "", "", yes, "", "6", {});
    Click("Hofstadter leading blank", "Button1", " 12", "", "", yes, "", "8", {});
    Click("Hofstadter hexadecimal", "Button1", "$1F", "", "", yes, "", "20", {});
    Click("Hofstadter negative", "Button1", "-7", "", "", yes, "", "1", {});
    Click("Hofstadter empty", "Button1", "", "", "", yes, "", Untouched, IntegerError(""));
    Click("Hofstadter trailing blank", "Button1", "12 ", "", "", yes, "", Untouched, IntegerError("12 "));
    Click("Hofstadter beyond its bound", "Button1", "100000001", "", "", yes, "", Untouched,
          {ErrorBox("Hofstadter Q ist nur für n bis 100000000 berechenbar.")});

    Click("Kapital recursive", "Button2", "1000", "5", "2", yes, ".", "1102.5", {Question});
    Click("Kapital iterative", "Button2", "1000", "5", "2", no, ".", "1102.5", {Question});
    Click("Kapital blanks around reals", "Button2", " 100 ", "10 ", "3", no, ".", "133.1", {Question});
    Click("Kapital German recursive", "Button2", "1000", "5", "2", yes, ",", "1102,5", {Question});
    Click("Kapital German iterative", "Button2", "1000", "5", "2", no, ",", "1102,5", {Question});
    Click("Kapital German decimal comma", "Button2", "1000,5", "0", "1", no, ",", "1000,5", {Question});
    Click("Kapital German thousands separator", "Button2", "1.000,5", "5", "2", yes, ",", Untouched, RealError("1.000,5"));
    Click("Kapital point where the comma belongs", "Button2", "1000.5", "5", "2", yes, ",", Untouched, RealError("1000.5"));
    Click("Kapital comma where the point belongs", "Button2", "1000,5", "5", "2", yes, ".", Untouched, RealError("1000,5"));
    Click("Kapital letters in C asks nothing", "Button2", "1000", "5", "abc", yes, "", Untouched, IntegerError("abc"));
    Click("Kapital empty B", "Button2", "1000", "", "2", yes, "", Untouched, RealError(""));
    Click("Kapital overflow recursive", "Button2", "1E300", "100", "30", yes, "", Untouched, overflow);
    Click("Kapital overflow iterative", "Button2", "1E300", "100", "30", no, "", Untouched, overflow);
    Click("Kapital too many years for the recursion", "Button2", "1", "1", "2147483647", yes, "", Untouched,
          {Question, ErrorBox("Stack overflow.")});
    Click("Kapital many years settle at once iterative", "Button2", "1", "0", "2147483647", no, "", "1", {Question});

    Click("ggT recursive", "Button3", "12", "18", "", yes, "", "6", {Question});
    Click("ggT zero first recursive", "Button3", "0", "18", "", yes, "", "18", {Question});
    Click("ggT zero first iterative", "Button3", "0", "18", "", no, "", "0", {Question});
    Click("ggT negative recursive", "Button3", "4", "-6", "", yes, "", "-2", {Question});
    Click("ggT negative iterative", "Button3", "4", "-6", "", no, "", "4", {Question});
    Click("ggT smallest integer by -1", "Button3", "-2147483648", "-1", "", yes, "", "-1", {Question});
    Click("ggT letters in B", "Button3", "12", "x", "", yes, "", Untouched, IntegerError("x"));

    Click("Palindrom recursive", "Button4", "abc", "", "", yes, "", "abccba", {Question});
    Click("Palindrom iterative", "Button4", "abc", "", "", no, "", "abccba", {Question});
    Click("Palindrom empty", "Button4", "", "", "", yes, "", "", {Question});
    Click("Palindrom digits and blanks", "Button4", "12 3 ", "", "", no, "", "12 3  3 21", {Question});
    Click("Palindrom whole characters", "Button4", "Zoë👍🏽", "", "", yes, "", "Zoë👍🏽👍🏽ëoZ", {Question});
    // clang-format on
}

void ActionsTest::clicks() {
    QFETCH(QString, button);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(Answer, answer);
    QFETCH(QString, separator);
    QFETCH(QString, result);
    QFETCH(QStringList, boxes);
    if (!HasSeparator(separator))
        QSKIP("needs other regional settings");

    QCOMPARE(ClickWith(button, a, b, c, answer), boxes);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), result);
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), a);
    // The line under the result changes with it, and only then.
    if (result == Untouched)
        QCOMPARE(Form1->Label6->Caption(), Untouched);
    else
        QVERIFY(Form1->Label6->Caption() != Untouched);
}

// The line under the result, one row per button and answer.
void ActionsTest::costLine_data() {
    AddInputColumns();
    QTest::addColumn<QString>("line");

    const Answer yes = Answer::Yes;
    const Answer no = Answer::No;

    // clang-format off
    CostLine("Hofstadter 30", "Button1", "30", "", "", yes, "", "Rekursiv: 2 Ebenen, 141 Aufrufe, %T; ohne Tabelle: 9229053 Aufrufe");
    CostLine("Hofstadter 60", "Button1", "60", "", "", yes, "", "Rekursiv: 2 Ebenen, 291 Aufrufe, %T; ohne Tabelle: 17209718842057 Aufrufe");
    CostLine("Hofstadter initial term", "Button1", "1", "", "", yes, "", "Rekursiv: 1 Ebene, 1 Aufruf, %T; ohne Tabelle: 1 Aufruf");
    CostLine("Hofstadter beyond 64 bits", "Button1", "88", "", "", yes, ".", "Rekursiv: 2 Ebenen, 431 Aufrufe, %T; ohne Tabelle: mehr als 9.2·10^18 Aufrufe");
    CostLine("Hofstadter German beyond 64 bits", "Button1", "88", "", "", yes, ",", "Rekursiv: 2 Ebenen, 431 Aufrufe, %T; ohne Tabelle: mehr als 9,2·10^18 Aufrufe");

    CostLine("Kapital recursive", "Button2", "1000", "5", "2", yes, "", "Rekursiv: 3 Ebenen, 3 Aufrufe, %T");
    CostLine("Kapital iterative", "Button2", "1000", "5", "2", no, "", "Iterativ: 2 Schritte, %T");
    CostLine("Kapital iterative settles at once", "Button2", "1", "0", "2147483647", no, "", "Iterativ: 1 Schritt, %T");

    CostLine("ggT recursive", "Button3", "12", "18", "", yes, "", "Rekursiv: 4 Ebenen, 4 Aufrufe, %T");
    CostLine("ggT iterative", "Button3", "12", "18", "", no, "", "Iterativ: 2 Schritte, %T");
    CostLine("ggT zero first iterative", "Button3", "0", "18", "", no, "", "Iterativ: 0 Schritte, %T");

    CostLine("Palindrom recursive", "Button4", "abc", "", "", yes, "", "Rekursiv: 4 Ebenen, 4 Aufrufe, %T");
    CostLine("Palindrom iterative", "Button4", "abc", "", "", no, "", "Iterativ: 3 Schritte, %T");
    // clang-format on
}

void ActionsTest::costLine() {
    QFETCH(QString, button);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, c);
    QFETCH(Answer, answer);
    QFETCH(QString, separator);
    QFETCH(QString, line);
    if (!HasSeparator(separator))
        QSKIP("needs other regional settings");

    ClickWith(button, a, b, c, answer);

    const QStringList parts = line.split("%T");
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(parts[0]) + TimePattern() +
                                            QRegularExpression::escape(parts[1])));
    const QString shown = Form1->Label6->Caption();
    QVERIFY2(pattern.match(shown).hasMatch(), qPrintable(shown));
    QCOMPARE(QAccessible::queryAccessibleInterface(Form1->Label6)->text(QAccessible::Name), shown);
}

void ActionsTest::keysOnTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("boxes");

    // With A 10, B 0 and C 2, answered Yes.
    const struct {
        const char* button;
        const char* caption;
        QString result;
        QStringList boxes;
    } buttons[] = {{"Button1", "Hofstadter Q", "6", {}},
                   {"Button2", "Kapital", "10", {Question}},
                   {"Button3", "ggT", "10", {Question}},
                   {"Button4", "Palindrom", "1001", {Question}}};
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, Qt::NoModifier},
                {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
                {"Space", Qt::Key_Space, Qt::NoModifier}};
    for (const auto& button : buttons) {
        for (const auto& key : keys)
            QTest::addRow("%s by %s", button.caption, key.name)
                << QString(button.button) << key.key << key.modifiers << button.result
                << button.boxes;
    }
    QTest::newRow("Shift+Return clicks nothing")
        << QString("Button1") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << Untouched << QStringList();
    QTest::newRow("Ctrl+keypad Enter clicks nothing")
        << QString("Button4") << Qt::Key_Enter
        << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier) << Untouched
        << QStringList();
}

void ActionsTest::keysOnTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, result);
    QFETCH(QStringList, boxes);

    Form1->Edit1->SetText("10");
    Form1->Edit2->SetText("0");
    Form1->Edit3->SetText("2");
    platform::TButton* focused = Button(button);
    focused->setFocus();
    ScriptedUser user(Answer::Yes);
    QTest::keyClick(focused, key, modifiers);

    QCOMPARE(user.BoxLines(), boxes);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), result);
}

void ActionsTest::fieldsReadBeforeAnErrorAreStored() {
    Form1->Edit1->SetText("250");
    Form1->Edit2->SetText("4");
    Form1->Edit3->SetText("abc");
    ScriptedUser user(Answer::Yes);
    Form1->Button2->click();
    QCOMPARE(Real1, 250.0);
    QCOMPARE(Real2, 4.0);
    QCOMPARE(user.Boxes().size(), 1);
}

// The capital grows every year, so all two billion years would be computed.
void SetUpLongKapital() {
    Form1->Edit1->SetText("1");
    Form1->Edit2->SetText(
        QString("0%10000001").arg(QChar(platform::DecimalSeparator())).toStdString());
    Form1->Edit3->SetText("2147483647");
}

void ActionsTest::longComputationShowsProgressAndCancels() {
    SetUpLongKapital();
    ScriptedUser user(Answer::No, true);
    Form1->Button2->click();
    QVERIFY(user.ProgressShown());
    QVERIFY(user.MainFormDisabledDuringProgress());
    QCOMPARE(user.BoxLines(), QStringList{Question});
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), Untouched);
    QCOMPARE(Form1->Label6->Caption(), Untouched);
    QVERIFY(Form1->isEnabled());

    Form1->Edit1->SetText("10");
    ScriptedUser next(Answer::Yes);
    Form1->Button1->click();
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("6"));
}

// Through the runner rather than the fields: a text long enough to outlast the progress
// delay would spend seconds in the fields first.
void ActionsTest::longPalindromeIsCancelled() {
    // Twelve million levels take over a second, most of it touching fresh stack pages.
    const platform::Text s(std::string(12'000'000, 'a'));
    ScriptedUser user(Answer::Yes, true);
    QString error;
    try {
        platform::Compute([&s] { return funktionen::PalindromRek(s, platform::Text()); });
    } catch (const platform::EAbort& e) {
        error = e.what();
    }
    QVERIFY(user.ProgressShown());
    QCOMPARE(error, QString("Operation aborted"));
}

void ActionsTest::shortComputationShowsNoProgress() {
    Form1->Edit1->SetText("100000");
    ScriptedUser user(Answer::Yes);
    Form1->Button1->click();
    QVERIFY(!user.ProgressShown());
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("48157"));
}

void ActionsTest::clickDuringAComputation_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("QAbstractButton::click") << "click";
    QTest::newRow("shortcut") << "shortcut";
    QTest::newRow("accessibility press action") << "accessibility";
}

// A click on "Hofstadter Q" in the first half second of a computation, before the progress
// window disables the window, would show 1 at once if it ran nested. It is held back, and
// dropped when the progress window comes, as held-back mouse input is. Each way's click reaches
// the button inside the computation's event loop and before the progress window whatever the
// processor's speed, since Qt fires expired timers in the order of their deadlines: click()
// from a timer started before the computation, the shortcut's and the accessibility action's
// after their own tenth of a second, started before the progress window's half second. The
// computation runs until the progress window cancels it.
void ActionsTest::clickDuringAComputation() {
    QFETCH(QString, way);
    // Were the click let through, Hofstadter Q would read A into Int1 and show 1.
    Form1->Edit1->SetText("1");
    Int1 = 0;
    Form1->Button1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    int arrived = 0;
    const QMetaObject::Connection counting =
        connect(Form1->Button1, &QAbstractButton::clicked, [&arrived] { ++arrived; });

    ScriptedUser user(Answer::No, true);
    QStringList resultsMeanwhile;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout,
            [&] { resultsMeanwhile << QString::fromStdString(Form1->Edit4->Text()); });
    watcher.start();
    QString error;
    // Dispatched as a button's click is, so that clicks meanwhile wait for its end.
    platform::Application->DispatchClick([&] {
        if (way == "click")
            QTimer::singleShot(std::chrono::milliseconds(1), Form1->Button1,
                               &QAbstractButton::click);
        else if (way == "shortcut")
            QTest::keyClick(Form1, Qt::Key_H, Qt::ControlModifier);
        else
            QAccessible::queryAccessibleInterface(Form1->Button1)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        try {
            platform::RunComputation(0, [] {
                while (true) {
                    platform::Progress::ReportOrAbort(0);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        } catch (const platform::EAbort& e) {
            error = e.what();
        }
    });
    watcher.stop();
    disconnect(counting);
    Form1->Button1->setShortcut(QKeySequence());

    QCOMPARE(error, QString("Operation aborted"));
    QVERIFY(user.ProgressShown());
    QCOMPARE(user.BoxLines(), QStringList());
    QCOMPARE(arrived, 1);
    resultsMeanwhile.removeAll(Untouched);
    QCOMPARE(resultsMeanwhile, QStringList());
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), Untouched);
    QCOMPARE(Int1, 0);
}

// A window manager's close request (WM_DELETE_WINDOW) while the question is open closes the
// main window; Qt's modality would drop it. Where the application runs its loop, that quits,
// and the quit closes the box as No (the executable tests see it end with exit code 0).
void ActionsTest::closeRequestWhileTheQuestionIsOpen() {
    if (QGuiApplication::platformName() != "xcb")
        QSKIP("needs an X server");
    const QString closeWindow = qEnvironmentVariable("CLOSE_WINDOW");
    QVERIFY2(!closeWindow.isEmpty(), "CLOSE_WINDOW names the close_window tool");
    Form1->Edit1->SetText("abc");
    bool closedMeanwhile = false;
    // Only a fault waits this long: the box is answered then, so that the test ends.
    std::optional<QDeadlineTimer> giveUp;
    QTimer closer;
    closer.setInterval(10);
    connect(&closer, &QTimer::timeout, [&] {
        QMessageBox* box = OpenMessageBox();
        if (box == nullptr)
            return;
        if (!giveUp) {
            giveUp = QDeadlineTimer(std::chrono::seconds(60));
            QProcess::execute(closeWindow, {QString::number(Form1->winId())});
        }
        closedMeanwhile = !Form1->isVisible();
        if (closedMeanwhile || giveUp->hasExpired())
            box->button(QMessageBox::No)->click();
    });
    closer.start();
    Form1->Button4->click();
    closer.stop();

    QVERIFY(closedMeanwhile);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("abccba"));
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

int main(int argc, char** argv) {
    return RunWithApplication<ActionsTest>(argc, argv);
}

#include "test_actions.moc"
