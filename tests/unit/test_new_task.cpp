#include "funktionen.h"
#include "funktionen/Exercises.h"
#include "platform/core/convert.h"

#include "NamedRows.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using funktionen::Exercise;
using funktionen::Inputs;
using funktionen::Reading;
using funktionen::Way;
using testsupport::PrintTo;
using testsupport::RowName;

// What "Neue Aufgabe" may give an exercise: its inputs' ranges, the levels of its recursion and
// the steps of its loop.
struct TaskRow {
    const char* name;
    const Exercise* exercise;
    void (*inRange)(const Inputs& inputs);
    std::int64_t fewestLevels, mostLevels;
    std::int64_t fewestSteps, mostSteps; // for the loop, where there is one
};

// The fields' texts read as the form reads them.
Inputs ReadAsTheFields(const Exercise& exercise, const std::vector<std::string>& texts,
                       char32_t separator) {
    Inputs inputs;
    std::size_t integers = 0;
    std::size_t reals = 0;
    EXPECT_EQ(texts.size(), exercise.reads.size());
    for (std::size_t at = 0; at < texts.size() && at < exercise.reads.size(); ++at) {
        switch (exercise.reads[at].reading) {
        case Reading::AsInteger:
            inputs.integers[integers++] = platform::StrToInt(texts[at]);
            break;
        case Reading::AsReal:
            inputs.reals[reals++] = platform::StrToFloat(texts[at], separator);
            break;
        case Reading::AsText:
            inputs.text = platform::Text(texts[at]);
            break;
        }
    }
    return inputs;
}

const TaskRow TaskRows[] = {
    // C years: C steps, and the year 0 below them.
    {"Kapital", &funktionen::KapitalExercise,
     [](const Inputs& in) {
         EXPECT_GE(in.reals[0], 100);
         EXPECT_LE(in.reals[0], 5000);
         EXPECT_GE(in.reals[1], 1);
         EXPECT_LE(in.reals[1], 10);
         EXPECT_GE(in.integers[0], 3);
         EXPECT_LE(in.integers[0], 8);
     },
     4, 9, 3, 8},
    // A negative number stops the loop at its first step or before; the loop takes at most
    // the recursion's levels.
    {"Ggt", &funktionen::GgtExercise,
     [](const Inputs& in) {
         for (const funktionen::Integer number : in.integers) {
             EXPECT_GE(number, -200);
             EXPECT_LE(number, 200);
             EXPECT_NE(number, 0);
         }
         EXPECT_FALSE(in.integers[0] < 0 && in.integers[1] < 0);
     },
     3, 6, 0, 6},
    // One level per character and the empty rest below them.
    {"Palindrom", &funktionen::PalindromExercise,
     [](const Inputs& in) {
         EXPECT_GE(in.text.size(), 3u);
         EXPECT_LE(in.text.size(), 7u);
     },
     4, 8, 3, 7},
    // The table computes each of its A − 2 terms once, the recursion two levels deep.
    {"HofstadterQ", &funktionen::HofstadterQExercise,
     [](const Inputs& in) {
         EXPECT_GE(in.integers[0], 5);
         EXPECT_LE(in.integers[0], 12);
     },
     2, 2, 0, 0},
};

class NewTask : public testing::TestWithParam<TaskRow> {};

TEST_P(NewTask, ManySeedsGiveInputsInRangeForAShortCourse) {
    const TaskRow& row = GetParam();
    const Exercise& exercise = *row.exercise;
    for (const char32_t separator : {U',', U'.'}) {
        for (std::uint64_t seed = 0; seed < 2000; ++seed) {
            SCOPED_TRACE(testing::Message() << "seed " << seed);
            const std::vector<std::string> texts = exercise.newTask(seed, separator);
            const Inputs inputs = ReadAsTheFields(exercise, texts, separator);
            row.inRange(inputs);
            const course::Tally recursion =
                testsupport::CountedBy([&] { exercise.recursive.compute(inputs); });
            EXPECT_GE(recursion.levels, row.fewestLevels);
            EXPECT_LE(recursion.levels, row.mostLevels);
            if (exercise.HasTwins()) {
                const course::Tally loop =
                    testsupport::CountedBy([&] { exercise.iterative->compute(inputs); });
                EXPECT_GE(loop.steps, row.fewestSteps);
                EXPECT_LE(loop.steps, row.mostSteps);
            }
            if (testing::Test::HasFailure())
                return;
        }
    }
}

// A task is the seed's: "Neue Aufgabe" twice in a row gives different ones.
TEST_P(NewTask, SeedsGiveDifferentTasks) {
    const Exercise& exercise = *GetParam().exercise;
    EXPECT_EQ(exercise.newTask(7, U','), exercise.newTask(7, U','));
    int changes = 0;
    for (std::uint64_t seed = 0; seed < 20; ++seed)
        changes += exercise.newTask(seed, U',') != exercise.newTask(seed + 1, U',') ? 1 : 0;
    EXPECT_GE(changes, 10);
}

INSTANTIATE_TEST_SUITE_P(Funktionen, NewTask, testing::ValuesIn(TaskRows), RowName());

// Every exercise of the table has a row above.
TEST(NewTaskRows, CoverEveryExercise) {
    for (const Exercise* exercise : funktionen::Exercises()) {
        bool found = false;
        for (const TaskRow& row : TaskRows)
            found = found || row.exercise == exercise;
        EXPECT_TRUE(found) << exercise->name;
    }
}

} // namespace
