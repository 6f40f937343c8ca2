#include "funktionen/Prediction.h"
#include "pictures/ProgramPicture.h"
#include "platform/core/convert.h"
#include "platform/qt/DecimalSeparator.h"
#include "windows/CourseColumn.h"
#include "windows/PredictionPanel.h"

#include "AnnouncementSpy.h"
#include "ColumnPanel.h"
#include "CourseFixtures.h"
#include "RunWithApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTest>

#include <memory>
#include <string>

namespace {

using funktionen::Mistake;
using funktionen::Question;

constexpr const char* Received =
    "Das erhält Ebene 2 von Ebene 3. Bevor sie es weitergibt, rechnet sie noch K · p / 100 + K.";
constexpr const char* Final = "Das ist das Endergebnis; das liefert erst Ebene 1.";

funktionen::WrongModel Model(Mistake mistake, double real, const char* feedback) {
    funktionen::WrongModel model;
    model.mistake = mistake;
    model.real = real;
    model.feedback = feedback;
    return model;
}

Question Returns(int level, double value, std::vector<funktionen::WrongModel> wrong) {
    Question question;
    question.text = "Was liefert Ebene " + std::to_string(level) + "?";
    question.form = funktionen::AnswerForm::Real;
    question.real = value;
    question.shown = platform::FloatToStr(value, U',');
    question.wrong = std::move(wrong);
    question.hint = "Schau auf die Zeile „liefere K · p / 100 + K“.";
    question.part = funktionen::Tag::Return;
    return question;
}

// KapitalRek(2; 1000; 5) whose two returns ask what the returning level hands on.
funktionen::CourseSteps Asking() {
    funktionen::CourseSteps steps = fixtures::KapitalRecursive();
    steps.events[3].question = Returns(3, 1000, {});
    steps.events[4].question = Returns(2, 1050,
                                       {Model(Mistake::WayBackForgotten, 1000, Received),
                                        Model(Mistake::TooEarly, 1102.5, Final)});
    return steps;
}

// A number as the user types it under the regional settings.
QString Typed(double value) {
    return QString::fromStdString(platform::FloatToStr(value, platform::DecimalSeparator()));
}

// One column of the window with its panel, shown and active.
struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    CourseColumn* column = nullptr;
    QWidget* panel = nullptr;

    Window() {
        auto* layout = new QHBoxLayout(window.get());
        const ColumnPanel made("Rekursiv", window.get());
        layout->addWidget(made.panel);
        column = made.column;
        panel = made.panel;
        column->Show(Asking(), "1102,5");
    }
    bool Shown() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    PredictionPanel& Prediction() const { return column->Prediction(); }
    QSlider* Slider() const { return panel->findChild<QSlider*>(); }
    const pictures::ProgramPicture* Program() const {
        return panel->findChild<pictures::ProgramPicture*>();
    }
    // Types `answer` into the focused answer field and presses Enter.
    void Answer(const QString& answer) const {
        QLineEdit* field = Prediction().Answer;
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, answer);
        QTest::keyClick(field, Qt::Key_Return);
    }
    void Right() const { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right); }
};

QStringList Lines(const PredictionPanel& panel) {
    return panel.ShownLines();
}

} // namespace

// "Vorhersagen" in a column: asking before an event, the verdict, the tally and the summary,
// by keyboard alone, and what a screen reader hears of it.
class PredictionTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void offUntilTurnedOnAndRemembered();
    void answeredByKeyboard();
    void heard();
    void showAfterSecondWrongTry();
    void jumpsAndStepsBackAskNothing();
    void playingStopsAtAQuestion();

private:
    void AnswerTheCourse(Window& w);
};

void PredictionTest::init() {
    QSettings(QStringLiteral("Rekursion"), QStringLiteral("Rekursion")).clear();
}

void PredictionTest::offUntilTurnedOnAndRemembered() {
    {
        Window w;
        QVERIFY(w.Shown());
        QCheckBox* check = w.Prediction().PredictCheck;
        QVERIFY(!check->isChecked());
        // Off, a step forward shows the event at once.
        w.column->SetEvent(2);
        w.Slider()->setFocus();
        w.Right();
        QCOMPARE(w.column->Event(), std::size_t{3});
        check->setFocus();
        QTest::keyClick(check, Qt::Key_Space);
        QVERIFY(check->isChecked());
    }
    Window again;
    QVERIFY(again.Prediction().PredictCheck->isChecked());
}

// Right, Right, Right to the first question, answered right; the next one wrong twice, by two
// known wrong models, then right.
void PredictionTest::AnswerTheCourse(Window& w) {
    PredictionPanel& prediction = w.Prediction();
    prediction.SetOn(true);
    w.Slider()->setFocus();
    w.Right();
    w.Right();
    QCOMPARE(w.column->Event(), std::size_t{2});
    w.Right();
    QCOMPARE(w.column->Event(), std::size_t{2});
    QCOMPARE(QApplication::focusWidget(), prediction.Answer);
    QCOMPARE(prediction.QuestionLine->Caption(), QString("Was liefert Ebene 3?"));
    QCOMPARE(prediction.Answer->accessibleName(), QString("Was liefert Ebene 3?"));
    QCOMPARE(w.Program()->Line(), std::size_t{6});
    w.Answer(Typed(1000));
    QCOMPARE(w.column->Event(), std::size_t{3});
    QCOMPARE(prediction.TallyLine->Caption(), QString("Richtig beim ersten Versuch: 1 von 1"));
    QVERIFY(prediction.QuestionBox->isHidden());

    w.Right();
    QCOMPARE(QApplication::focusWidget(), prediction.Answer);
    w.Answer(Typed(1000));
    QCOMPARE(prediction.FeedbackLine->Caption(), QString(Received));
    QVERIFY(prediction.ShowButton->isHidden());
    w.Answer(Typed(1102.5));
    QCOMPARE(prediction.FeedbackLine->Caption(), QString(Final));
    QVERIFY(!prediction.ShowButton->isHidden());
    QCOMPARE(w.column->Event(), std::size_t{3});
    // A word is no number: counted nothing, and the field keeps the focus.
    w.Answer("abc");
    QVERIFY(prediction.FeedbackLine->Caption().startsWith("Bitte eine Zahl wie "));
    QCOMPARE(QApplication::focusWidget(), prediction.Answer);
    w.Answer(Typed(1050));
    QCOMPARE(w.column->Event(), std::size_t{4});
}

void PredictionTest::answeredByKeyboard() {
    Window w;
    QVERIFY(w.Shown());
    AnswerTheCourse(w);
    const PredictionPanel& prediction = w.Prediction();
    const QString summary = QString::fromStdString(
        "Fehler nach Art: " +
        funktionen::MistakeSummary({{Mistake::WayBackForgotten, 1}, {Mistake::TooEarly, 1}}));
    QCOMPARE(Lines(prediction), (QStringList{"Richtig beim ersten Versuch: 1 von 2", summary}));
    // "Kopieren" copies them after the column's lines.
    QCOMPARE(w.column->ShownLines().mid(w.column->ShownLines().size() - 2),
             (QStringList{"Richtig beim ersten Versuch: 1 von 2", summary}));
    // Answered once, not asked again: Home jumps back, Right walks forward without a question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    for (std::size_t event = 1; event <= 4; ++event) {
        w.Right();
        QCOMPARE(w.column->Event(), event);
    }
    QCOMPARE(Lines(prediction).front(), QString("Richtig beim ersten Versuch: 1 von 2"));
    // A new computation starts a new tally.
    w.column->Show(Asking(), "1102,5");
    QCOMPARE(prediction.TallyLine->Caption(), QString("Richtig beim ersten Versuch: 0 von 0"));
    QCOMPARE(Lines(prediction), QStringList{"Richtig beim ersten Versuch: 0 von 0"});
}

// The question when it opens, each verdict, and with the event its description and the tally,
// the summary after the last; the focus moves to the field and back to the stepping alone.
void PredictionTest::heard() {
    // Qt passes events on only while an accessibility bus is connected.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("needs an accessibility bus");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);
    Window w;
    QVERIFY(w.Shown());
    const AnnouncementSpy spy;
    AnswerTheCourse(w);
    const std::string summary =
        "Fehler nach Art: " +
        funktionen::MistakeSummary({{Mistake::WayBackForgotten, 1}, {Mistake::TooEarly, 1}});
    const QStringList heard{
        "Schritt 2 von 5: Ebene 2 ruft KapitalRek(1; 1000; 5); 2 Ebenen",
        "Schritt 3 von 5: Ebene 3 ist der Basisfall; 3 Ebenen",
        "Was liefert Ebene 3?",
        "Richtig. Richtig beim ersten Versuch: 1 von 1. Schritt 4 von 5: Ebene 3 liefert 1000 an "
        "Ebene 2; 3 Ebenen",
        "Was liefert Ebene 2?",
        Received,
        Final,
        QString::fromStdString(
            funktionen::Judge(Returns(2, 1050, {}), "abc", platform::DecimalSeparator()).line),
        QString::fromStdString("Richtig. Richtig beim ersten Versuch: 1 von 2. Schritt 5 von 5: "
                               "Ebene 2 liefert 1050 an Ebene 1; 2 Ebenen. " +
                               summary)};
    QCOMPARE(spy.Heard(), heard);
    QVERIFY(spy.Moved().contains("Was liefert Ebene 2?"));
}

// "Zeigen" after the second wrong try shows the event and counts it asked, not right.
void PredictionTest::showAfterSecondWrongTry() {
    Window w;
    QVERIFY(w.Shown());
    PredictionPanel& prediction = w.Prediction();
    prediction.SetOn(true);
    w.column->SetEvent(3);
    w.Slider()->setFocus();
    w.Right();
    w.Answer(Typed(1000));
    w.Answer(Typed(777));
    QCOMPARE(prediction.FeedbackLine->Caption(),
             QString("Schau auf die Zeile „liefere K · p / 100 + K“."));
    QVERIFY(!prediction.ShowButton->isHidden());
    QTest::keyClick(prediction.Answer, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), prediction.ShowButton);
    QTest::keyClick(prediction.ShowButton, Qt::Key_Space);
    QCOMPARE(w.column->Event(), std::size_t{4});
    QCOMPARE(prediction.TallyLine->Caption(), QString("Richtig beim ersten Versuch: 0 von 1"));
    QCOMPARE(prediction.SummaryLine->Caption(),
             QString::fromStdString("Fehler nach Art: " +
                                    funktionen::MistakeSummary(
                                        {{Mistake::WayBackForgotten, 1}, {Mistake::Other, 1}})));
}

// With a question open, a jump to the end and a step back move at once and count nothing; the
// program's marked line is the event's again.
void PredictionTest::jumpsAndStepsBackAskNothing() {
    Window w;
    QVERIFY(w.Shown());
    PredictionPanel& prediction = w.Prediction();
    prediction.SetOn(true);
    w.column->SetEvent(2);
    w.Slider()->setFocus();
    w.Right();
    QVERIFY(prediction.Asking());
    w.Slider()->setFocus();
    QTest::keyClick(w.Slider(), Qt::Key_End);
    QCOMPARE(w.column->Event(), std::size_t{4});
    QVERIFY(!prediction.Asking());
    QCOMPARE(w.Program()->Line(), std::size_t{6});
    QTest::keyClick(w.Slider(), Qt::Key_Left);
    QCOMPARE(w.column->Event(), std::size_t{3});
    QVERIFY(!prediction.Asking());
    QCOMPARE(prediction.TallyLine->Caption(), QString("Richtig beim ersten Versuch: 0 von 0"));
    QVERIFY(prediction.SummaryLine->isHidden());
    // Turned off with a question open, the event is shown.
    w.Right();
    QVERIFY(prediction.Asking());
    prediction.SetOn(false);
    QCOMPARE(w.column->Event(), std::size_t{4});
    QVERIFY(prediction.TallyLine->isHidden());
}

// "Abspielen" stops where a question waits for its answer, and does not start while it waits.
void PredictionTest::playingStopsAtAQuestion() {
    Window w;
    QVERIFY(w.Shown());
    w.Prediction().SetOn(true);
    w.column->SetEvent(3);
    w.column->SetPlaying(true);
    QVERIFY(w.column->Playing());
    QTRY_VERIFY(!w.column->Playing());
    QVERIFY(w.Prediction().Asking());
    QCOMPARE(w.column->Event(), std::size_t{3});
    w.column->SetPlaying(true);
    QVERIFY(!w.column->Playing());
}

int main(int argc, char** argv) {
    return RunWithApplication<PredictionTest>(argc, argv);
}

#include "test_prediction.moc"
