// Writes the worksheets of a table of computations as PDF files into the folder its argument
// names, one file per row, "<row>.pdf"; check_worksheets.sh reads them with poppler. Each
// twin's course is recorded as a click records it and told as the "Ablauf" window tells it,
// with the decimal comma.

#include "funktionen/Exercises.h"
#include "funktionen/Worksheet.h"
#include "pictures/WorksheetPrinter.h"
#include "platform/core/Exceptions.h"

#include "BigStack.h"
#include "Twins.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using funktionen::Exercise;
using funktionen::Inputs;
using funktionen::Way;

struct Row {
    const char* name;
    const Exercise* exercise;
    Inputs inputs;
    funktionen::WorksheetChoice choice;
};

Inputs Reals(double a, double b, funktionen::Integer c) {
    Inputs inputs;
    inputs.reals = {a, b};
    inputs.integers[0] = c;
    return inputs;
}

Inputs Integers(funktionen::Integer a, funktionen::Integer b = 0) {
    Inputs inputs;
    inputs.integers = {a, b};
    return inputs;
}

Inputs Textual(const char* a) {
    Inputs inputs;
    inputs.text = platform::Text(a);
    return inputs;
}

funktionen::WorksheetChoice WithoutKey() {
    funktionen::WorksheetChoice choice;
    choice.solution = false;
    return choice;
}

funktionen::WorksheetChoice AsStruktogramm() {
    funktionen::WorksheetChoice choice;
    choice.struktogramm = true;
    return choice;
}

funktionen::WorksheetChoice LoopOnly() {
    funktionen::WorksheetChoice choice;
    choice.recursive = false;
    return choice;
}

const std::vector<Row>& Rows() {
    using namespace funktionen;
    static const std::vector<Row> rows{
        {"kapital", &KapitalExercise, Reals(1000, 5, 10), {}},
        {"ggt", &GgtExercise, Integers(12, 18), {}},
        {"palindrom", &PalindromExercise, Textual("abc"), {}},
        {"q", &HofstadterQExercise, Integers(6), {}},
        {"kapital-ten-million", &KapitalExercise, Reals(1000, 0, 9'999'999), {}},
        {"kapital-without-key", &KapitalExercise, Reals(1000, 5, 10), WithoutKey()},
        {"kapital-loop-only", &KapitalExercise, Reals(1000, 5, 10), LoopOnly()},
        {"kapital-struktogramm", &KapitalExercise, Reals(1000, 5, 10), AsStruktogramm()},
        {"q-struktogramm", &HofstadterQExercise, Integers(6), AsStruktogramm()},
    };
    return rows;
}

funktionen::CourseSteps StepsOf(const Row& row, Way way) {
    const funktionen::Twin& twin = row.exercise->Of(way);
    std::unique_ptr<course::Record> record;
    RunOnComputationStack(
        [&] { record = testsupport::RecordedBy([&] { twin.compute(row.inputs); }); });
    return twin.course(*record, U',');
}

void Write(const Row& row, const QDir& folder) {
    const funktionen::CourseSteps recursive = StepsOf(row, Way::Recursive);
    std::optional<funktionen::CourseSteps> iterative;
    if (row.exercise->HasTwins())
        iterative = StepsOf(row, Way::Iterative);
    const funktionen::Worksheet sheet = funktionen::MakeWorksheet(
        *row.exercise, row.inputs, &recursive, iterative ? &*iterative : nullptr, row.choice, U',');
    pictures::WorksheetPrinter(sheet).WritePdf(folder.filePath(QString(row.name) + ".pdf"));
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_worksheets FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    try {
        for (const Row& row : Rows())
            Write(row, folder);
    } catch (const platform::Exception& error) {
        std::fprintf(stderr, "%s\n", error.Message().c_str());
        return 1;
    }
    return 0;
}
