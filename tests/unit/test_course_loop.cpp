#include "platform/core/Course.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using platform::Course;
using platform::Integer;

// A loop recorded in whole rounds of the head and the ring keeps what one recorded step by step
// keeps, wherever it ends: before, at or after the head's end and a round's.
struct LoopLength {
    const char* name;
    Integer steps;
};

class CourseLoops : public testing::TestWithParam<LoopLength> {};

TEST_P(CourseLoops, KeepEveryStepShown) {
    const Integer steps = GetParam().steps;
    Course course;
    course.StartGgt(Course::Routine::GgtIter, 0, 0);
    Integer a = 0;
    Integer b = 0;
    // Step k leaves a = k, b = -2k: each step's own values, in their order.
    course.LoopWhole(a, b, [steps](Integer& k, Integer& minusTwoK) {
        if (k == steps)
            return false;
        ++k;
        minusTwoK = -2 * k;
        return true;
    });
    EXPECT_EQ(a, steps);
    ASSERT_EQ(course.Count(), steps);
    for (Integer k = 1; k <= steps; ++k) {
        const Course::Entry* entry = course.At(k);
        if (!Course::Shown(k, steps)) {
            EXPECT_EQ(entry, nullptr) << "step " << k;
            continue;
        }
        ASSERT_NE(entry, nullptr) << "step " << k;
        EXPECT_EQ(entry->whole[0], k) << "step " << k;
        EXPECT_EQ(entry->whole[1], -2 * k) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Course, CourseLoops,
    testing::Values(LoopLength{"None", 0}, LoopLength{"One", 1}, LoopLength{"OneShortOfTheHead", 9},
                    LoopLength{"TheHead", 10}, LoopLength{"OneIntoTheRing", 11},
                    LoopLength{"OneShortOfARound", 25}, LoopLength{"ARound", 26},
                    LoopLength{"OneIntoTheSecondRound", 27}, LoopLength{"TwoRounds", 42},
                    LoopLength{"AHundred", 100}),
    RowName());

} // namespace
