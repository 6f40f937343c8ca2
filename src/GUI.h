#pragma once

#include "funktionen/Exercise.h"
#include "platform/core/Text.h"
#include "platform/core/Types.h"
#include "platform/qt/TButton.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TForm.h"
#include "platform/qt/TLabel.h"
#include "windows/CourseForm.h"
#include "windows/Outcome.h"
// Before the global Form1 below, so that setupUi's parameter of that name shadows nothing.
#include "ui_GUI.h"

#include <string>
#include <vector>

// The exercise window. Its layout is the form description GUI.ui; the application binds
// each button's OnClick there to the handler of that name below. A handler computes its
// button's exercise (funktionen/Exercises.h): it reads and converts the fields the exercise
// reads into the module's variables through the platform layer, asks whether to compute
// recursively where the exercise has twins, runs one routine on the platform's computation
// thread and writes the result into Edit4 and what it cost into Label6. Any error ends the handler
// at once and reaches the application's error display; Edit4 and Label6 then keep their text. Each
// computation that ends with a result is kept, with the way to compute it the other way, for the
// "Ablauf" window, which Button5 opens. The controls, Edit1 to Button5 and Label6, are members of
// the form uic generates from GUI.ui.
class TForm1 : public platform::TForm, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    Q_INVOKABLE void Button1Click(QObject* Sender);
    Q_INVOKABLE void Button2Click(QObject* Sender);
    Q_INVOKABLE void Button3Click(QObject* Sender);
    Q_INVOKABLE void Button4Click(QObject* Sender);
    Q_INVOKABLE void Button5Click(QObject* Sender);

private:
    void Click(const QObject& button);
    // "Neue Aufgabe" of the "Ablauf" window: the texts into the exercise's fields, then its click.
    void NewTask(const funktionen::Exercise& exercise, const std::vector<std::string>& texts);
    platform::TEdit& Field(char field) const;
    funktionen::Inputs Read(const funktionen::Exercise& exercise);
    void ShowResult(ExerciseRun run);

    ExerciseRun last_;
    // Created when first opened; the application owns it.
    TCourseForm* courseForm_ = nullptr;
};

extern TForm1* Form1;

// The handlers' converted inputs; each handler writes the ones it uses before it reads them.
extern platform::Real Real1;
extern platform::Real Real2;
extern platform::Integer Int1;
extern platform::Integer Int2;
extern platform::Text Text1;
