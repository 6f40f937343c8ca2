#include "GUI.h"

#include "funktionen/Exercises.h"
#include "platform/core/convert.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

using funktionen::Exercise;
using funktionen::Inputs;
using funktionen::Reading;
using funktionen::Way;
using platform::Application;

TForm1* Form1 = nullptr;

platform::Real Real1 = 0;
platform::Real Real2 = 0;
platform::Integer Int1 = 0;
platform::Integer Int2 = 0;
platform::Text Text1;

namespace {

// Asked only once every field has been converted; only Yes selects the recursive routine.
bool RecursiveWanted() {
    return Application->MessageBox("Rekursiv berechnen?", "Nachfrage",
                                   platform::MB_YESNO | platform::MB_DEFBUTTON1) == platform::IDYES;
}

} // namespace

// Each exercise's button says what it reads, as the table of exercises words it.
TForm1::TForm1(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    for (const Exercise* exercise : funktionen::Exercises()) {
        const auto name = QString::fromUtf8(exercise->button.data(),
                                            static_cast<qsizetype>(exercise->button.size()));
        if (auto* button = findChild<platform::TButton*>(name)) {
            const auto hint = QString::fromUtf8(exercise->hint.data(),
                                                static_cast<qsizetype>(exercise->hint.size()));
            button->setToolTip(hint);
            button->setAccessibleDescription(hint);
        }
    }
}

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
    Click(*Button1);
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) {
    Click(*Button2);
}

void TForm1::Button3Click([[maybe_unused]] QObject* Sender) {
    Click(*Button3);
}

void TForm1::Button4Click([[maybe_unused]] QObject* Sender) {
    Click(*Button4);
}

// "Ablauf": the course of the last computation, in a window of its own that blocks nothing.
void TForm1::Button5Click([[maybe_unused]] QObject* Sender) {
    if (courseForm_ == nullptr) {
        Application->CreateForm(courseForm_);
        courseForm_->SetTaskAsker(
            [this](const Exercise& exercise, const std::vector<std::string>& texts) {
                NewTask(exercise, texts);
            });
    }
    courseForm_->Open(last_, *this);
}

void TForm1::NewTask(const Exercise& exercise, const std::vector<std::string>& texts) {
    for (std::size_t read = 0; read < exercise.reads.size() && read < texts.size(); ++read)
        Field(exercise.reads[read].field).SetText(texts[read]);
    Click(*findChild<platform::TButton*>(
        QString::fromUtf8(exercise.button.data(), static_cast<qsizetype>(exercise.button.size()))));
}

// The exercise of the button clicked, the way the user chose.
void TForm1::Click(const QObject& button) {
    const Exercise& exercise = funktionen::ExerciseOf(button.objectName().toStdString());
    Inputs inputs = Read(exercise);
    const Way way = exercise.HasTwins() && !RecursiveWanted() ? Way::Iterative : Way::Recursive;
    Outcome outcome = ComputeOutcome(exercise, way, inputs);
    ShowResult({&exercise, std::move(inputs), way, std::move(outcome)});
}

platform::TEdit& TForm1::Field(char field) const {
    return field == 'A' ? *Edit1 : field == 'B' ? *Edit2 : *Edit3;
}

// Converts the fields the exercise reads, in its order, into the module's variables: integers
// into Int1 and Int2, reals into Real1 and Real2, a text into Text1; a module variable for each
// that Inputs holds, and the table of reads holds no more (FieldReads). A conversion error stops at
// its field. The routine gets copies: it runs on the computation thread, and the variables
// belong to this one, which may still dispatch messages while it waits.
Inputs TForm1::Read(const Exercise& exercise) {
    const std::array<platform::Integer*, std::tuple_size_v<decltype(Inputs::integers)>> integers{
        &Int1, &Int2};
    const std::array<platform::Real*, std::tuple_size_v<decltype(Inputs::reals)>> reals{&Real1,
                                                                                        &Real2};
    std::size_t integerCount = 0;
    std::size_t realCount = 0;
    Inputs inputs;
    for (const funktionen::FieldRead& read : exercise.reads) {
        const platform::TEdit& field = Field(read.field);
        switch (read.reading) {
        case Reading::AsInteger:
            *integers[integerCount] = platform::StrToInt(field.Text());
            inputs.integers[integerCount] = *integers[integerCount];
            ++integerCount;
            break;
        case Reading::AsReal:
            *reals[realCount] = platform::StrToFloat(field.Text(), platform::DecimalSeparator());
            inputs.reals[realCount] = *reals[realCount];
            ++realCount;
            break;
        case Reading::AsText:
            Text1 = platform::Text(field.Text());
            inputs.text = Text1;
            break;
        }
    }
    return inputs;
}

// The result into Edit4, its cost into Label6, both to a screen reader, the focus staying where
// it is; an open "Ablauf" window shows the new course at once, and "Wachstum" says whether its
// series still belongs to the last computation.
void TForm1::ShowResult(ExerciseRun run) {
    const std::string cost = CostLine(*run.exercise, run.way, run.outcome);
    Edit4->SetText(run.outcome.result);
    Label6->SetCaption(cost);
    platform::Announce(*this, "Ergebnis: " + run.outcome.abridged + ". " + cost);
    last_ = std::move(run);
    Button5->setEnabled(true);
    if (courseForm_ != nullptr)
        courseForm_->Computed(last_);
}
