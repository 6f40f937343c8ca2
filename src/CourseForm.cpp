#include "CourseForm.h"

#include "platform/core/CourseLines.h"
#include "platform/qt/DecimalSeparator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>

#include <vector>

TCourseForm::TCourseForm(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    // Closing the main window quits, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    IterativePanel->hide();
    Verdict->hide();
}

void TCourseForm::ShowCourse(const Computation& computation) {
    computation_ = computation;
    (computation.recursive ? IterativePanel : RecursivePanel)->hide();
    Verdict->hide();
    ShowColumn(computation.recursive, computation.outcome);
    CompareButton->setEnabled(static_cast<bool>(computation.rerun));
}

void TCourseForm::Open(const Computation& computation, const QWidget& owner) {
    ShowCourse(computation);
    if (!placed_) {
        placed_ = true;
        const QRect beside(owner.frameGeometry().topRight() + QPoint(1, 0), frameGeometry().size());
        const QScreen* screen = owner.screen();
        move(screen != nullptr ? platform::PlaceWithin(beside, screen->availableGeometry())
                               : beside.topLeft());
    }
    show();
    raise();
    activateWindow();
    (computation.recursive ? RecursiveList : IterativeList)->setFocus();
}

// The lines are formatted here, on the main thread: a course has some 50 lines at most,
// whatever its depth.
void TCourseForm::ShowColumn(bool recursive, const Outcome& outcome) {
    QListWidget* list = recursive ? RecursiveList : IterativeList;
    list->clear();
    const std::vector<std::string> lines =
        platform::CourseLines(outcome.effort.course, platform::DecimalSeparator());
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
    list->setCurrentRow(0);
    (recursive ? RecursiveResult : IterativeResult)->SetCaption("Ergebnis: " + outcome.shown);
    (recursive ? RecursivePanel : IterativePanel)->show();
}

QStringList TCourseForm::ShownLines() const {
    QStringList shown;
    const auto column = [&shown](const QWidget* panel, const platform::TLabel* heading,
                                 const QListWidget* list, const platform::TLabel* result) {
        if (panel->isHidden())
            return;
        shown << heading->Caption();
        for (int row = 0; row < list->count(); ++row)
            shown << list->item(row)->text();
        shown << result->Caption();
    };
    column(RecursivePanel, RecursiveHeading, RecursiveList, RecursiveResult);
    column(IterativePanel, IterativeHeading, IterativeList, IterativeResult);
    if (!Verdict->isHidden())
        shown << Verdict->Caption();
    return shown;
}

// "Vergleichen": the other way, with the inputs of the last computation. What it raises ends
// the handler before anything here changes.
void TCourseForm::CompareClick([[maybe_unused]] QObject* Sender) {
    if (!computation_.rerun)
        return;
    const bool other = !computation_.recursive;
    const Outcome twin = computation_.rerun(other);
    ShowColumn(other, twin);
    Verdict->SetCaption(twin.result == computation_.outcome.result ? "Ergebnisse gleich"
                                                                   : "Ergebnisse verschieden");
    Verdict->show();
}

// "Kopieren": one line of plain text per line shown, the columns one after the other.
void TCourseForm::CopyClick([[maybe_unused]] QObject* Sender) {
    QGuiApplication::clipboard()->setText(ShownLines().join('\n') + '\n');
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
