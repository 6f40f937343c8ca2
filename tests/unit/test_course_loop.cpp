#include "course/Record.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using course::Record;
using platform::Integer;

// A loop's steps recorded one after the other into the head and the ring: the course keeps each
// step it shows with its own values, wherever the loop ends: before, at or after the head's end
// and a round of the ring's.
struct LoopLength {
    const char* name;
    Integer steps;
};

class CourseLoops : public testing::TestWithParam<LoopLength> {};

TEST_P(CourseLoops, KeepEveryStepShown) {
    const Integer steps = GetParam().steps;
    Record course;
    course.Start({});
    // Step k leaves k and -2k: each step's own values, in their order.
    for (Integer k = 1; k <= steps; ++k)
        course.Stepped(k).numbers = {k, -2 * k, 0, 0};
    course.End(steps);
    ASSERT_EQ(course.Count(), steps);
    for (Integer k = 1; k <= steps; ++k) {
        const Record::Entry* entry = course.At(k);
        if (!Record::Keeps(k, steps)) {
            EXPECT_EQ(entry, nullptr) << "step " << k;
            continue;
        }
        ASSERT_NE(entry, nullptr) << "step " << k;
        EXPECT_EQ(entry->numbers[0], k) << "step " << k;
        EXPECT_EQ(entry->numbers[1], -2 * k) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Course, CourseLoops,
    testing::Values(LoopLength{"None", 0}, LoopLength{"One", 1}, LoopLength{"OneShortOfTheHead", 9},
                    LoopLength{"TheHead", 10}, LoopLength{"OneIntoTheRing", 11},
                    LoopLength{"AllKept", 21}, LoopLength{"TwoLeftOut", 22},
                    LoopLength{"OneShortOfARound", 25}, LoopLength{"ARound", 26},
                    LoopLength{"OneIntoTheSecondRound", 27}, LoopLength{"TwoRounds", 42},
                    LoopLength{"AHundred", 100}),
    RowName());

} // namespace
