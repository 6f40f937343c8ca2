#pragma once

#include "funktionen/growth/Guess.h"
#include "funktionen/growth/Plan.h"
#include "pictures/PictureExport.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"
#include "ui_GrowthForm.h"
#include "windows/GrowthChart.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QButtonGroup;
class QCloseEvent;
class QKeyEvent;

// "Wachstum": how an exercise's twins' cost grows with their input, measured on the platform's
// computation thread and drawn as the points come in. The title says up to which size, the
// computation the series belongs to (and that it is stale once the main window computed another)
// and, for a series of worst cases, why. The chart shows the quantity chosen ("Zeit",
// "Aufrufe/Schritte", "Stapel"), the line under it each curve's law in words; "Kopieren" puts the
// table of points on the clipboard for a spreadsheet, "Bild kopieren" the chart, each confirmed
// in words. It blocks no other window and lies whole within its screen; closing it during a
// measurement cancels the measurement, keeping the points, and the title, the legend, the slope
// line and the table say where it stopped. A measurement's end is announced with its laws. Asked
// to guess first, it shows each question with its choices ("bleibt gleich" … "wie 2ⁿ", radio
// buttons) in the chart's place and measures once "Messen" is pressed with every question
// answered; the line under the chart then compares each guess with the law fitted to its curve
// and tells a screen reader.
// The application binds its buttons' handlers.
class TGrowthForm : public platform::TForm, public Ui::TGrowthForm {
    Q_OBJECT

public:
    // What to measure (funktionen::PlanGrowth makes it for an exercise).
    using Request = funktionen::GrowthPlan;

    explicit TGrowthForm(QWidget* parent = nullptr);

    // Shows the window, the first time beside `owner`, and measures the request through
    // platform::RunComputation: the chart fills in as each point arrives. Returns once the
    // series are measured or cancelled ("Abbrechen", closing this window or the main one), the
    // points measured kept. Throws what RunComputation throws but a cancel (EOutOfMemory when the
    // computation thread cannot be made) and errors no routine raises.
    void Measure(Request request, const QWidget& owner);
    // Shows the window as Measure does, with the request's first point still to come: the
    // questions (funktionen::GrowthQuestions) wait for a guess each, the focus on the first
    // choice, and "Messen" measures.
    void GuessFirst(Request request, std::vector<funktionen::GrowthQuestion> questions,
                    const QWidget& owner);
    // Shows series measured before, as a measurement of the request would have left them.
    void ShowSeries(const Request& request, std::vector<funktionen::GrowthSeries> series);
    bool Measuring() const { return measuring_; }
    // The main window has computed `computation` (funktionen::ComputationText): the title says
    // whether the series shown still belongs to it.
    void Computed(const std::string& computation);

    // The points as "Kopieren" copies them: a header line, then a line per point, tab-separated,
    // numbers with the regional decimal separator.
    QString TableText() const;

    Q_INVOKABLE void MeasureClick(QObject* Sender);
    Q_INVOKABLE void CopyClick(QObject* Sender);
    Q_INVOKABLE void CopyPictureClick(QObject* Sender);
    Q_INVOKABLE void SavePictureClick(QObject* Sender);
    Q_INVOKABLE void CloseClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Open(const QWidget& owner);
    void Start(const Request& request);
    void Run();
    void AskGuesses();
    void ShowGuessed();
    void ShowArrived(int measurement, const funktionen::GrowthSeries& series);
    void Refresh();
    void Ended();
    void ShowTitle();
    std::string SlopeLine() const;
    void Confirm();
    // The chart's heading: what was measured, the quantity and the slope's sentence.
    pictures::PictureContext PictureContext() const;

    Request request_;
    std::vector<funktionen::GrowthQuestion> questions_;
    // One group of choices per question, in the order of funktionen::GrowthGuesses.
    std::vector<QButtonGroup*> choices_;
    // "Messen" pressed: the measurement's end compares the guesses.
    bool guessed_ = false;
    std::vector<funktionen::GrowthSeries> series_;
    // Counts the measurements, so that a point queued by an earlier one is not shown in a later.
    int measurement_ = 0;
    bool measuring_ = false;
    bool placed_ = false;
    // Where the last measurement was cancelled; the main window's latest computation.
    std::optional<std::int64_t> stoppedAt_;
    std::string current_;
};
