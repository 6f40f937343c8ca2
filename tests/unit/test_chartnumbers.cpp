#include "platform/core/ChartNumbers.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

struct DecimalRow {
    const char* name;
    double value;
    int decimals;
    char32_t separator;
    std::string text;
};

class DecimalToStr : public testing::TestWithParam<DecimalRow> {};

TEST_P(DecimalToStr, WritesExactlyItsDecimals) {
    const DecimalRow& row = GetParam();
    EXPECT_EQ(platform::DecimalToStr(row.value, row.decimals, row.separator), row.text);
}

INSTANTIATE_TEST_SUITE_P(Values, DecimalToStr,
                         testing::Values(DecimalRow{"WholeKeepsItsZero", 1.0, 1, U',', "1,0"},
                                         DecimalRow{"RoundsToNearest", 1.6180339, 1, U',', "1,6"},
                                         DecimalRow{"RoundsUpIntoTheWhole", 1.96, 1, U',', "2,0"},
                                         DecimalRow{"Negative", -0.54, 1, U',', "-0,5"},
                                         DecimalRow{"NegativeZeroIsZero", -0.04, 1, U',', "0,0"},
                                         DecimalRow{"PointSeparator", 2.25, 2, U'.', "2.25"},
                                         DecimalRow{"DigitGroups", 12345.67, 1, U',',
                                                    "12\u202f345,7"},
                                         DecimalRow{"NoDecimals", 3.7, 0, U',', "4"}),
                         RowName());

struct DecadeRow {
    const char* name;
    int exponent;
    std::string text;
};

class DecadeToStr : public testing::TestWithParam<DecadeRow> {};

TEST_P(DecadeToStr, AsAnAxisLabelsIt) {
    EXPECT_EQ(platform::DecadeToStr(GetParam().exponent), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Exponents, DecadeToStr,
                         testing::Values(DecadeRow{"One", 0, "1"}, DecadeRow{"Thousand", 3, "1000"},
                                         DecadeRow{"Grouped", 5, "100\u202f000"},
                                         DecadeRow{"Million", 6, "10⁶"},
                                         DecadeRow{"Eighteen", 18, "10¹⁸"},
                                         DecadeRow{"Milli", -3, "10⁻³"}),
                         RowName());

} // namespace
