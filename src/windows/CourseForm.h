#pragma once

#include "funktionen/Pace.h"
#include "pictures/PictureExport.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"
#include "ui_CourseForm.h"
#include "windows/CourseColumn.h"
#include "windows/GrowthForm.h"
#include "windows/Outcome.h"
#include "windows/WorksheetDialog.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class QKeyEvent;

// The "Ablauf" window: the course of the last computation in the column of its way, "Rekursiv"
// or "Iterativ", with its result, and beside its lines the pictures of one event at a time
// (CourseColumn), which the user steps through. "Vergleichen" computes the other way with the
// same inputs, on the platform's computation thread as a click does, fills the other column and
// tells a screen reader both results and the verdict; with "Gleichlauf" a step in one column
// takes the other to the event that holds the same values, and a line says which way of the
// recursion the loop keeps pace with. "Kopieren" puts what the window shows on the clipboard
// and says so; "Bild kopieren" and "Bild speichern …" give the columns' pictures under a heading
// of the exercise, its inputs and each column's step, in the print style where "Für den Druck
// (hell)" is checked; "Wachstum …"
// measures how the exercise's cost grows; "Arbeitsblatt …" makes a worksheet of the columns
// shown. "Neue Aufgabe" fills the main window's fields with fresh
// inputs for the same exercise (funktionen::Exercise::newTask, a random seed), computes it as its
// button does, question included, and shows the course at its first event with "Vorhersagen" on.
// Each column is a panel of its own; a hidden one holds nothing. The window blocks no other, lies
// whole within its screen, frame included, and first opens beside its owner. Its layout is
// CourseForm.ui; the application binds its buttons' handlers, so an error of "Vergleichen" reaches
// the error display and the window keeps what it showed.
class TCourseForm : public platform::TForm, public Ui::TCourseForm {
    Q_OBJECT

public:
    explicit TCourseForm(QWidget* parent = nullptr);

    // Shows the computation's course in its way's column alone, in place of what was shown.
    void ShowCourse(const ExerciseRun& run);
    // The main window has computed `run`: shown where the window is open, and the "Wachstum"
    // window told, which says whether its series still belongs to the computation.
    void Computed(const ExerciseRun& run);
    // The same as ShowCourse, then the window shown and active. The first time it goes beside
    // `owner`, on the side with room, narrowed if need be; where the screen has no room beside it,
    // clear of the owner's fields if it can be.
    void Open(const ExerciseRun& run, const QWidget& owner);
    // Every text the window shows, in reading order: a column's heading, its lines and its
    // result, then the other column's, then the Gleichlauf line and the verdict.
    QStringList ShownLines() const;
    // How "Neue Aufgabe" runs the exercise: `ask` puts the texts into the exercise's fields, one
    // for each it reads, and clicks its button, as the owner's form does.
    using TaskAsker =
        std::function<void(const funktionen::Exercise& exercise, const std::vector<std::string>&)>;
    void SetTaskAsker(TaskAsker ask) { askTask_ = std::move(ask); }

    Q_INVOKABLE void GrowthClick(QObject* Sender);
    Q_INVOKABLE void CopyPictureClick(QObject* Sender);
    Q_INVOKABLE void SavePictureClick(QObject* Sender);
    Q_INVOKABLE void NewTaskClick(QObject* Sender);
    Q_INVOKABLE void WorksheetClick(QObject* Sender);
    Q_INVOKABLE void CompareClick(QObject* Sender);
    Q_INVOKABLE void CopyClick(QObject* Sender);
    Q_INVOKABLE void CloseClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The column of `way`, and the other one.
    CourseColumn& Column(funktionen::Way way) const;
    CourseColumn& Other(funktionen::Way way) const;
    void ShowColumn(funktionen::Way way, const Outcome& outcome);
    void ClearColumn(funktionen::Way way);
    // The column stepped to `event`; with Gleichlauf the other follows.
    void Stepped(funktionen::Way way, std::size_t event);
    void ShowPace();
    // With Gleichlauf, the other column goes to the partner of the leading one's event at once.
    void FollowPartner();
    std::vector<const QWidget*> Pictures() const;
    TWorksheetDialog::Source WorksheetSource() const;
    pictures::PictureContext PicturesContext() const;
    // The window as large as what it shows wants, within its screen's available area, over its
    // owner if need be; where it is smaller, "Einpassen" is ticked, unless the user chose.
    void GrowToContent();
    // The size the window's layout wants for what it shows now.
    QSize Wanted();
    // "Einpassen" ticked where the window is smaller than what it shows wants, unless the user
    // chose.
    void FitByDefault();
    void ChooseFitting(bool fitting);

    ExerciseRun run_;
    TaskAsker askTask_;
    // Rekursiv, then Iterativ, as they are laid out.
    std::array<CourseColumn*, 2> columns_{};
    funktionen::Pace pace_;
    // Created when first asked for; the application owns it.
    TGrowthForm* growthForm_ = nullptr;
    TWorksheetDialog* worksheetDialog_ = nullptr;
    bool placed_ = false;
    bool fitChosen_ = false;
};
