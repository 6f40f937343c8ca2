// The Arbeitsblatt of a course of ten million levels, KapitalRek and KapitalIter(9 999 999;
// 1000; 0) told as the "Ablauf" window tells them: the worksheet made from the courses, laid out,
// drawn and written as a PDF file, its key included, as "Als PDF speichern …" does. s_write is
// its fastest of the runs, goal_s the most it may be.

#include "funktionen.h"
#include "funktionen/Worksheet.h"
#include "pictures/WorksheetPrinter.h"

#include "BigStack.h"
#include "FastestSeconds.h"
#include "Twins.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr funktionen::Integer TenMillionLevels = 9'999'999;

funktionen::CourseSteps Told(funktionen::Way way) {
    funktionen::CourseSteps steps;
    RunOnComputationStack([&] {
        steps = testsupport::StepsOf(
            funktionen::KapitalExercise, way,
            [way] {
                if (way == funktionen::Way::Recursive)
                    funktionen::KapitalRek(TenMillionLevels, 1000, 0);
                else
                    funktionen::KapitalIter(TenMillionLevels, 1000, 0);
            },
            U',');
    });
    return steps;
}

void WorksheetTenMillionLevels(benchmark::State& state) {
    const funktionen::CourseSteps recursive = Told(funktionen::Way::Recursive);
    const funktionen::CourseSteps iterative = Told(funktionen::Way::Iterative);
    funktionen::Inputs inputs;
    inputs.reals = {1000, 0};
    inputs.integers[0] = TenMillionLevels;
    QTemporaryDir folder;
    const QString path = folder.filePath("Arbeitsblatt.pdf");
    double seconds = 0;
    for (auto _ : state)
        seconds = benchsupport::FastestSeconds([&] {
            pictures::WorksheetPrinter(
                funktionen::MakeWorksheet(funktionen::KapitalExercise, inputs, &recursive,
                                          &iterative, funktionen::WorksheetChoice{}, U','))
                .WritePdf(path);
        });
    state.counters["s_write"] = seconds;
    state.counters["kB_file"] = static_cast<double>(QFile(path).size()) / 1e3;
    state.counters["goal_s"] = 1;
}

} // namespace

BENCHMARK(WorksheetTenMillionLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
