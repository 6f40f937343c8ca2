#include "windows/CourseForm.h"

#include "pictures/PictureExport.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/TEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMargins>
#include <QScopedValueRollback>
#include <QScreen>

#include <vector>

namespace {

constexpr const char* Copied = "In die Zwischenablage kopiert";

// The frame a window manager puts around `window`, as far as it is known.
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

// Where the owner's fields lie on the screen, results included: what should stay in sight.
QRect FieldsOf(const QWidget& owner) {
    QRect fields;
    for (const platform::TEdit* field : owner.findChildren<platform::TEdit*>())
        fields |= QRect(field->mapToGlobal(QPoint(0, 0)), field->size());
    return fields;
}

} // namespace

TCourseForm::TCourseForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    // Closing the main window quits, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Its room is kept, so that the window needs no more width once it shows.
    QSizePolicy confirmation = CopyConfirmation->sizePolicy();
    confirmation.setRetainSizeWhenHidden(true);
    CopyConfirmation->setSizePolicy(confirmation);
    CopyConfirmation->SetCaption(Copied);
    CopyConfirmation->hide();
    recursiveColumn_ = AddColumn(*RecursivePanel, *RecursiveList, "Rekursiv");
    iterativeColumn_ = AddColumn(*IterativePanel, *IterativeList, "Iterativ");
    connect(recursiveColumn_, &CourseColumn::EventChanged, this,
            [this](std::size_t event) { Stepped(funktionen::Way::Recursive, event); });
    connect(iterativeColumn_, &CourseColumn::EventChanged, this,
            [this](std::size_t event) { Stepped(funktionen::Way::Iterative, event); });
    connect(PaceCheck, &QCheckBox::toggled, this, [this] { ShowPace(); });
    ClearColumn(false);
    Verdict->hide();
    PaceCheck->hide();
    PaceLine->hide();
}

// The column's stepping and pictures beside its list.
CourseColumn* TCourseForm::AddColumn(QWidget& panel, QListWidget& list, const QString& heading) {
    auto* body = new QWidget(&panel);
    auto* column = new CourseColumn(list, heading, panel, body);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(0, 0, 0, 0);
    auto* layout = static_cast<QBoxLayout*>(panel.layout());
    const int at = layout->indexOf(&list);
    delete layout->replaceWidget(&list, body);
    row->addWidget(&list, 2);
    row->addWidget(column, 3);
    layout->insertWidget(at + 1, column->Stepping());
    QWidget::setTabOrder(&list, column);
    return column;
}

void TCourseForm::ShowCourse(const ExerciseRun& run) {
    run_ = run;
    const bool recursive = run.way == funktionen::Way::Recursive;
    ClearColumn(!recursive);
    Verdict->SetCaption("");
    Verdict->hide();
    CopyConfirmation->hide();
    ShowColumn(run.way, run.outcome);
    CompareButton->setEnabled(run.exercise->HasTwins());
    ShowPace();
}

void TCourseForm::Open(const ExerciseRun& run, const QWidget& owner) {
    ShowCourse(run);
    if (!placed_) {
        placed_ = true;
        PlaceBeside(owner);
    }
    show();
    raise();
    activateWindow();
    // Taking the focus, the list selects the line of its event.
    (run.way == funktionen::Way::Recursive ? RecursiveList : IterativeList)->setFocus();
}

// Before the window is first shown its frame is unknown: it is taken to be the owner's, which
// the same window manager made.
void TCourseForm::PlaceBeside(const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (screen == nullptr)
        return;
    const QMargins frame = FrameMargins(owner);
    const QRect placed =
        platform::PlaceBeside(owner.frameGeometry(), FieldsOf(owner), size().grownBy(frame),
                              minimumSizeHint().grownBy(frame), screen->availableGeometry());
    move(placed.topLeft());
    resize(placed.size().shrunkBy(frame));
}

// A window that has grown, or been framed, beyond its screen's available area is moved back
// within it, and made no larger than the area.
void TCourseForm::KeepWhole() {
    if (keepingWhole_ || !isVisible() || screen() == nullptr)
        return;
    const QRect area = screen()->availableGeometry();
    const QRect frame = frameGeometry();
    if (area.contains(frame))
        return;
    const QScopedValueRollback keeping(keepingWhole_, true);
    const QSize size = frame.size().boundedTo(area.size());
    const QMargins margins = FrameMargins(*this);
    move(platform::PlaceWithin(QRect(frame.topLeft(), size), area));
    resize(size.shrunkBy(margins));
}

bool TCourseForm::event(QEvent* event) {
    const bool handled = platform::TForm::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        KeepWhole();
        break;
    default:
        break;
    }
    return handled;
}

// The lines are formatted here, on the main thread: a course has some 50 lines at most,
// whatever its depth. A list without the focus gets no current line: a screen reader would take
// its selection for the focus moving there.
void TCourseForm::ShowColumn(funktionen::Way way, const Outcome& outcome) {
    const bool recursive = way == funktionen::Way::Recursive;
    funktionen::CourseSteps& steps = recursive ? recursiveSteps_ : iterativeSteps_;
    steps = run_.exercise->Of(way).course(outcome.effort.record, platform::DecimalSeparator());
    steps.program.assign(run_.exercise->Of(way).program.begin(),
                         run_.exercise->Of(way).program.end());
    (recursive ? recursiveColumn_ : iterativeColumn_)
        ->Show(steps, QString::fromStdString(outcome.abridged));
    QLineEdit* result = recursive ? RecursiveResult : IterativeResult;
    result->setText(QString::fromStdString(outcome.abridged));
    result->setCursorPosition(0);
    (recursive ? RecursivePanel : IterativePanel)->show();
}

// Hidden and empty, so that a screen reader finds nothing of an earlier course there.
void TCourseForm::ClearColumn(bool recursive) {
    (recursive ? RecursivePanel : IterativePanel)->hide();
    (recursive ? recursiveColumn_ : iterativeColumn_)->Show({}, QString());
    funktionen::CourseSteps& steps = recursive ? recursiveSteps_ : iterativeSteps_;
    steps = funktionen::CourseSteps();
    (recursive ? RecursiveResult : IterativeResult)->clear();
}

// With both columns shown: the events that go together, and which way the loop keeps pace with.
void TCourseForm::ShowPace() {
    const bool both = !RecursivePanel->isHidden() && !IterativePanel->isHidden();
    PaceCheck->setVisible(both);
    pace_ = both ? funktionen::PaceOf(recursiveSteps_, iterativeSteps_) : funktionen::Pace{};
    PaceLine->SetCaption(pace_.line);
    PaceLine->setVisible(both && !pace_.line.empty());
    recursiveColumn_->MarkLine(std::nullopt);
    iterativeColumn_->MarkLine(std::nullopt);
}

void TCourseForm::Stepped(funktionen::Way way, std::size_t event) {
    if (PaceCheck->isHidden() || !PaceCheck->isChecked())
        return;
    const bool recursive = way == funktionen::Way::Recursive;
    const auto& partners = recursive ? pace_.loopOf : pace_.recursionOf;
    CourseColumn* column = recursive ? recursiveColumn_ : iterativeColumn_;
    CourseColumn* other = recursive ? iterativeColumn_ : recursiveColumn_;
    const funktionen::CourseSteps& steps = recursive ? recursiveSteps_ : iterativeSteps_;
    const funktionen::CourseSteps& otherSteps = recursive ? iterativeSteps_ : recursiveSteps_;
    const std::optional<std::size_t> partner =
        event < partners.size() ? partners[event] : std::nullopt;
    if (!partner) {
        column->MarkLine(std::nullopt);
        other->MarkLine(std::nullopt);
        PaceLine->SetCaption(pace_.line + (pace_.line.empty() ? "" : ". ") +
                             "Zu diesem Schritt hat die andere Spalte keinen.");
        return;
    }
    PaceLine->SetCaption(pace_.line);
    other->SetEvent(*partner);
    column->MarkLine(steps.events[event].line);
    other->MarkLine(otherSteps.events[*partner].line);
}

std::vector<const QWidget*> TCourseForm::Pictures() const {
    std::vector<const QWidget*> pictures;
    for (const CourseColumn* column : {recursiveColumn_, iterativeColumn_})
        if (!column->parentWidget()->parentWidget()->isHidden())
            for (const QWidget* picture : column->Pictures())
                pictures.push_back(picture);
    return pictures;
}

// "Wachstum …": how the last computation's exercise grows, up to its size.
void TCourseForm::GrowthClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr)
        return;
    TGrowthForm::Request request = funktionen::PlanGrowth(*run_.exercise, run_.inputs);
    if (growthForm_ == nullptr)
        platform::Application->CreateForm(growthForm_);
    growthForm_->Measure(std::move(request), *this);
}

// "Bild kopieren": the pictures of the columns shown, one below the other.
void TCourseForm::CopyPictureClick([[maybe_unused]] QObject* Sender) {
    pictures::CopyImage(Pictures());
    CopyConfirmation->show();
    platform::Announce(*this, Copied);
}

// "Bild speichern …": the same as PNG or SVG, where the user chooses.
void TCourseForm::SavePictureClick([[maybe_unused]] QObject* Sender) {
    pictures::SaveImage(this, Pictures(), QStringLiteral("Ablauf.png"));
}

QStringList TCourseForm::ShownLines() const {
    QStringList shown;
    const auto column = [&shown](const QWidget* panel, const platform::TLabel* heading,
                                 const QListWidget* list, const platform::TLabel* caption,
                                 const QLineEdit* result) {
        if (panel->isHidden())
            return;
        shown << heading->Caption();
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        shown << caption->Caption() + ' ' + result->text();
    };
    column(RecursivePanel, RecursiveHeading, RecursiveList, RecursiveResultCaption,
           RecursiveResult);
    column(IterativePanel, IterativeHeading, IterativeList, IterativeResultCaption,
           IterativeResult);
    if (!PaceLine->isHidden())
        shown << PaceLine->Caption();
    if (!Verdict->isHidden())
        shown << Verdict->Caption();
    return shown;
}

// "Vergleichen": the other way, with the inputs of the last computation. What it raises ends
// the handler before anything here changes. The focus stays on the button; a screen reader
// hears the verdict and both results.
void TCourseForm::CompareClick([[maybe_unused]] QObject* Sender) {
    if (run_.exercise == nullptr || !run_.exercise->HasTwins())
        return;
    const bool other = run_.way != funktionen::Way::Recursive;
    const Outcome twin = ComputeOutcome(
        *run_.exercise, other ? funktionen::Way::Recursive : funktionen::Way::Iterative,
        run_.inputs);
    ShowColumn(other ? funktionen::Way::Recursive : funktionen::Way::Iterative, twin);
    ShowPace();
    const std::string verdict =
        twin.result == run_.outcome.result ? "Ergebnisse gleich" : "Ergebnisse verschieden";
    Verdict->SetCaption(verdict);
    Verdict->show();
    CopyConfirmation->hide();
    const Outcome& recursive = other ? twin : run_.outcome;
    const Outcome& iterative = other ? run_.outcome : twin;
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
