#include "platform/core/convert.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <system_error>

// Only std::from_chars and std::to_chars touch number text here: the C library's conversions
// follow the process locale, which Qt sets from the environment.

namespace platform {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

[[noreturn]] void NotAnInteger(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
}

[[noreturn]] void NotAReal(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

std::size_t Skip(std::string_view text, std::size_t pos, char c) {
    while (pos < text.size() && text[pos] == c) {
        ++pos;
    }
    return pos;
}

// An optional '+' or '-' at pos; true for '-'.
bool ReadSign(std::string_view text, std::size_t& pos) {
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        return text[pos++] == '-';
    }
    return false;
}

void ReadDecimalDigits(std::string_view text, std::size_t& pos, std::string& digits) {
    while (pos < text.size() && IsDigit(text[pos])) {
        digits += text[pos++];
    }
}

// Exponents saturate here: far beyond any double, yet adding a digit count of any text that
// fits in memory cannot overflow an int64.
constexpr std::int64_t ExponentCap = 100'000'000'000'000'000;

// Decimal exponents P of 0.d1d2... x 10^P outside this window are overflow or zero for sure.
constexpr std::int64_t LargestExponent = 310;
constexpr std::int64_t SmallestExponent = -330;

struct Scientific {
    std::string_view significand; // d.ddd...
    int exponent;
};

// Splits to_chars' scientific form, d.ddd...e+XX or d.ddd...e-XX.
Scientific SplitScientific(std::string_view text) {
    const std::size_t e = text.find('e');
    const std::size_t exponentAt = text[e + 1] == '+' ? e + 2 : e + 1;
    Scientific parts{text.substr(0, e), 0};
    std::from_chars(text.data() + exponentAt, text.data() + text.size(), parts.exponent);
    return parts;
}

struct Rounded {
    std::string digits; // 1 to 15 of them, no trailing zeros
    int magnitude;      // E as in 0.d1d2... x 10^E
};

// A positive finite value to 15 significant digits, half up on the 16th digit of its exact
// decimal value. Rounding the shortest or a 17-digit form instead would differ on ties such as
// 100000000000000.5 and on 9.999999999999995, which is exactly 9.99999999999999467...
// GCC 12 at -O3 warns, falsely, that copying the first digit in front of a temporary string
// may overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
Rounded RoundTo15Digits(double value) {
    // Every double's decimal expansion ends within 767 significant digits.
    constexpr int ExactPrecision = 766;
    std::array<char, ExactPrecision + 16> exact{};
    const auto written = std::to_chars(exact.data(), exact.data() + exact.size(), value,
                                       std::chars_format::scientific, ExactPrecision);
    const auto [text, scale] =
        SplitScientific({exact.data(), static_cast<std::size_t>(written.ptr - exact.data())});

    Rounded rounded{std::string(1, text[0]) + std::string(text.substr(2, 14)), scale + 1};
    std::string& digits = rounded.digits;
    if (text[16] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++rounded.magnitude;
        } else {
            ++digits[i - 1];
        }
    }
    while (digits.back() == '0') {
        digits.pop_back();
    }
    return rounded;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// A real's text as 0.digits x 10^exponent: digits from the first non-zero one, the exponent
// saturated at ExponentCap.
struct Decimal {
    bool negative;
    std::string digits;
    std::int64_t exponent;
};

Decimal Parse(std::string_view text, std::string_view separator) {
    std::size_t pos = Skip(text, 0, ' ');
    Decimal decimal{ReadSign(text, pos), "", 0};
    const std::size_t integerStart = pos;
    pos = Skip(text, pos, '0');
    ReadDecimalDigits(text, pos, decimal.digits);
    decimal.exponent = static_cast<std::int64_t>(decimal.digits.size());
    bool anyMantissa = pos > integerStart;

    if (text.substr(pos).starts_with(separator)) {
        anyMantissa = true;
        pos += separator.size();
        if (decimal.digits.empty()) {
            const std::size_t zerosStart = pos;
            pos = Skip(text, pos, '0');
            decimal.exponent = -static_cast<std::int64_t>(pos - zerosStart);
        }
        ReadDecimalDigits(text, pos, decimal.digits);
    }
    if (!anyMantissa) {
        NotAReal(text);
    }

    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        const bool negativeExponent = ReadSign(text, pos);
        std::int64_t written = 0;
        while (pos < text.size() && IsDigit(text[pos])) {
            written = std::min(ExponentCap, written * 10 + (text[pos++] - '0'));
        }
        decimal.exponent += negativeExponent ? -written : written;
    }
    if (Skip(text, pos, ' ') != text.size()) {
        NotAReal(text);
    }
    return decimal;
}

// The correctly rounded double of the decimal, by choice, rather than digits accumulated in a
// wider float: from_chars rounds correctly however many digits it gets. Its own grammar (inf,
// nan, hex) never sees the field, only this canonical form.
Real Round(Decimal decimal) {
    std::string& digits = decimal.digits;
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
    if (digits.empty() || decimal.exponent < SmallestExponent) {
        return decimal.negative ? -0.0 : 0.0;
    }
    if (decimal.exponent > LargestExponent) {
        throw EOverflow();
    }

    digits += 'e';
    std::array<char, 24> scale{};
    const auto scaled =
        std::to_chars(scale.data(), scale.data() + scale.size(),
                      decimal.exponent - static_cast<std::int64_t>(digits.size() - 1));
    digits.append(scale.data(), scaled.ptr);

    double value = 0.0;
    const auto read = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (read.ec == std::errc::result_out_of_range) {
        // Reported alike for both ends, with the value left at 0; the exponent tells overflow
        // from a value below half the smallest subnormal, which is 0 indeed.
        if (decimal.exponent > 0) {
            throw EOverflow();
        }
    }
    return decimal.negative ? -value : value;
}

} // namespace

Integer StrToInt(std::string_view text) {
    std::size_t pos = Skip(text, 0, ' ');
    const bool negative = ReadSign(text, pos);
    bool hex = false;
    if (pos < text.size() && (text[pos] == '$' || text[pos] == 'x' || text[pos] == 'X')) {
        hex = true;
        pos += 1;
    } else if (pos + 1 < text.size() && text[pos] == '0' &&
               (text[pos + 1] == 'x' || text[pos + 1] == 'X')) {
        hex = true;
        pos += 2;
    }
    if (pos == text.size()) {
        NotAnInteger(text);
    }
    // Leading zeros count toward no limit, so any number of them reads.
    const std::size_t first = Skip(text, pos, '0');
    std::uint64_t magnitude = 0;
    std::size_t significant = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
        if (digit < 0) {
            NotAnInteger(text);
        }
        // Digits past these counts are only checked: the value is out of range anyway.
        if (++significant <= (hex ? 8u : 10u)) {
            magnitude = magnitude * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        }
    }
    if (hex) {
        if (significant > 8) {
            NotAnInteger(text);
        }
        auto pattern = static_cast<std::uint32_t>(magnitude);
        if (negative) {
            pattern = 0u - pattern;
        }
        return static_cast<Integer>(pattern);
    }
    const std::uint64_t limit = negative ? 2147483648u : 2147483647u;
    if (significant > 10 || magnitude > limit) {
        NotAnInteger(text);
    }
    return negative ? static_cast<Integer>(0 - magnitude) : static_cast<Integer>(magnitude);
}

Real StrToFloat(std::string_view text, char32_t decimalSeparator) {
    return Round(Parse(text, Utf8(decimalSeparator)));
}

std::string IntToStr(Integer value) {
    return IntToStr(static_cast<std::int64_t>(value));
}

std::string IntToStr(std::int64_t value) {
    std::array<char, 24> out{};
    const auto written = std::to_chars(out.data(), out.data() + out.size(), value);
    return std::string(out.data(), written.ptr);
}

std::string FloatToStr(Real value, char32_t decimalSeparator) {
    if (std::isnan(value)) {
        return "NAN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-INF" : "INF";
    }
    if (value == 0.0) {
        return "0";
    }

    const auto [digits, magnitude] = RoundTo15Digits(std::fabs(value));
    const std::string separator = Utf8(decimalSeparator);
    std::string out = value < 0 ? "-" : "";
    if (magnitude >= -3 && magnitude <= 15) {
        if (magnitude <= 0) {
            out += '0';
            out += separator;
            out.append(static_cast<std::size_t>(-magnitude), '0');
            out += digits;
        } else {
            const auto whole = static_cast<std::size_t>(magnitude);
            if (digits.size() <= whole) {
                out += digits;
                out.append(whole - digits.size(), '0');
            } else {
                out.append(digits, 0, whole);
                out += separator;
                out.append(digits, whole);
            }
        }
        return out;
    }
    out += digits[0];
    if (digits.size() > 1) {
        out += separator;
        out.append(digits, 1);
    }
    out += 'E';
    std::array<char, 8> power{};
    const auto powerEnd = std::to_chars(power.data(), power.data() + power.size(), magnitude - 1);
    out.append(power.data(), powerEnd.ptr);
    return out;
}

} // namespace platform
