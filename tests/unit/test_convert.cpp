#include "platform/core/Exceptions.h"
#include "platform/core/convert.h"

#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <random>
#include <string>
#include <utility>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

using platform::EConvertError;
using platform::EOverflow;
using platform::FloatToStr;
using platform::Integer;
using platform::IntToStr;
using platform::Real;
using platform::StrToFloat;
using platform::StrToInt;

constexpr char32_t ArabicSeparator = U'\u066B';

std::string IntegerMessage(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string RealMessage(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Bit patterns, so that -0 and 0 differ.
std::uint64_t Bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// The reference for reading reals: the C library's own reader, pinned to the "C" locale
// whatever the process locale is.
class CLocale {
public:
    CLocale() : locale_(newlocale(LC_ALL_MASK, "C", nullptr)) {}
    ~CLocale() { freelocale(locale_); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    double StrToD(const std::string& text) const {
        return strtod_l(text.c_str(), nullptr, locale_);
    }

private:
    locale_t locale_;
};

struct IntText {
    const char* name;
    std::string text;
    Integer value;
};

class ConvertStrToIntAccepts : public testing::TestWithParam<IntText> {};

TEST_P(ConvertStrToIntAccepts, ReadsTheValue) {
    EXPECT_EQ(StrToInt(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertStrToIntAccepts,
    testing::Values(
        IntText{"Zero", "0", 0}, IntText{"MinusZero", "-0", 0}, IntText{"Plain", "12", 12},
        IntText{"LeadingBlank", " 12", 12}, IntText{"ManyLeadingBlanks", "     12", 12},
        IntText{"PlusSign", "+7", 7}, IntText{"MinusSign", "-7", -7},
        IntText{"BlanksBeforeSign", "  -7", -7}, IntText{"Largest", "2147483647", 2147483647},
        IntText{"Smallest", "-2147483648", std::numeric_limits<Integer>::min()},
        IntText{"ManyLeadingZeros", std::string(300, '0') + "42", 42},
        IntText{"LeadingZerosBeforeLargest", "00000000002147483647", 2147483647},
        IntText{"OnlyZeros", std::string(50, '0'), 0}, IntText{"DollarHex", "$1F", 31},
        IntText{"LowerXHex", "x1f", 31}, IntText{"UpperXHex", "X1F", 31},
        IntText{"ZeroLowerXHex", "0x1F", 31}, IntText{"ZeroUpperXHex", "0X1f", 31},
        IntText{"HexZero", "$0", 0}, IntText{"HexAllOnes", "$FFFFFFFF", -1},
        IntText{"HexMinusOne", "-$1", -1}, IntText{"HexNegatedAllOnes", "-$FFFFFFFF", 1},
        IntText{"HexLargest", "$7FFFFFFF", 2147483647},
        IntText{"HexSignBit", "$80000000", std::numeric_limits<Integer>::min()},
        IntText{"HexNegatedSignBit", "-0x80000000", std::numeric_limits<Integer>::min()},
        IntText{"HexLeadingZeros", "$" + std::string(40, '0') + "FFFFFFFF", -1},
        IntText{"HexPlusSign", "+$10", 16}, IntText{"HexAfterBlank", " $10", 16}),
    RowName());

struct BadText {
    const char* name;
    std::string text;
};

class ConvertStrToIntRejects : public testing::TestWithParam<BadText> {};

TEST_P(ConvertStrToIntRejects, WithTheWholeTextInTheMessage) {
    EXPECT_THAT([] { StrToInt(GetParam().text); },
                Raises<EConvertError>(IntegerMessage(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertStrToIntRejects,
    testing::Values(
        BadText{"Empty", ""}, BadText{"OnlyBlanks", "   "}, BadText{"TrailingBlank", "12 "},
        BadText{"BlankAfterSign", "- 12"}, BadText{"SignOnly", "-"}, BadText{"TwoSigns", "+-1"},
        BadText{"Tab", "\t12"}, BadText{"NoBreakSpace", "\u00A012"},
        BadText{"JustAboveLargest", "2147483648"}, BadText{"JustBelowSmallest", "-2147483649"},
        BadText{"TenDigitsTooLarge", "9999999999"},
        BadText{"ManyDigits", "123456789012345678901234567890"},
        BadText{"ThousandsOfDigits", std::string(5000, '7')},
        BadText{"ManyDigitsThenLetter", std::string(50, '9') + "x"}, BadText{"DollarOnly", "$"},
        BadText{"ZeroXOnly", "0x"}, BadText{"XOnly", "x"}, BadText{"MinusDollarOnly", "-$"},
        BadText{"HexNineDigits", "$100000000"}, BadText{"HexBadDigit", "$1G"},
        BadText{"HexDigitWithoutPrefix", "1F"}, BadText{"TwoPrefixes", "$0x1"},
        BadText{"SignAfterPrefix", "$-1"}, BadText{"HexTrailingBlank", "$1F "},
        BadText{"BlankAfterPrefix", "$ 1"}, BadText{"Real", "1.5"}, BadText{"Exponent", "1e3"},
        BadText{"ThousandsSeparator", "1.000"}, BadText{"Letters", "abc"},
        BadText{"DigitsThenLetters", "12abc"}, BadText{"ArabicIndicDigits", "\u0661\u0662"},
        BadText{"FullwidthDigits", "\uFF11\uFF12"}, BadText{"EmbeddedNul", std::string("1\0", 2)},
        BadText{"PrefixAfterSpaceAndSign", " -0X"}),
    RowName());

struct RealText {
    const char* name;
    std::string text;
    char32_t separator;
    double value;
};

class ConvertStrToFloatAccepts : public testing::TestWithParam<RealText> {};

TEST_P(ConvertStrToFloatAccepts, ReadsTheNearestDouble) {
    const Real value = StrToFloat(GetParam().text, GetParam().separator);
    EXPECT_EQ(Bits(value), Bits(GetParam().value)) << value << " instead of " << GetParam().value;
}

// 2^-1075 exactly: halfway between zero and the smallest subnormal.
const std::string HalfSmallestSubnormal =
    "2.470328229206232720882843964341106861825299013071623822127928412503377536351043759326499"
    "181808179961898982823477228588654633283551779698981993873980053909390631503565951557022639"
    "229085839244910518443593180284993653615250031937045767824921936562366986365848075700158576"
    "926990370631192827955855133292783433840935197801553124659726357957462276646527282722005637"
    "400648549997709659947045402082816622623785739345073633900796776193057750674017632467360096"
    "895134053553745851666113422376667860416215968046191446729184030053005753084904876539171138"
    "659164623952491262365388187963623937328042389101867234849766823508986338858792562830275599"
    "565752445550725518931369083625477918694866799496832404970582102851318545139621383772282614"
    "5437693412532098591327667236328125e-324";

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertStrToFloatAccepts,
    testing::Values(
        RealText{"Whole", "12", U'.', 12.0}, RealText{"Fraction", "1102.5", U'.', 1102.5},
        RealText{"LeadingSeparator", ".5", U'.', 0.5},
        RealText{"TrailingSeparator", "5.", U'.', 5.0}, RealText{"SeparatorOnly", ".", U'.', 0.0},
        RealText{"MinusSeparatorOnly", "-.", U'.', -0.0},
        RealText{"BlanksBothSides", "  1.5   ", U'.', 1.5}, RealText{"PlusSign", "+1.5", U'.', 1.5},
        RealText{"MinusSign", " -1.5", U'.', -1.5}, RealText{"NegativeZero", "-0", U'.', -0.0},
        RealText{"Exponent", "1.5e3", U'.', 1500.0},
        RealText{"CapitalExponent", "1.5E3", U'.', 1500.0},
        RealText{"PlusExponent", "1.5e+3", U'.', 1500.0},
        RealText{"MinusExponent", "15e-1", U'.', 1.5},
        RealText{"ExponentWithoutDigits", "1e", U'.', 1.0},
        RealText{"ExponentSignWithoutDigits", "2E-", U'.', 2.0},
        RealText{"ExponentThenBlank", "2e+ ", U'.', 2.0},
        RealText{"SeparatorThenExponent", ".e5", U'.', 0.0},
        RealText{"ExponentLeadingZeros", "1e00000000000000000000000003", U'.', 1000.0},
        RealText{"Comma", "1000,5", U',', 1000.5}, RealText{"CommaLeading", ",25", U',', 0.25},
        RealText{"NonAsciiSeparator", "1\u066B5", ArabicSeparator, 1.5},
        RealText{"LeadingZeros", "0000000001.5", U'.', 1.5}, RealText{"OneTenth", "0.1", U'.', 0.1},
        RealText{"TieToEven", "9007199254740993", U'.', 9007199254740992.0},
        RealText{"JustAboveTie", "9007199254740993.00000000000000000000001", U'.',
                 9007199254740994.0},
        RealText{"LongLeadingFractionZeros", "0." + std::string(400, '0') + "1e401", U'.', 1.0},
        RealText{"LongTrailingIntegerZeros", "1" + std::string(400, '0') + "e-400", U'.', 1.0},
        RealText{"ZeroWithHugeExponent", "0e999999999", U'.', 0.0},
        RealText{"ZeroWithHugerExponent", "0.000e99999999999999999999999", U'.', 0.0},
        RealText{"TooSmall", "1e-400", U'.', 0.0},
        RealText{"NegativeTooSmall", "-1e-400", U'.', -0.0},
        RealText{"HugeNegativeExponent", "1e-99999999999999999999999", U'.', 0.0},
        RealText{"SmallestSubnormal", "4.9406564584124654e-324", U'.',
                 std::numeric_limits<double>::denorm_min()},
        RealText{"RoundsUpToSmallestSubnormal", "3e-324", U'.',
                 std::numeric_limits<double>::denorm_min()},
        RealText{"ExactlyHalfTheSmallestSubnormal", HalfSmallestSubnormal, U'.', 0.0},
        RealText{"JustAboveHalfTheSmallestSubnormal",
                 HalfSmallestSubnormal.substr(0, HalfSmallestSubnormal.size() - 5) + "1e-324", U'.',
                 std::numeric_limits<double>::denorm_min()},
        RealText{"Subnormal", "1e-310", U'.', 1e-310},
        RealText{"LargestNormalBelowSubnormals", "2.2250738585072014e-308", U'.',
                 std::numeric_limits<double>::min()},
        RealText{"Largest", "1.7976931348623157e308", U'.', std::numeric_limits<double>::max()},
        RealText{"RoundsDownToLargest", "1.7976931348623158e308", U'.',
                 std::numeric_limits<double>::max()},
        RealText{"NegativeLargest", "-1.7976931348623157E308", U'.',
                 -std::numeric_limits<double>::max()}),
    RowName());

struct BadRealText {
    const char* name;
    std::string text;
    char32_t separator;
};

class ConvertStrToFloatRejects : public testing::TestWithParam<BadRealText> {};

TEST_P(ConvertStrToFloatRejects, WithTheWholeTextInTheMessage) {
    EXPECT_THAT([] { StrToFloat(GetParam().text, GetParam().separator); },
                Raises<EConvertError>(RealMessage(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertStrToFloatRejects,
    testing::Values(
        BadRealText{"Empty", "", U'.'}, BadRealText{"OnlyBlanks", "   ", U'.'},
        BadRealText{"SignOnly", "-", U'.'}, BadRealText{"ExponentOnly", "e5", U'.'},
        BadRealText{"SignAndExponent", "-E", U'.'},
        BadRealText{"ThousandsSeparatorUnderComma", "1.000,5", U','},
        BadRealText{"ThousandsSeparatorUnderPoint", "1,000.5", U'.'},
        BadRealText{"PointUnderComma", "1000.5", U','},
        BadRealText{"CommaUnderPoint", "1000,5", U'.'}, BadRealText{"TwoSeparators", "1.2.3", U'.'},
        BadRealText{"BlankInside", "1 000", U'.'}, BadRealText{"BlankAfterSign", "- 1", U'.'},
        BadRealText{"BlankBeforeExponent", "1 e5", U'.'},
        BadRealText{"BlankInExponent", "1e 5", U'.'}, BadRealText{"TwoExponents", "1e5e5", U'.'},
        BadRealText{"SeparatorInExponent", "1e5.5", U'.'},
        BadRealText{"TwoExponentSigns", "1e+-5", U'.'}, BadRealText{"TwoSigns", "+-1", U'.'},
        BadRealText{"Tab", "\t1", U'.'}, BadRealText{"TrailingLetter", "1.5x", U'.'},
        BadRealText{"Infinity", "inf", U'.'}, BadRealText{"InfinityCapital", "INF", U'.'},
        BadRealText{"InfinitySpelled", "infinity", U'.'}, BadRealText{"NotANumber", "nan", U'.'},
        BadRealText{"HexFloat", "0x1p3", U'.'}, BadRealText{"DollarHex", "$10", U'.'},
        BadRealText{"PartOfNonAsciiSeparator", "1\xD9", ArabicSeparator},
        BadRealText{"PointUnderNonAsciiSeparator", "1.5", ArabicSeparator},
        BadRealText{"ArabicIndicDigits", "\u0661\u066B\u0662", ArabicSeparator}),
    RowName());

class ConvertStrToFloatOverflows : public testing::TestWithParam<BadRealText> {};

TEST_P(ConvertStrToFloatOverflows, BeyondTheDoubleRange) {
    EXPECT_THAT([] { StrToFloat(GetParam().text, GetParam().separator); },
                Raises<EOverflow>("Floating point overflow"));
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertStrToFloatOverflows,
    testing::Values(BadRealText{"JustBeyond", "1e309", U'.'},
                    BadRealText{"NegativeJustBeyond", "-1e309", U'.'},
                    BadRealText{"RoundsUpBeyondLargest", "1.7976931348623159e308", U'.'},
                    BadRealText{"LargestWrittenWith15Digits", "1,79769313486232E308", U','},
                    BadRealText{"SmallDigitsLargeExponent", "0.0000001e316", U'.'},
                    BadRealText{"ManyDigits", std::string(400, '9'), U'.'},
                    BadRealText{"HugeExponent", "1e999999999999999999", U'.'},
                    BadRealText{"ExponentBeyondInt64", "1e99999999999999999999999999999", U'.'}),
    RowName());

// Every row through the 64-bit IntToStr, and those within Integer through the Integer one,
// which forwards to it.
struct IntWritten {
    const char* name;
    std::int64_t value;
    std::string text;
};

class ConvertIntToStr : public testing::TestWithParam<IntWritten> {};

TEST_P(ConvertIntToStr, WritesPlainDigits) {
    const IntWritten& row = GetParam();
    EXPECT_EQ(IntToStr(row.value), row.text);
    if (std::in_range<Integer>(row.value)) {
        EXPECT_EQ(IntToStr(static_cast<Integer>(row.value)), row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertIntToStr,
    testing::Values(
        IntWritten{"Zero", 0, "0"}, IntWritten{"Positive", 1234567, "1234567"},
        IntWritten{"Negative", -42, "-42"},
        IntWritten{"LargestInteger", std::numeric_limits<Integer>::max(), "2147483647"},
        IntWritten{"SmallestInteger", std::numeric_limits<Integer>::min(), "-2147483648"},
        IntWritten{"BeyondInteger", 17209718842057, "17209718842057"},
        IntWritten{"Largest", std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        IntWritten{"Smallest", std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"}),
    RowName());

struct RealWritten {
    const char* name;
    double value;
    char32_t separator;
    std::string text;
};

class ConvertFloatToStr : public testing::TestWithParam<RealWritten> {};

TEST_P(ConvertFloatToStr, Writes15SignificantDigits) {
    EXPECT_EQ(FloatToStr(GetParam().value, GetParam().separator), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Convert, ConvertFloatToStr,
    testing::Values(
        RealWritten{"Zero", 0.0, U'.', "0"}, RealWritten{"NegativeZero", -0.0, U'.', "0"},
        RealWritten{"One", 1.0, U'.', "1"}, RealWritten{"MinusOne", -1.0, U'.', "-1"},
        RealWritten{"Capital", 1102.5, U'.', "1102.5"},
        RealWritten{"CapitalUnderComma", 1102.5, U',', "1102,5"},
        RealWritten{"NonAsciiSeparator", 1102.5, ArabicSeparator, "1102\u066B5"},
        RealWritten{"Fraction", 1234.5678, U',', "1234,5678"},
        RealWritten{"OneTenth", 0.1, U'.', "0.1"},
        RealWritten{"SumShowsNoNoise", 0.1 + 0.2, U'.', "0.3"},
        RealWritten{"TwoThirdsRoundUp", 2.0 / 3.0, U'.', "0.666666666666667"},
        RealWritten{"OneThirdCut", 1.0 / 3.0, U'.', "0.333333333333333"},
        RealWritten{"FixedAtSmallestExponent", 0.0001, U'.', "0.0001"},
        RealWritten{"FixedWithDigits", 0.00012345, U'.', "0.00012345"},
        RealWritten{"ScientificBelowFixed", 0.00001, U'.', "1E-5"},
        RealWritten{"ScientificWithDigits", 0.000012345, U',', "1,2345E-5"},
        RealWritten{"CarryIntoFixed", std::nextafter(0.0001, 0.0), U'.', "0.0001"},
        RealWritten{"CarryToThousandth", 0.0009999999999999998, U'.', "0.001"},
        RealWritten{"FifteenDigitWhole", 123456789012345.0, U'.', "123456789012345"},
        RealWritten{"FifteenNines", 999999999999999.0, U'.', "999999999999999"},
        RealWritten{"FifteenNinesCut", 999999999999999.4, U'.', "999999999999999"},
        RealWritten{"CarryIntoScientific", std::nextafter(1e15, 0.0), U'.', "1E15"},
        RealWritten{"ScientificAboveFixed", 1e15, U'.', "1E15"},
        RealWritten{"ScientificWithFraction", 1.5e20, U'.', "1.5E20"},
        RealWritten{"SixteenDigitsRounded", 12345678901234568.0, U'.', "1.23456789012346E16"},
        RealWritten{"ExactTieRoundsUp", 100000000000000.5, U'.', "100000000000001"},
        RealWritten{"NegativeTieRoundsAwayFromZero", -100000000000000.5, U'.', "-100000000000001"},
        RealWritten{"ShortestDigitsWouldCarry", 9.999999999999995, U'.', "9.99999999999999"},
        RealWritten{"SeventeenDigitsWouldRoundUp", 8.697800723824475, U'.', "8.69780072382447"},
        RealWritten{"CarryToTen", 9.999999999999996, U'.', "10"},
        RealWritten{"CarryDropsZeros", 0.15, U'.', "0.15"},
        RealWritten{"NoiseBelowFifteenDigits", 1.0000000000000004, U'.', "1"},
        RealWritten{"NegativeScientific", -1.5e-20, U'.', "-1.5E-20"},
        RealWritten{"ThreeDigitExponent", 1e100, U'.', "1E100"},
        RealWritten{"ThreeDigitNegativeExponent", 1e-100, U'.', "1E-100"},
        RealWritten{"Largest", std::numeric_limits<double>::max(), U'.', "1.79769313486232E308"},
        RealWritten{"SmallestNormal", std::numeric_limits<double>::min(), U'.',
                    "2.2250738585072E-308"},
        RealWritten{"SmallestSubnormal", std::numeric_limits<double>::denorm_min(), U',',
                    "4,94065645841247E-324"},
        RealWritten{"NotANumber", std::numeric_limits<double>::quiet_NaN(), U'.', "NAN"},
        RealWritten{"Infinity", std::numeric_limits<double>::infinity(), U'.', "INF"},
        RealWritten{"NegativeInfinity", -std::numeric_limits<double>::infinity(), U'.', "-INF"}),
    RowName());

// Doubles spread over every exponent, and over ordinary magnitudes.
double RandomDouble(std::mt19937_64& random) {
    if (random() % 2 == 0) {
        double value = 0.0;
        do {
            value = std::bit_cast<double>(random());
        } while (!std::isfinite(value));
        return value;
    }
    return std::uniform_real_distribution<double>(-1e7, 1e7)(random);
}

TEST(ConvertProperty, WrittenRealsReadBackToTheSameText) {
    const CLocale c;
    std::mt19937_64 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        const double x = RandomDouble(random);
        const char32_t separator = i % 2 == 0 ? U'.' : U',';
        const std::string written = FloatToStr(x, separator);
        std::string pointed = written;
        if (const auto at = pointed.find(','); at != std::string::npos) {
            pointed[at] = '.';
        }
        if (std::isinf(c.StrToD(pointed))) {
            // Only next to the largest double: rounding up to 15 digits leaves the range.
            EXPECT_THROW(StrToFloat(written, separator), EOverflow) << written;
            continue;
        }
        EXPECT_EQ(FloatToStr(StrToFloat(written, separator), separator), written)
            << "x=" << std::hexfloat << x;
    }
}

std::string RandomDigits(std::mt19937_64& random, std::size_t most) {
    std::string digits(std::uniform_int_distribution<std::size_t>(0, most)(random), '0');
    for (char& d : digits) {
        d = static_cast<char>('0' + random() % 10);
    }
    return digits;
}

TEST(ConvertProperty, ValidTextsReadAsTheCLibraryReadsThem) {
    const CLocale c;
    std::mt19937_64 random(4711);
    for (int i = 0; i < 20000; ++i) {
        std::string mantissa;
        std::string integer;
        std::string fraction;
        do {
            integer = (random() % 4 == 0 ? std::string(random() % 5, '0') : "") +
                      RandomDigits(random, 20);
            fraction = RandomDigits(random, 30);
        } while (integer.empty() && fraction.empty());
        const bool point = !fraction.empty() || random() % 2 == 0;
        std::string exponent;
        if (random() % 3 != 0) {
            exponent += random() % 2 == 0 ? 'e' : 'E';
            exponent += std::string("+-").substr(random() % 3, 1);
            exponent += std::to_string(std::uniform_int_distribution<int>(0, 360)(random));
        }
        const std::string sign = std::string("+-").substr(random() % 3, 1);
        const std::string blanks(random() % 3, ' ');

        const std::string reference = sign + integer + (point ? "." : "") + fraction + exponent;
        const std::string field =
            blanks + sign + integer + (point ? "," : "") + fraction + exponent + blanks;
        const double expected = c.StrToD(reference);
        if (std::isinf(expected)) {
            EXPECT_THROW(StrToFloat(field, U','), EOverflow) << field;
            continue;
        }
        EXPECT_EQ(Bits(StrToFloat(field, U',')), Bits(expected)) << field;
    }
}

TEST(ConvertEnvironment, GermanCLocaleIsActiveWhenRequested) {
    const char* requested = std::getenv("LC_ALL");
    if (requested == nullptr || std::string(requested).find("de_DE") == std::string::npos) {
        GTEST_SKIP() << "LC_ALL does not name a German locale";
    }
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(StrToFloat("1.5", U'.'), 1.5);
    EXPECT_EQ(FloatToStr(1.5, U'.'), "1.5");
}

} // namespace
