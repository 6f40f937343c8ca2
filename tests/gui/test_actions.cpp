#include "GUI.h"
#include "course/Observers.h"
#include "funktionen.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Progress.h"
#include "platform/core/Text.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "windows/CourseForm.h"
#include "windows/Observed.h"

#include "AnnouncementSpy.h"
#include "CourseWindow.h"
#include "FormDescription.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QListWidget>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

QStringList IntegerError(const QString& text) {
    return {ErrorBox("'" + text + "' is not a valid integer value.")};
}

QStringList RealError(const QString& text) {
    return {ErrorBox("'" + text + "' is not a valid floating point value.")};
}

const funktionen::Exercise* const Hofstadter = &funktionen::HofstadterQExercise;
const funktionen::Exercise* const Kapital = &funktionen::KapitalExercise;
const funktionen::Exercise* const Ggt = &funktionen::GgtExercise;
const funktionen::Exercise* const Palindrom = &funktionen::PalindromExercise;

// One click of an exercise's button: what it types into A, B and C and answers, and the
// regional separator it needs, or empty when it reads the same under any settings; then what
// the click leaves, each expectation checked by its own test function, which runs the rows that
// hold it. A row names only the fields it sets: the others stay empty, the answer Yes. In the
// twins' results and in what is heard, "," stands for the decimal separator.
struct ClickRow {
    const char* name = nullptr;
    const funktionen::Exercise* exercise = nullptr;
    QString a{};
    QString b{};
    QString c{};
    Answer answer = Answer::Yes;
    QString separator{};
    std::optional<QString> result{}; // clicks(), with the boxes met
    QStringList boxes{};
    std::optional<QString> line{}; // costLine(); "%T" stands for the time
    // compareTwins(): both results in the "Ablauf" window after "Vergleichen", and the verdict;
    // only the recursion's where the exercise has no twin.
    std::optional<QString> recursive{};
    QString iterative{};
    QString verdict{};
    std::optional<QString> announced{}; // resultAnnounced(): the result heard, empty for nothing
};

// A time as the line shows it: two significant digits without trailing zeros, then the unit
// after a no-break space.
QString TimePattern() {
    const QString point = QRegularExpression::escape(QString(QChar(platform::DecimalSeparator())));
    return "(0|[1-9]\\d?0*|0" + point + "0*[1-9][1-9]?|[1-9]" + point + "[1-9])\u00a0(µs|ms|s)";
}

// The name of the exercise's button, as the table of exercises gives it.
QString ButtonName(const funktionen::Exercise* exercise) {
    return QString::fromUtf8(exercise->button.data(),
                             static_cast<qsizetype>(exercise->button.size()));
}

platform::TButton* Button(const QString& name) {
    auto* button = Form1->findChild<platform::TButton*>(name);
    if (button == nullptr)
        qFatal("the form has no button %s", qPrintable(name));
    return button;
}

platform::TButton* ButtonOf(const funktionen::Exercise* exercise) {
    return Button(ButtonName(exercise));
}

// Whether the regional settings are those the row needs.
bool HasSeparator(const ClickRow& row) {
    return row.separator.isEmpty() || QString(QChar(platform::DecimalSeparator())) == row.separator;
}

// Fills A, B and C, clicks the button and answers the question; returns the boxes met.
QStringList ClickWith(const ClickRow& row) {
    Form1->Edit1->SetText(row.a.toStdString());
    Form1->Edit2->SetText(row.b.toStdString());
    Form1->Edit3->SetText(row.c.toStdString());
    ScriptedUser user(row.answer);
    ButtonOf(row.exercise)->click();
    return user.BoxLines();
}

// A call's arguments as the course writes them under the regional settings.
QString Arguments(const QString& germanStyle) {
    return platform::DecimalSeparator() == U',' ? germanStyle
                                                : QString(germanStyle).replace("; ", ", ");
}

} // namespace

Q_DECLARE_METATYPE(ClickRow)

namespace {

// Every click the tests below check, grouped by exercise.
std::vector<ClickRow> ClickRows() {
    const QStringList overflow{Question, ErrorBox("Floating point overflow.")};
    const QString longText(course::Record::TextHead + 1, QChar(u'x'));
    const QString shownText = QString(course::Record::TextHead, QChar(u'x')) + "… (" +
                              QString::number(2 * longText.size()) + "\u00a0Zeichen)";
    const QString kapital10 = "1628,89462677744";
    const QString palindrom26 = "abcdefghijklmnopqrst… (52\u00a0Zeichen)";

    // In the lines, items are parted by ", " or "; " alone: within one, no-break spaces
    // (U+00A0) and digit groups with narrow ones (U+202F).
    // clang-format off
    return {
        {.name = "Hofstadter 10", .exercise = Hofstadter, .a = "10", .result = "6", .announced = "6"},
        {.name = "Hofstadter leading blank", .exercise = Hofstadter, .a = " 12", .result = "8"},
        {.name = "Hofstadter hexadecimal", .exercise = Hofstadter, .a = "$1F", .result = "20"},
        {.name = "Hofstadter negative", .exercise = Hofstadter, .a = "-7", .result = "1"},
        {.name = "Hofstadter empty", .exercise = Hofstadter, .result = Untouched, .boxes = IntegerError("")},
        {.name = "Hofstadter trailing blank", .exercise = Hofstadter, .a = "12 ", .result = Untouched, .boxes = IntegerError("12 ")},
        {.name = "Hofstadter beyond its bound", .exercise = Hofstadter, .a = "100000001", .result = Untouched, .boxes = {ErrorBox("Hofstadter Q ist nur für n bis 100000000 berechenbar.")}},
        {.name = "Hofstadter 30", .exercise = Hofstadter, .a = "30", .line = "Rekursiv: 2\u00a0Ebenen, 141\u00a0Aufrufe, %T; ohne\u00a0Tabelle: 9\u202f229\u202f053\u00a0Aufrufe"},
        {.name = "Hofstadter 60", .exercise = Hofstadter, .a = "60", .line = "Rekursiv: 2\u00a0Ebenen, 291\u00a0Aufrufe, %T; ohne\u00a0Tabelle: 17\u202f209\u202f718\u202f842\u202f057\u00a0Aufrufe"},
        {.name = "Hofstadter initial term", .exercise = Hofstadter, .a = "1", .line = "Rekursiv: 1\u00a0Ebene, 1\u00a0Aufruf, %T; ohne\u00a0Tabelle: 1\u00a0Aufruf"},
        {.name = "Hofstadter beyond 64 bits", .exercise = Hofstadter, .a = "88", .separator = ".", .line = "Rekursiv: 2\u00a0Ebenen, 431\u00a0Aufrufe, %T; ohne\u00a0Tabelle: mehr\u00a0als\u00a09.2·10¹⁸\u00a0Aufrufe"},
        {.name = "Hofstadter German beyond 64 bits", .exercise = Hofstadter, .a = "88", .separator = ",", .line = "Rekursiv: 2\u00a0Ebenen, 431\u00a0Aufrufe, %T; ohne\u00a0Tabelle: mehr\u00a0als\u00a09,2·10¹⁸\u00a0Aufrufe"},
        // No twin: nothing to compare.
        {.name = "Hofstadter Q 6", .exercise = Hofstadter, .a = "6", .recursive = "4"},

        // Each of the first four rows and its German one are the same click under either settings,
        // and its line reads the same under both.
        {.name = "Kapital recursive", .exercise = Kapital, .a = "1000", .b = "5", .c = "2", .separator = ".", .result = "1102.5", .boxes = {Question},
         .line = "Rekursiv: 3\u00a0Ebenen, 3\u00a0Aufrufe, %T"},
        {.name = "Kapital iterative", .exercise = Kapital, .a = "1000", .b = "5", .c = "2", .answer = Answer::No, .separator = ".", .result = "1102.5", .boxes = {Question},
         .line = "Iterativ: 2\u00a0Schritte, %T"},
        {.name = "Kapital blanks around reals", .exercise = Kapital, .a = " 100 ", .b = "10 ", .c = "3", .answer = Answer::No, .separator = ".", .result = "133.1", .boxes = {Question}},
        {.name = "Kapital German recursive", .exercise = Kapital, .a = "1000", .b = "5", .c = "2", .separator = ",", .result = "1102,5", .boxes = {Question},
         .line = "Rekursiv: 3\u00a0Ebenen, 3\u00a0Aufrufe, %T"},
        {.name = "Kapital German iterative", .exercise = Kapital, .a = "1000", .b = "5", .c = "2", .answer = Answer::No, .separator = ",", .result = "1102,5", .boxes = {Question},
         .line = "Iterativ: 2\u00a0Schritte, %T"},
        {.name = "Kapital German decimal comma", .exercise = Kapital, .a = "1000,5", .b = "0", .c = "1", .answer = Answer::No, .separator = ",", .result = "1000,5", .boxes = {Question}},
        {.name = "Kapital German thousands separator", .exercise = Kapital, .a = "1.000,5", .b = "5", .c = "2", .separator = ",", .result = Untouched, .boxes = RealError("1.000,5")},
        {.name = "Kapital point where the comma belongs", .exercise = Kapital, .a = "1000.5", .b = "5", .c = "2", .separator = ",", .result = Untouched, .boxes = RealError("1000.5")},
        {.name = "Kapital comma where the point belongs", .exercise = Kapital, .a = "1000,5", .b = "5", .c = "2", .separator = ".", .result = Untouched, .boxes = RealError("1000,5")},
        {.name = "Kapital letters in C asks nothing", .exercise = Kapital, .a = "1000", .b = "5", .c = "abc", .result = Untouched, .boxes = IntegerError("abc")},
        {.name = "Kapital empty B", .exercise = Kapital, .a = "1000", .c = "2", .result = Untouched, .boxes = RealError("")},
        {.name = "Kapital overflow recursive", .exercise = Kapital, .a = "1E300", .b = "100", .c = "30", .result = Untouched, .boxes = overflow},
        {.name = "Kapital overflow iterative", .exercise = Kapital, .a = "1E300", .b = "100", .c = "30", .answer = Answer::No, .result = Untouched, .boxes = overflow},
        {.name = "Kapital too many years for the recursion", .exercise = Kapital, .a = "1", .b = "1", .c = "2147483647", .result = Untouched, .boxes = {Question, ErrorBox("Stack overflow.")}},
        {.name = "Kapital a million unchanging years iterative", .exercise = Kapital, .a = "1", .b = "0", .c = "1000000", .answer = Answer::No, .result = "1", .boxes = {Question}},
        {.name = "Kapital iterative runs every year", .exercise = Kapital, .a = "1", .b = "0", .c = "100000", .answer = Answer::No, .line = "Iterativ: 100\u202f000\u00a0Schritte, %T"},
        {.name = "Kapital many years recursive", .exercise = Kapital, .a = "1", .b = "0", .c = "10000", .line = "Rekursiv: 10\u202f001\u00a0Ebenen, 10\u202f001\u00a0Aufrufe, %T"},
        {.name = "Kapital 1000/5/10 from the recursion", .exercise = Kapital, .a = "1000", .b = "5", .c = "10",
         .recursive = kapital10, .iterative = kapital10, .verdict = "Ergebnisse gleich", .announced = kapital10},
        {.name = "Kapital 1000/5/10 from the loop", .exercise = Kapital, .a = "1000", .b = "5", .c = "10", .answer = Answer::No,
         .recursive = kapital10, .iterative = kapital10, .verdict = "Ergebnisse gleich", .announced = kapital10},
        {.name = "error", .exercise = Kapital, .a = "1000", .b = "x", .c = "10", .announced = ""},

        {.name = "ggT recursive", .exercise = Ggt, .a = "12", .b = "18", .result = "6", .boxes = {Question},
         .line = "Rekursiv: 4\u00a0Ebenen, 4\u00a0Aufrufe, %T", .announced = "6"},
        {.name = "ggT zero first recursive", .exercise = Ggt, .a = "0", .b = "18", .result = "18", .boxes = {Question}},
        {.name = "ggT zero first iterative", .exercise = Ggt, .a = "0", .b = "18", .answer = Answer::No, .result = "0", .boxes = {Question},
         .line = "Iterativ: 0\u00a0Schritte, %T"},
        {.name = "ggT negative recursive", .exercise = Ggt, .a = "4", .b = "-6", .result = "-2", .boxes = {Question}},
        {.name = "ggT negative iterative", .exercise = Ggt, .a = "4", .b = "-6", .answer = Answer::No, .result = "4", .boxes = {Question}},
        {.name = "ggT smallest integer by -1", .exercise = Ggt, .a = "-2147483648", .b = "-1", .result = "-1", .boxes = {Question}},
        {.name = "ggT letters in B", .exercise = Ggt, .a = "12", .b = "x", .result = Untouched, .boxes = IntegerError("x")},
        {.name = "ggT iterative", .exercise = Ggt, .a = "12", .b = "18", .answer = Answer::No, .line = "Iterativ: 2\u00a0Schritte, %T"},
        {.name = "ggT -4/6 from the recursion", .exercise = Ggt, .a = "-4", .b = "6", .recursive = "2", .iterative = "6", .verdict = "Ergebnisse verschieden"},
        {.name = "ggT -4/6 from the loop", .exercise = Ggt, .a = "-4", .b = "6", .answer = Answer::No, .recursive = "2", .iterative = "6", .verdict = "Ergebnisse verschieden"},

        {.name = "Palindrom recursive", .exercise = Palindrom, .a = "abc", .result = "abccba", .boxes = {Question},
         .line = "Rekursiv: 4\u00a0Ebenen, 4\u00a0Aufrufe, %T", .recursive = "abccba", .iterative = "abccba", .verdict = "Ergebnisse gleich"},
        {.name = "Palindrom iterative", .exercise = Palindrom, .a = "abc", .answer = Answer::No, .result = "abccba", .boxes = {Question},
         .line = "Iterativ: 3\u00a0Schritte, %T"},
        {.name = "Palindrom empty", .exercise = Palindrom, .result = "", .boxes = {Question}},
        {.name = "Palindrom digits and blanks", .exercise = Palindrom, .a = "12 3 ", .answer = Answer::No, .result = "12 3  3 21", .boxes = {Question}},
        {.name = "Palindrom whole characters", .exercise = Palindrom, .a = "Zoë👍🏽", .result = "Zoë👍🏽👍🏽ëoZ", .boxes = {Question}},
        {.name = "Palindrom longer than shown", .exercise = Palindrom, .a = "abcdefghijklmnopqrstuvwxyz", .answer = Answer::No,
         .recursive = palindrom26, .iterative = palindrom26, .verdict = "Ergebnisse gleich"},
        {.name = "Palindrom long text as the course shows it", .exercise = Palindrom, .a = longText, .announced = shownText},
    };
    // clang-format on
}

// A test function's table: the rows that hold its expectation.
template <typename T> void AddRowsWith(std::optional<T> ClickRow::*expectation) {
    QTest::addColumn<ClickRow>("row");
    for (const ClickRow& row : ClickRows())
        if ((row.*expectation).has_value())
            QTest::newRow(row.name) << row;
}

// "," in an expected text as the regional decimal separator.
QString WithSeparator(QString text) {
    return text.replace(",", QString(QChar(platform::DecimalSeparator())));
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
    void courseOpenComparedCopiedClosed();
    void compareTwins_data();
    void compareTwins();
    void courseKeptAfterAFailure_data();
    void courseKeptAfterAFailure();
    void closeRequestWhileTheQuestionIsOpen();
    void resultAnnounced_data();
    void resultAnnounced();
};

void ActionsTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void ActionsTest::init() {
    ResetForm(*Form1);
}

void ActionsTest::clicks_data() {
    AddRowsWith(&ClickRow::result);
}

void ActionsTest::clicks() {
    QFETCH(ClickRow, row);
    if (!HasSeparator(row))
        QSKIP("needs other regional settings");

    QCOMPARE(ClickWith(row), row.boxes);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), *row.result);
    QCOMPARE(QString::fromStdString(Form1->Edit1->Text()), row.a);
    // The line under the result changes with it, and only then.
    if (*row.result == Untouched)
        QCOMPARE(Form1->Label6->Caption(), Untouched);
    else
        QVERIFY(Form1->Label6->Caption() != Untouched);
}

// The line under the result, one row per button and answer at least.
void ActionsTest::costLine_data() {
    AddRowsWith(&ClickRow::line);
}

void ActionsTest::costLine() {
    QFETCH(ClickRow, row);
    if (!HasSeparator(row))
        QSKIP("needs other regional settings");

    ClickWith(row);

    const QStringList parts = row.line->split("%T");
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
        const funktionen::Exercise* exercise;
        const char* caption;
        QString result;
        QStringList boxes;
    } buttons[] = {{Hofstadter, "Hofstadter Q", "6", {}},
                   {Kapital, "Kapital", "10", {Question}},
                   {Ggt, "ggT", "10", {Question}},
                   {Palindrom, "Palindrom", "1001", {Question}}};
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
                << ButtonName(button.exercise) << key.key << key.modifiers << button.result
                << button.boxes;
    }
    QTest::newRow("Shift+Return clicks nothing")
        << ButtonName(Hofstadter) << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ShiftModifier)
        << Untouched << QStringList();
    QTest::newRow("Ctrl+keypad Enter clicks nothing")
        << ButtonName(Palindrom) << Qt::Key_Enter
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
    ButtonOf(Kapital)->click();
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
    ButtonOf(Kapital)->click();
    QVERIFY(user.ProgressShown());
    QVERIFY(user.MainFormBlockedDuringProgress());
    QCOMPARE(user.BoxLines(), QStringList{Question});
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), Untouched);
    QCOMPARE(Form1->Label6->Caption(), Untouched);
    QVERIFY(Form1->isEnabled());

    Form1->Edit1->SetText("10");
    ScriptedUser next(Answer::Yes);
    ButtonOf(Hofstadter)->click();
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("6"));
}

// Through the runner rather than the fields: a text long enough to outlast the progress
// delay would spend seconds in the fields first. The recursion starts once the user has
// cancelled, however fast it would be: it must end with EAbort, not with its result.
void ActionsTest::longPalindromeIsCancelled() {
    const platform::Text s(std::string(1'000'000, 'a'));
    ScriptedUser user(Answer::Yes, true);
    QString error;
    try {
        ComputeObserved([&s] {
            while (!course::ThreadObservers::Current().progress->Cancelled())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return funktionen::PalindromRek(s, platform::Text());
        });
    } catch (const platform::EAbort& e) {
        error = e.what();
    }
    QVERIFY(user.ProgressShown());
    QCOMPARE(error, QString("Operation aborted"));
}

void ActionsTest::shortComputationShowsNoProgress() {
    Form1->Edit1->SetText("100000");
    ScriptedUser user(Answer::Yes);
    ButtonOf(Hofstadter)->click();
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
    platform::TButton* const hofstadter = ButtonOf(Hofstadter);
    hofstadter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    int arrived = 0;
    const QMetaObject::Connection counting =
        connect(hofstadter, &QAbstractButton::clicked, [&arrived] { ++arrived; });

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
            QTimer::singleShot(std::chrono::milliseconds(1), hofstadter, &QAbstractButton::click);
        else if (way == "shortcut")
            QTest::keyClick(Form1, Qt::Key_H, Qt::ControlModifier);
        else
            QAccessible::queryAccessibleInterface(hofstadter)
                ->actionInterface()
                ->doAction(QAccessibleActionInterface::pressAction());
        try {
            platform::RunComputation(0, [](platform::Progress& progress) {
                while (true) {
                    if (progress.Cancelled())
                        throw platform::EAbort();
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        } catch (const platform::EAbort& e) {
            error = e.what();
        }
    });
    watcher.stop();
    disconnect(counting);
    hofstadter->setShortcut(QKeySequence());

    QCOMPARE(error, QString("Operation aborted"));
    QVERIFY(user.ProgressShown());
    QCOMPARE(user.BoxLines(), QStringList());
    QCOMPARE(arrived, 1);
    resultsMeanwhile.removeAll(Untouched);
    QCOMPARE(resultsMeanwhile, QStringList());
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), Untouched);
    QCOMPARE(Int1, 0);
}

// The whole way through the window: a click, "Ablauf", "Vergleichen", "Kopieren", Escape.
void ActionsTest::courseOpenComparedCopiedClosed() {
    QVERIFY(!ClickWith({.name = "", .exercise = Ggt, .a = "-4", .b = "6"}).isEmpty());
    QVERIFY(Form1->Button5->isEnabled());
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    // After a computation "Ablauf" is the tab stop after the exercises' buttons.
    const QStringList tabOrder = DesignTabOrder();
    QWidget* before =
        Form1->findChild<QWidget*>(tabOrder[tabOrder.indexOf(Form1->Button5->objectName()) - 1]);
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->Button5);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(Form1->Button5);
    QCOMPARE(control->role(), QAccessible::Button);
    QCOMPARE(control->text(QAccessible::Name), QString("Ablauf"));

    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    QCOMPARE(course->windowTitle(), QString("Ablauf"));
    QVERIFY(Form1->isEnabled());
    const QStringList recursion{"Ebene 1: GgtRek(" + Arguments("-4; 6") + ")",
                                "Ebene 2: GgtRek(" + Arguments("6; -4") + ")",
                                "Ebene 3: GgtRek(" + Arguments("-4; 2") + ")",
                                "Ebene 4: GgtRek(" + Arguments("2; 0") + ") – Basisfall, liefert 2",
                                "Ebene 4 liefert 2",
                                "Ebene 3 liefert 2",
                                "Ebene 2 liefert 2",
                                "Ebene 1 liefert 2"};
    QCOMPARE(Items(*course->RecursiveList).mid(0, recursion.size()), recursion);
    QVERIFY(course->IterativePanel->isHidden());
    QCOMPARE(QApplication::focusWidget(), course->RecursiveList);
    // A screen reader reads each line as an item of the list named after its column.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(course->RecursiveList);
    QCOMPARE(list->text(QAccessible::Name), QString("Rekursiv"));
    QCOMPARE(list->child(0)->text(QAccessible::Name), recursion[0]);

    const std::string result = Form1->Edit4->Text();
    const QString line = Form1->Label6->Caption();
    {
        ScriptedUser user(Answer::Yes);
        // Past the column's stepping to the result, then past the hidden column, Einpassen,
        // Gleichlauf and the verdict, the pictures' buttons and "Neue Aufgabe", to
        // "Vergleichen".
        QStringList visited;
        while (QApplication::focusWidget() != course->CompareButton && visited.size() < 20) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited.mid(visited.indexOf("RecursiveResult")),
                 QStringList({"RecursiveResult", "FitCheck", "GrowthButton", "CopyPictureButton",
                              "SavePictureButton", "NewTaskButton", "WorksheetButton", "PrintCheck",
                              "CompareButton"}));
        QTest::keyClick(course->CompareButton, Qt::Key_Return);
        QCOMPARE(user.BoxLines(), QStringList());
    }
    QCOMPARE(Form1->Edit4->Text(), result);
    QCOMPARE(Form1->Label6->Caption(), line);
    const QStringList loop{"GgtIter(" + Arguments("-4; 6") + ")"};
    QCOMPARE(Items(*course->IterativeList), loop);

    // Column by column, each result after its lines (and the column's stepping), then
    // Gleichlauf, the verdict and the buttons.
    const QStringList named{"CopyButton",      "CloseButton",   "RecursiveList",
                            "RecursiveResult", "IterativeList", "IterativeResult",
                            "PaceCheck",       "Verdict",       "GrowthButton"};
    QStringList order;
    for (int i = 0; i < 40 && order.size() < named.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (named.contains(QApplication::focusWidget()->objectName()))
            order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, named);

    QGuiApplication::clipboard()->clear();
    course->CopyButton->click();
    const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
    const QStringList expected =
        QStringList({"Rekursiv"}) + Items(*course->RecursiveList) +
        QStringList({"Ergebnis: 2", "Iterativ"}) + loop +
        QStringList({"Ergebnis: 6", course->PaceLine->Caption(), "Ergebnisse verschieden", ""});
    // ggT's loop keeps pace with the way down, and parts from it where the results do.
    QVERIFY(course->PaceLine->Caption().startsWith(
        "Die Schleife geht den Hinweg der Rekursion; ab „Ebene 3: GgtRek(" + Arguments("-4; 2") +
        ")“"));
    QCOMPARE(copied, expected);

    // While the window is open, the next computation's course replaces it.
    ClickWith({.name = "", .exercise = Hofstadter, .a = "3"});
    QCOMPARE(Items(*course->RecursiveList).first(), QString("Q(1) = 1"));
    QCOMPARE(course->RecursiveResult->text(), QString("2"));
    QVERIFY(course->IterativePanel->isHidden());
    QVERIFY(course->Verdict->isHidden());

    QTest::keyClick(course->RecursiveList, Qt::Key_Escape);
    QVERIFY(!course->isVisible());
}

void ActionsTest::compareTwins_data() {
    AddRowsWith(&ClickRow::recursive);
}

void ActionsTest::compareTwins() {
    QFETCH(ClickRow, row);
    if (!HasSeparator(row))
        QSKIP("needs other regional settings");
    const QString recursive = WithSeparator(*row.recursive);
    const QString iterative = WithSeparator(row.iterative);

    ClickWith(row);
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    const bool twin = !iterative.isEmpty();
    QCOMPARE(course->CompareButton->isEnabled(), twin);
    if (twin) {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
        QCOMPARE(user.BoxLines(), QStringList());
    }
    QCOMPARE(course->RecursiveResult->text(), recursive);
    if (twin)
        QCOMPARE(course->IterativeResult->text(), iterative);
    QCOMPARE(course->IterativePanel->isHidden(), !twin);
    QCOMPARE(course->Verdict->isHidden(), !twin);
    if (twin)
        QCOMPARE(course->Verdict->Caption(), row.verdict);
}

void ActionsTest::courseKeptAfterAFailure_data() {
    QTest::addColumn<ClickRow>("row");
    QTest::addColumn<bool>("compare"); // the failure comes from "Vergleichen", not from a click
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("boxes");

    const QString longRate = QString("0%10000001").arg(QChar(platform::DecimalSeparator()));
    // clang-format off
    QTest::newRow("conversion error of a click") << ClickRow{.name = "", .exercise = Hofstadter, .a = "x"} << false << false << IntegerError("x");
    QTest::newRow("stack overflow of a click") << ClickRow{.name = "", .exercise = Kapital, .a = "1", .b = "1", .c = "2147483647"} << false << false << QStringList{Question, ErrorBox("Stack overflow.")};
    QTest::newRow("cancelled click") << ClickRow{.name = "", .exercise = Kapital, .a = "1", .b = longRate, .c = "2147483647", .answer = Answer::No} << false << true << QStringList{Question};
    // More levels than any build's computation stack holds; the loop runs them all first.
    QTest::newRow("stack overflow of Vergleichen") << ClickRow{.name = "", .exercise = Kapital, .a = "1", .b = "0", .c = "50000000", .answer = Answer::No} << true << false << QStringList{ErrorBox("Stack overflow.")};
    // clang-format on
}

// The window and "Ablauf" keep the last course that has one, as the line keeps its text.
void ActionsTest::courseKeptAfterAFailure() {
    QFETCH(ClickRow, row);
    QFETCH(bool, compare);
    QFETCH(bool, cancel);
    QFETCH(QStringList, boxes);

    // A click with a result first: the row's own where its failure comes from "Vergleichen".
    ClickWith(compare ? row : ClickRow{.name = "", .exercise = Ggt, .a = "12", .b = "18"});
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    const QStringList shown = course->ShownLines();

    QStringList met;
    {
        ScriptedUser user(row.answer, cancel);
        if (compare) {
            course->CompareButton->click();
        } else {
            Form1->Edit1->SetText(row.a.toStdString());
            Form1->Edit2->SetText(row.b.toStdString());
            Form1->Edit3->SetText(row.c.toStdString());
            ButtonOf(row.exercise)->click();
        }
        met = user.BoxLines();
    }
    QCOMPARE(met, boxes);
    QVERIFY(Form1->Button5->isEnabled());
    QVERIFY(course->isVisible());
    QCOMPARE(course->ShownLines(), shown);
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
    ButtonOf(Palindrom)->click();
    closer.stop();

    QVERIFY(closedMeanwhile);
    QCOMPARE(QString::fromStdString(Form1->Edit4->Text()), QString("abccba"));
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

// What a screen reader hears after a click: the result as the field or the course shows it,
// and the line under it; nothing where the click ends in an error.
void ActionsTest::resultAnnounced_data() {
    AddRowsWith(&ClickRow::announced);
}

void ActionsTest::resultAnnounced() {
    QFETCH(ClickRow, row);
    if (!HasSeparator(row))
        QSKIP("needs other regional settings");
    // Qt passes events on only while an accessibility bus is connected, which it is asked to
    // connect to here, and does once the event loop has run.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("needs an accessibility bus");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);

    const AnnouncementSpy spy;
    ClickWith(row);
    const QStringList expected = row.announced->isEmpty()
                                     ? QStringList()
                                     : QStringList{"Ergebnis: " + WithSeparator(*row.announced) +
                                                   ". " + Form1->Label6->Caption()};
    QCOMPARE(spy.Heard(), expected);
}

int main(int argc, char** argv) {
    return RunWithApplication<ActionsTest>(argc, argv);
}

#include "test_actions.moc"
