#include "windows/CourseForm.h"

#include "funktionen/Worksheet.h"

#include "pictures/PictureExport.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/Zoom.h"
#include "windows/PredictionPanel.h"

#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScreen>

#include <vector>

namespace {

constexpr const char* Copied = "In die Zwischenablage kopiert";

funktionen::Way OtherWay(funktionen::Way way) {
    return way == funktionen::Way::Recursive ? funktionen::Way::Iterative
                                             : funktionen::Way::Recursive;
}

} // namespace

TCourseForm::TCourseForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    SetKeptWhole(true);
    platform::Zoom::Attach(*this);
    // Closing the main window quits, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Its room is kept, so that the window needs no more width once it shows.
    QSizePolicy confirmation = CopyConfirmation->sizePolicy();
    confirmation.setRetainSizeWhenHidden(true);
    CopyConfirmation->setSizePolicy(confirmation);
    CopyConfirmation->SetCaption(Copied);
    CopyConfirmation->hide();
    columns_ = {new CourseColumn({*RecursivePanel, *RecursiveHeading, *RecursiveList,
                                  *RecursiveResultCaption, *RecursiveResult}),
                new CourseColumn({*IterativePanel, *IterativeHeading, *IterativeList,
                                  *IterativeResultCaption, *IterativeResult})};
    for (const funktionen::Way way : {funktionen::Way::Recursive, funktionen::Way::Iterative})
        connect(&Column(way), &CourseColumn::EventChanged, this,
                [this, way](std::size_t event) { Stepped(way, event); });
    connect(PaceCheck, &QCheckBox::toggled, this, [this] {
        ShowPace();
        FollowPartner();
    });
    connect(FitCheck, &QCheckBox::toggled, this, &TCourseForm::ChooseFitting);
    connect(FitCheck, &QCheckBox::clicked, this, [this] { fitChosen_ = true; });
    ClearColumn(funktionen::Way::Iterative);
    Verdict->hide();
    PaceCheck->hide();
    PaceLine->hide();
}

CourseColumn& TCourseForm::Column(funktionen::Way way) const {
    return *columns_[way == funktionen::Way::Recursive ? 0 : 1];
}

CourseColumn& TCourseForm::Other(funktionen::Way way) const {
    return Column(OtherWay(way));
}

void TCourseForm::ShowCourse(const ExerciseRun& run) {
    run_ = run;
    ClearColumn(OtherWay(run.way));
    Verdict->SetCaption("");
    Verdict->hide();
    CopyConfirmation->hide();
    ShowColumn(run.way, run.outcome);
    CompareButton->setEnabled(run.exercise->HasTwins());
    ShowPace();
    if (worksheetDialog_ != nullptr && worksheetDialog_->isVisible())
        worksheetDialog_->SetSource(WorksheetSource());
    if (isVisible())
        FitByDefault();
}

void TCourseForm::GrowToContent() {
    if (screen() == nullptr)
        return;
    const QSize wanted = Wanted();
    const QSize room = screen()->availableGeometry().size().shrunkBy(platform::FrameMargins(*this));
    resize(size().expandedTo(wanted).boundedTo(room));
    FitByDefault();
}

// A picture's new size reaches the window's layout through a layout request at each level
// between them; they are all handled first.
QSize TCourseForm::Wanted() {
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    layout()->activate();
    return sizeHint();
}

void TCourseForm::FitByDefault() {
    if (fitChosen_)
        return;
    const QSize wanted = Wanted();
    FitCheck->setChecked(width() < wanted.width() || height() < wanted.height());
}

void TCourseForm::ChooseFitting(bool fitting) {
    for (CourseColumn* column : columns_)
        column->SetFitting(fitting);
}

void TCourseForm::Computed(const ExerciseRun& run) {
    if (isVisible())
        ShowCourse(run);
    if (growthForm_ != nullptr && run.exercise != nullptr)
        growthForm_->Computed(
            funktionen::ComputationText(*run.exercise, run.inputs, platform::DecimalSeparator()));
}

void TCourseForm::Open(const ExerciseRun& run, const QWidget& owner) {
    ShowCourse(run);
    const bool first = !placed_;
    if (first) {
        placed_ = true;
        resize(Wanted());
        platform::PlaceBesideOwner(*this, owner);
    }
    show();
    // Placed again around the frame the platform gave it, where it gave one at once.
    if (first)
        platform::PlaceBesideOwner(*this, owner);
    // A hidden window's layout does not hear of its pictures' new sizes.
    FitByDefault();
    raise();
    activateWindow();
    // Taking the focus, the list selects the line of its event.
    Column(run.way).List()->setFocus();
}

// The lines are formatted here, on the main thread: a course has some 50 lines at most,
// whatever its depth. A list without the focus gets no current line: a screen reader would take
// its selection for the focus moving there.
void TCourseForm::ShowColumn(funktionen::Way way, const Outcome& outcome) {
    funktionen::CourseSteps steps =
        run_.exercise->Of(way).course(outcome.effort.record, platform::DecimalSeparator());
    CourseColumn& column = Column(way);
    column.Show(steps, QString::fromStdString(outcome.abridged));
    column.SetShown(true);
}

// Hidden and empty, so that a screen reader finds nothing of an earlier course there.
void TCourseForm::ClearColumn(funktionen::Way way) {
    CourseColumn& column = Column(way);
    column.SetShown(false);
    column.Show({}, QString());
}

// With both columns shown: the events that go together, and which way the loop keeps pace with.
void TCourseForm::ShowPace() {
    CourseColumn& recursive = Column(funktionen::Way::Recursive);
    CourseColumn& iterative = Column(funktionen::Way::Iterative);
    const bool both = recursive.IsShown() && iterative.IsShown();
    PaceCheck->setVisible(both);
    pace_ = both ? funktionen::PaceOf(recursive.Steps(), iterative.Steps()) : funktionen::Pace{};
    PaceLine->SetCaption(pace_.line);
    PaceLine->setVisible(both && !pace_.line.empty());
    recursive.MarkLine(std::nullopt);
    iterative.MarkLine(std::nullopt);
}

void TCourseForm::Stepped(funktionen::Way way, std::size_t event) {
    if (PaceCheck->isHidden() || !PaceCheck->isChecked())
        return;
    const auto& partners = way == funktionen::Way::Recursive ? pace_.loopOf : pace_.recursionOf;
    CourseColumn& column = Column(way);
    CourseColumn& other = Other(way);
    const std::optional<std::size_t> partner =
        event < partners.size() ? partners[event] : std::nullopt;
    if (!partner) {
        column.MarkLine(std::nullopt);
        other.MarkLine(std::nullopt);
        PaceLine->SetCaption(pace_.line + (pace_.line.empty() ? "" : ". ") +
                             "Zu diesem Schritt hat die andere Spalte keinen.");
        return;
    }
    PaceLine->SetCaption(pace_.line);
    other.SetEvent(*partner);
    column.MarkLine(column.Steps().events[event].line);
    other.MarkLine(other.Steps().events[*partner].line);
}

// The column with the focus leads, else the one of the computation the window was opened for.
void TCourseForm::FollowPartner() {
    const funktionen::Way other = OtherWay(run_.way);
    const funktionen::Way leading =
        Column(other).IsShown() && Column(other).HasFocus() ? other : run_.way;
    Stepped(leading, Column(leading).Event());
}

std::vector<const QWidget*> TCourseForm::Pictures() const {
    std::vector<const QWidget*> pictures;
    for (const CourseColumn* column : columns_)
        if (column->IsShown())
            for (const QWidget* picture : column->Pictures())
                pictures.push_back(picture);
    return pictures;
}

// "Wachstum …": how the last computation's exercise grows, up to its size; guessed first while
// "Vorhersagen" is on in the column of its way.
void TCourseForm::GrowthClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr)
        return;
    TGrowthForm::Request request =
        funktionen::PlanGrowth(*run_.exercise, run_.inputs, platform::DecimalSeparator());
    if (growthForm_ == nullptr)
        platform::Application->CreateForm(growthForm_);
    if (Column(run_.way).Prediction().IsOn())
        growthForm_->GuessFirst(std::move(request), funktionen::GrowthQuestions(*run_.exercise),
                                *this);
    else
        growthForm_->Measure(std::move(request), *this);
}

TWorksheetDialog::Source TCourseForm::WorksheetSource() const {
    TWorksheetDialog::Source source;
    source.exercise = run_.exercise;
    source.inputs = run_.inputs;
    if (Column(funktionen::Way::Recursive).IsShown())
        source.recursive = Column(funktionen::Way::Recursive).Steps();
    if (Column(funktionen::Way::Iterative).IsShown())
        source.iterative = Column(funktionen::Way::Iterative).Steps();
    return source;
}

// "Arbeitsblatt …": the worksheet's dialog, for the columns shown.
void TCourseForm::WorksheetClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr)
        return;
    if (worksheetDialog_ == nullptr)
        platform::Application->CreateForm(worksheetDialog_);
    worksheetDialog_->Open(WorksheetSource(), *this);
}

// "Bild kopieren": the pictures of the columns shown, one below the other.
// The exercise and its inputs, then each column shown with the step it shows: "Rekursiv –
// Schritt 14 von 22: Ebene 9 liefert 1102,5 an Ebene 8; 9 Ebenen auf dem Stapel".
pictures::PictureContext TCourseForm::PicturesContext() const {
    pictures::PictureContext context;
    context.print = PrintCheck->isChecked();
    if (run_.exercise == nullptr)
        return context;
    const QString exercise = QString::fromUtf8(run_.exercise->name);
    context.heading << exercise + ": " +
                           QString::fromStdString(funktionen::InputsLine(
                               *run_.exercise, run_.inputs, platform::DecimalSeparator()));
    QStringList ways;
    for (const funktionen::Way way : {funktionen::Way::Recursive, funktionen::Way::Iterative}) {
        const CourseColumn& column = Column(way);
        if (!column.IsShown())
            continue;
        const QString name = way == funktionen::Way::Recursive ? "Rekursiv" : "Iterativ";
        ways << name;
        const auto& events = column.Steps().events;
        if (column.Event() < events.size())
            context.heading << name + " – " +
                                   QString::fromStdString(events[column.Event()].description);
    }
    context.title = "Ablauf " + exercise + ", " + ways.join(" und ");
    return context;
}

void TCourseForm::CopyPictureClick([[maybe_unused]] QObject* Sender) {
    pictures::CopyImage(Pictures(), PicturesContext());
    CopyConfirmation->show();
    platform::Announce(*this, Copied);
}

// "Bild speichern …": the same as PNG or SVG, where the user chooses.
void TCourseForm::SavePictureClick([[maybe_unused]] QObject* Sender) {
    pictures::SaveImage(this, Pictures(), QStringLiteral("Ablauf.png"), PicturesContext());
}

QStringList TCourseForm::ShownLines() const {
    QStringList shown;
    for (const CourseColumn* column : columns_)
        if (column->IsShown())
            shown << column->ShownLines();
    if (!PaceLine->isHidden())
        shown << PaceLine->Caption();
    if (!Verdict->isHidden())
        shown << Verdict->Caption();
    return shown;
}

// "Neue Aufgabe": the course opens at its first event, the focus in its list, where the keys
// step. What the click raises reaches the error display; the course shown stays then.
void TCourseForm::NewTaskClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr || !askTask_)
        return;
    const funktionen::Exercise& exercise = *run_.exercise;
    askTask_(exercise, exercise.newTask(QRandomGenerator::global()->generate64(),
                                        platform::DecimalSeparator()));
    CourseColumn& column = Column(run_.way);
    column.Prediction().SetOn(true);
    column.List()->setFocus();
}

// "Vergleichen": the other way, with the inputs of the last computation. What it raises ends
// the handler before anything here changes. The focus stays on the button; a screen reader
// hears the verdict and both results.
void TCourseForm::CompareClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr || !run_.exercise->HasTwins())
        return;
    const funktionen::Way other = OtherWay(run_.way);
    const Outcome twin = ComputeOutcome(*run_.exercise, other, run_.inputs);
    ShowColumn(other, twin);
    ShowPace();
    if (worksheetDialog_ != nullptr && worksheetDialog_->isVisible())
        worksheetDialog_->SetSource(WorksheetSource());
    GrowToContent();
    FollowPartner();
    const std::string verdict =
        twin.result == run_.outcome.result ? "Ergebnisse gleich" : "Ergebnisse verschieden";
    Verdict->SetCaption(verdict);
    Verdict->show();
    CopyConfirmation->hide();
    const bool recursiveTwin = other == funktionen::Way::Recursive;
    const Outcome& recursive = recursiveTwin ? twin : run_.outcome;
    const Outcome& iterative = recursiveTwin ? run_.outcome : twin;
    platform::Announce(*this, verdict + ": Rekursiv " + recursive.abridged + ", Iterativ " +
                                  iterative.abridged);
}

// "Kopieren": one line of plain text per line shown, the columns one after the other.
void TCourseForm::CopyClick([[maybe_unused]] QObject* Sender) {
    QGuiApplication::clipboard()->setText(ShownLines().join('\n') + '\n');
    CopyConfirmation->show();
    platform::Announce(*this, Copied);
}

// "Schließen".
void TCourseForm::CloseClick([[maybe_unused]] QObject* Sender) {
    close();
}

void TCourseForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    platform::TForm::keyPressEvent(event);
}
