#include "CourseForm.h"

#include "platform/core/CourseLines.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TEdit.h"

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
    ClearColumn(false);
    Verdict->hide();
}

void TCourseForm::ShowCourse(const Computation& computation) {
    computation_ = computation;
    ClearColumn(!computation.recursive);
    Verdict->SetCaption("");
    Verdict->hide();
    CopyConfirmation->hide();
    ShowColumn(computation.recursive, computation.outcome);
    CompareButton->setEnabled(static_cast<bool>(computation.rerun));
}

void TCourseForm::Open(const Computation& computation, const QWidget& owner) {
    ShowCourse(computation);
    if (!placed_) {
        placed_ = true;
        PlaceBeside(owner);
    }
    show();
    raise();
    activateWindow();
    QListWidget* list = computation.recursive ? RecursiveList : IterativeList;
    list->setFocus();
    if (list->currentRow() < 0)
        list->setCurrentRow(0);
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
void TCourseForm::ShowColumn(bool recursive, const Outcome& outcome) {
    QListWidget* list = recursive ? RecursiveList : IterativeList;
    list->clear();
    const std::vector<std::string> lines =
        platform::CourseLines(outcome.effort.course, platform::DecimalSeparator());
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
    if (list->hasFocus())
        list->setCurrentRow(0);
    QLineEdit* result = recursive ? RecursiveResult : IterativeResult;
    result->setText(QString::fromStdString(outcome.shown));
    result->setCursorPosition(0);
    (recursive ? RecursivePanel : IterativePanel)->show();
}

// Hidden and empty, so that a screen reader finds nothing of an earlier course there.
void TCourseForm::ClearColumn(bool recursive) {
    (recursive ? RecursivePanel : IterativePanel)->hide();
    (recursive ? RecursiveList : IterativeList)->clear();
    (recursive ? RecursiveResult : IterativeResult)->clear();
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
    if (!Verdict->isHidden())
        shown << Verdict->Caption();
    return shown;
}

// "Vergleichen": the other way, with the inputs of the last computation. What it raises ends
// the handler before anything here changes. The focus stays on the button; a screen reader
// hears the verdict and both results.
void TCourseForm::CompareClick([[maybe_unused]] QObject* Sender) {
    if (!computation_.rerun)
        return;
    const bool other = !computation_.recursive;
    const Outcome twin = computation_.rerun(other);
    ShowColumn(other, twin);
    const std::string verdict =
        twin.result == computation_.outcome.result ? "Ergebnisse gleich" : "Ergebnisse verschieden";
    Verdict->SetCaption(verdict);
    Verdict->show();
    CopyConfirmation->hide();
    const Outcome& recursive = other ? twin : computation_.outcome;
    const Outcome& iterative = other ? computation_.outcome : twin;
    platform::Announce(*this,
                       verdict + ": Rekursiv " + recursive.shown + ", Iterativ " + iterative.shown);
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
