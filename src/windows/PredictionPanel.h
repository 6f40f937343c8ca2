#pragma once

#include "funktionen/CourseSteps.h"
#include "funktionen/Prediction.h"
#include "ui_PredictionPanel.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// "Vorhersagen" of one column of the "Ablauf" window: the checkbox, off until the user turns it
// on and then remembered across runs (QSettings); while a question is open, the question above
// an answer field named by it, "Prüfen" (and Enter) and, after a second wrong try, "Zeigen", and
// the verdict under the field; the tally of answers right at the first try, and at the course's
// end the mistakes by kind. The question and each verdict are told to a screen reader with the
// focus on the answer field. The panel judges (funktionen::Judge) and counts; the column decides
// when to ask and shows the event once the panel releases it. Its layout is PredictionPanel.ui.
class PredictionPanel : public QWidget, public Ui::PredictionPanel {
    Q_OBJECT

public:
    // `column` ("Rekursiv") names the checkbox to a screen reader and its remembered setting.
    explicit PredictionPanel(const QString& column, QWidget* parent = nullptr);

    bool IsOn() const;
    // Turns "Vorhersagen" on or off, as the user does, and remembers it.
    void SetOn(bool on);

    // A new course of `events` events: no question open, nothing answered, a new tally.
    void Restart(std::size_t events);
    // Whether stepping forward to `event` asks first: on, with a question, not answered before.
    bool Asks(std::size_t event, const funktionen::CourseEvent& shown) const;
    // Opens the question of `event`: the line, the field named by it and holding the focus,
    // the question told to a screen reader.
    void Ask(std::size_t event, const funktionen::Question& question);
    // The event whose question is open, if one is.
    std::optional<std::size_t> Asking() const { return asking_; }
    // Closes the open question without counting it: a jump or a step back took the column away.
    void Cancel();
    // The course's last event is shown: with anything asked, the mistakes by kind are shown.
    // Returns what a screen reader is to hear of it the first time, else nothing.
    std::string ReachedEnd();

    // The tally and the summary as they are shown, for "Kopieren"; nothing while off.
    QStringList ShownLines() const;

signals:
    // The open question of `event` is settled, by a right answer or "Zeigen", or dropped by
    // "Vorhersagen" turned off: the column shows the event; `heard` is what a screen reader is
    // told before the event's description, the verdict and the tally.
    void Released(std::size_t event, const std::string& heard);

private:
    void CheckAnswer();
    void ShowAnswer();
    void Settle(bool right);
    void Toggled(bool on);
    void ShowTally();
    std::string Tally() const;

    QString settingsKey_;
    std::optional<std::size_t> asking_;
    std::optional<funktionen::Question> question_;
    std::vector<bool> answered_;
    int tries_ = 0;
    std::int64_t asked_ = 0;
    std::int64_t rightFirstTime_ = 0;
    std::map<funktionen::Mistake, std::int64_t> mistakes_;
    bool endTold_ = false;
};
