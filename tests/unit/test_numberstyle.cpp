#include "platform/core/NumberStyle.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

// Counts, sizes and durations in the German number style: digit groups of five digits and
// more, a no-break space before the unit.

struct DurationWritten {
    const char* name;
    std::chrono::nanoseconds duration;
    char32_t separator;
    std::string text;
};

class NumberStyleDurationToStr : public testing::TestWithParam<DurationWritten> {};

TEST_P(NumberStyleDurationToStr, WritesTwoSignificantDigits) {
    EXPECT_EQ(platform::DurationToStr(GetParam().duration, GetParam().separator), GetParam().text);
}

using std::chrono::nanoseconds;

INSTANTIATE_TEST_SUITE_P(
    NumberStyle, NumberStyleDurationToStr,
    testing::Values(DurationWritten{"Nothing", nanoseconds(0), U',', "0\u00a0µs"},
                    DurationWritten{"OneNanosecond", nanoseconds(1), U',', "0,001\u00a0µs"},
                    DurationWritten{"BelowAMicrosecond", nanoseconds(153), U',', "0,15\u00a0µs"},
                    DurationWritten{"PointSeparator", nanoseconds(153), U'.', "0.15\u00a0µs"},
                    DurationWritten{"TrailingZeroDropped", nanoseconds(1'049), U',', "1\u00a0µs"},
                    DurationWritten{"Microseconds", nanoseconds(4'240), U',', "4,2\u00a0µs"},
                    DurationWritten{"ThirdDigitCut", nanoseconds(123'456), U',', "120\u00a0µs"},
                    DurationWritten{"RoundsUpToAMillisecond", nanoseconds(999'600), U',',
                                    "1\u00a0ms"},
                    DurationWritten{"Milliseconds", nanoseconds(1'460'000), U',', "1,5\u00a0ms"},
                    DurationWritten{"Seconds", nanoseconds(74'900'000'000), U',', "75\u00a0s"},
                    DurationWritten{"SecondsStayTheLargestUnit", nanoseconds(1'234'000'000'000),
                                    U',', "1200\u00a0s"},
                    DurationWritten{"FiveDigitsInGroups", nanoseconds(12'345'000'000'000), U',',
                                    "12\u202f000\u00a0s"}),
    RowName());

struct PowerWritten {
    const char* name;
    double value;
    char32_t separator;
    std::string text;
};

class NumberStylePowerOfTenToStr : public testing::TestWithParam<PowerWritten> {};

TEST_P(NumberStylePowerOfTenToStr, WritesTwoSignificantDigits) {
    EXPECT_EQ(platform::PowerOfTenToStr(GetParam().value, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberStyle, NumberStylePowerOfTenToStr,
    testing::Values(PowerWritten{"LargestInt64", 9223372036854775807.0, U',', "9,2·10¹⁸"},
                    PowerWritten{"PointSeparator", 9223372036854775807.0, U'.', "9.2·10¹⁸"},
                    PowerWritten{"RoundsUp", 1.96e7, U',', "2·10⁷"},
                    PowerWritten{"ThreeDigitExponent", 1e234, U',', "1·10²³⁴"},
                    PowerWritten{"Small", 1.5e-7, U',', "1,5·10⁻⁷"},
                    PowerWritten{"One", 1.0, U',', "1·10⁰"}),
    RowName());

struct GroupedWritten {
    const char* name;
    std::int64_t value;
    std::string text;
};

class NumberStyleGroupedIntToStr : public testing::TestWithParam<GroupedWritten> {};

TEST_P(NumberStyleGroupedIntToStr, GroupsFiveDigitsAndMore) {
    EXPECT_EQ(platform::GroupedIntToStr(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberStyle, NumberStyleGroupedIntToStr,
    testing::Values(GroupedWritten{"Zero", 0, "0"}, GroupedWritten{"FourDigits", 9999, "9999"},
                    GroupedWritten{"FiveDigits", 10000, "10\u202f000"},
                    GroupedWritten{"Calls", 9229053, "9\u202f229\u202f053"},
                    GroupedWritten{"Negative", -123456, "-123\u202f456"},
                    GroupedWritten{"NegativeFourDigits", -1234, "-1234"},
                    GroupedWritten{"Largest", std::numeric_limits<std::int64_t>::max(),
                                   "9\u202f223\u202f372\u202f036\u202f854\u202f775\u202f807"},
                    GroupedWritten{"Smallest", std::numeric_limits<std::int64_t>::min(),
                                   "-9\u202f223\u202f372\u202f036\u202f854\u202f775\u202f808"}),
    RowName());

struct CountWritten {
    const char* name;
    std::int64_t count;
    std::string text;
};

class NumberStyleCountToStr : public testing::TestWithParam<CountWritten> {};

TEST_P(NumberStyleCountToStr, JoinsTheNounWithANoBreakSpace) {
    EXPECT_EQ(platform::CountToStr(GetParam().count, "Aufruf", "Aufrufe"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(NumberStyle, NumberStyleCountToStr,
                         testing::Values(CountWritten{"One", 1, "1\u00a0Aufruf"},
                                         CountWritten{"None", 0, "0\u00a0Aufrufe"},
                                         CountWritten{"Many", 9229053,
                                                      "9\u202f229\u202f053\u00a0Aufrufe"}),
                         RowName());

struct BytesWritten {
    const char* name;
    double bytes;
    char32_t separator;
    std::string text;
};

class NumberStyleBytesToStr : public testing::TestWithParam<BytesWritten> {};

TEST_P(NumberStyleBytesToStr, WritesThreeSignificantDigitsInDecimalUnits) {
    EXPECT_EQ(platform::BytesToStr(GetParam().bytes, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberStyle, NumberStyleBytesToStr,
    testing::Values(BytesWritten{"Nothing", 0, U',', "0\u00a0B"},
                    BytesWritten{"Bytes", 48, U',', "48\u00a0B"},
                    BytesWritten{"JustBelowAKilobyte", 999, U',', "999\u00a0B"},
                    BytesWritten{"RoundsUpToAKilobyte", 999.6, U',', "1\u00a0kB"},
                    BytesWritten{"Kilobytes", 3584, U',', "3,58\u00a0kB"},
                    BytesWritten{"PointSeparator", 3584, U'.', "3.58\u00a0kB"},
                    BytesWritten{"Megabytes", 480e6, U',', "480\u00a0MB"},
                    BytesWritten{"Gigabytes", 1.1256e9, U',', "1,13\u00a0GB"},
                    BytesWritten{"TerabytesStayTheLargestUnit", 12.5e15, U',',
                                 "12\u202f500\u00a0TB"}),
    RowName());

} // namespace
