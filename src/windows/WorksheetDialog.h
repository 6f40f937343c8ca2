#pragma once

#include "funktionen/CourseSteps.h"
#include "funktionen/Exercise.h"
#include "funktionen/Worksheet.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"
#include "ui_WorksheetDialog.h"

#include <QString>

#include <optional>

class QKeyEvent;

// "Arbeitsblatt": a worksheet of the course the "Ablauf" window shows, saved as PDF or printed.
// The user chooses the columns ("Rekursiv", "Iterativ", "Beide"; a column the window does not
// show cannot be chosen), the routine's form, "Lösung beilegen" and, for a deep course, how
// many of its first and last levels or steps the tables hold. It blocks no other window and
// opens centred over its owner. Its layout is WorksheetDialog.ui; the application binds its
// buttons' handlers, so an error reaches the error display.
class TWorksheetDialog : public platform::TForm, public Ui::TWorksheetDialog {
    Q_OBJECT

public:
    // What a worksheet is made of: the exercise, its inputs and the courses of the window's
    // columns, none where a column is empty.
    struct Source {
        const funktionen::Exercise* exercise = nullptr;
        funktionen::Inputs inputs;
        std::optional<funktionen::CourseSteps> recursive;
        std::optional<funktionen::CourseSteps> iterative;
    };

    explicit TWorksheetDialog(QWidget* parent = nullptr);

    // Takes the courses, keeping the choices the user made where they still apply.
    void SetSource(Source source);
    // The same, then shown centred over `owner` and active.
    void Open(Source source, const QWidget& owner);

    funktionen::WorksheetChoice Choice() const;
    // The worksheet of the choices.
    funktionen::Worksheet Sheet() const;

    // Writes the worksheet to `path` as PDF and says so in the status line. Throws
    // platform::Exception where it cannot be written, leaving no file.
    void SavePdf(const QString& path);

    Q_INVOKABLE void SavePdfClick(QObject* Sender);
    Q_INVOKABLE void PrintClick(QObject* Sender);
    Q_INVOKABLE void CloseClick(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Say(const std::string& line);

    Source source_;
};
