#include "windows/PredictionPanel.h"

#include "platform/qt/Announcement.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/ProgramSettings.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
namespace {

// A line shows only while it has something to say.
void ShowLine(platform::TLabel& label, const std::string& text) {
    label.SetCaption(text);
    label.setVisible(!text.empty());
}

} // namespace

PredictionPanel::PredictionPanel(const QString& column, QWidget* parent)
    : QWidget(parent), settingsKey_(QStringLiteral("Vorhersagen/") + column) {
    setupUi(this);
    PredictCheck->setAccessibleName(QStringLiteral("Vorhersagen ") + column);
    // "Zeigen" appears after a second wrong try; its room is kept so that the field stays put.
    QSizePolicy kept = ShowButton->sizePolicy();
    kept.setRetainSizeWhenHidden(true);
    ShowButton->setSizePolicy(kept);
    PredictCheck->setChecked(platform::ProgramSettings().value(settingsKey_, false).toBool());
    connect(PredictCheck, &QCheckBox::toggled, this, &PredictionPanel::Toggled);
    connect(Answer, &QLineEdit::returnPressed, this, &PredictionPanel::CheckAnswer);
    connect(CheckButton, &QPushButton::clicked, this, &PredictionPanel::CheckAnswer);
    connect(ShowButton, &QPushButton::clicked, this, &PredictionPanel::ShowAnswer);
    Restart(0);
}

bool PredictionPanel::IsOn() const {
    return PredictCheck->isChecked();
}

void PredictionPanel::SetOn(bool on) {
    PredictCheck->setChecked(on);
}

void PredictionPanel::Restart(std::size_t events) {
    Cancel();
    answered_.assign(events, false);
    asked_ = 0;
    rightFirstTime_ = 0;
    mistakes_.clear();
    endTold_ = false;
    ShowLine(*SummaryLine, "");
    ShowTally();
}

bool PredictionPanel::Asks(std::size_t event, const funktionen::CourseEvent& shown) const {
    return IsOn() && shown.question && event < answered_.size() && !answered_[event];
}

void PredictionPanel::Ask(std::size_t event, const funktionen::Question& question) {
    asking_ = event;
    question_ = question;
    tries_ = 0;
    const QString text = QString::fromStdString(question.text);
    QuestionLine->SetCaption(question.text);
    Answer->clear();
    Answer->setAccessibleName(text);
    ShowLine(*FeedbackLine, "");
    ShowButton->hide();
    QuestionBox->show();
    Answer->setFocus();
    platform::Announce(*window(), question.text);
}

void PredictionPanel::Cancel() {
    asking_.reset();
    question_.reset();
    QuestionBox->hide();
}

// A readable wrong answer counts as a try and its mistake; an unreadable one counts nothing.
// Either way the answer stays in the field, selected, so that the next one replaces it.
void PredictionPanel::CheckAnswer() {
    if (!question_)
        return;
    const funktionen::Verdict verdict =
        funktionen::Judge(*question_, Answer->text().toStdString(), platform::DecimalSeparator());
    if (verdict.outcome == funktionen::Verdict::Outcome::Right) {
        ShowLine(*FeedbackLine, verdict.line);
        Settle(tries_ == 0);
        return;
    }
    if (verdict.outcome == funktionen::Verdict::Outcome::Wrong) {
        ++tries_;
        ++mistakes_[verdict.mistake];
        ShowButton->setVisible(tries_ >= 2);
    }
    ShowLine(*FeedbackLine, verdict.line);
    Answer->selectAll();
    Answer->setFocus();
    platform::Announce(*window(), verdict.line);
}

// "Zeigen": the event shown, counted as asked but not as right.
void PredictionPanel::ShowAnswer() {
    if (!question_)
        return;
    ShowLine(*FeedbackLine, "Gezeigt: " + question_->shown);
    Settle(false);
}

void PredictionPanel::Settle(bool right) {
    const std::size_t event = *asking_;
    const std::string verdict = FeedbackLine->Caption().toStdString();
    ++asked_;
    rightFirstTime_ += right ? 1 : 0;
    answered_[event] = true;
    Cancel();
    ShowTally();
    emit Released(event, verdict + " " + Tally() + ".");
}

void PredictionPanel::Toggled(bool on) {
    platform::ProgramSettings().setValue(settingsKey_, on);
    ShowTally();
    if (on || !asking_)
        return;
    const std::size_t event = *asking_;
    Cancel();
    emit Released(event, std::string());
}

void PredictionPanel::ShowTally() {
    ShowLine(*TallyLine, IsOn() ? Tally() : std::string());
    SummaryLine->setVisible(IsOn() && !SummaryLine->Caption().isEmpty());
}

std::string PredictionPanel::Tally() const {
    return funktionen::TallyLine(rightFirstTime_, asked_);
}

std::string PredictionPanel::ReachedEnd() {
    if (!IsOn() || asked_ == 0)
        return {};
    const std::string summary = funktionen::MistakeSummary(mistakes_);
    ShowLine(*SummaryLine, "Fehler nach Art: " + (summary.empty() ? "keine" : summary));
    if (endTold_)
        return {};
    endTold_ = true;
    return SummaryLine->Caption().toStdString();
}

QStringList PredictionPanel::ShownLines() const {
    QStringList shown;
    for (const platform::TLabel* line : {TallyLine, SummaryLine})
        if (!line->isHidden() && !line->Caption().isEmpty())
            shown << line->Caption();
    return shown;
}
