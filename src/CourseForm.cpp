#include "CourseForm.h"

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
    Panel2->hide();
    Label5->hide();
}

void TCourseForm::ShowCourse(const Computation& computation) {
    computation_ = computation;
    (computation.way == funktionen::Way::Recursive ? Panel2 : Panel1)->hide();
    Label5->hide();
    ShowColumn(computation.way, computation.outcome);
    Button1->setEnabled(computation.exercise->HasTwins());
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
    (computation.way == funktionen::Way::Recursive ? ListBox1 : ListBox2)->setFocus();
}

// The lines are formatted here, on the main thread: a course has some 50 lines at most,
// whatever its depth.
void TCourseForm::ShowColumn(funktionen::Way way, const Outcome& outcome) {
    const bool recursive = way == funktionen::Way::Recursive;
    QListWidget* list = recursive ? ListBox1 : ListBox2;
    list->clear();
    const funktionen::CourseSteps steps =
        computation_.exercise->Of(way).course(outcome.effort.course, platform::DecimalSeparator());
    for (const std::string& line : steps.lines)
        list->addItem(QString::fromStdString(line));
    list->setCurrentRow(0);
    (recursive ? Label3 : Label4)->SetCaption("Ergebnis: " + outcome.abridged);
    (recursive ? Panel1 : Panel2)->show();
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
    column(Panel1, Label1, ListBox1, Label3);
    column(Panel2, Label2, ListBox2, Label4);
    if (!Label5->isHidden())
        shown << Label5->Caption();
    return shown;
}

// "Vergleichen": the other way, with the inputs of the last computation. What it raises ends
// the handler before anything here changes.
void TCourseForm::Button1Click([[maybe_unused]] QObject* Sender) {
    if (computation_.exercise == nullptr || !computation_.exercise->HasTwins())
        return;
    const funktionen::Way other = computation_.way == funktionen::Way::Recursive
                                      ? funktionen::Way::Iterative
                                      : funktionen::Way::Recursive;
    const Outcome twin = ComputeOutcome(*computation_.exercise, other, computation_.inputs);
    ShowColumn(other, twin);
    Label5->SetCaption(twin.result == computation_.outcome.result ? "Ergebnisse gleich"
                                                                  : "Ergebnisse verschieden");
    Label5->show();
}

// "Kopieren": one line of plain text per line shown, the columns one after the other.
void TCourseForm::Button2Click([[maybe_unused]] QObject* Sender) {
    QGuiApplication::clipboard()->setText(ShownLines().join('\n') + '\n');
}

// "Schließen".
void TCourseForm::Button3Click([[maybe_unused]] QObject* Sender) {
    close();
}

void TCourseForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    platform::TForm::keyPressEvent(event);
}
