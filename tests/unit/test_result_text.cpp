// A result's text in full and abridged, the one place the result field, the "Ablauf" window,
// a course and a screen reader take it from.

#include "funktionen/ResultText.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using funktionen::Value;
using platform::Text;

std::string Thumbs(int count) {
    std::string thumbs;
    for (int i = 0; i < count; ++i)
        thumbs += "\U0001F44D\U0001F3FD";
    return thumbs;
}

struct ResultRow {
    const char* name;
    Value value;
    std::string full;
    std::string abridged;
};

const ResultRow ResultRows[] = {
    {"Integer", Value{platform::Integer{-42}}, "-42", "-42"},
    {"RealWithTheSeparator", Value{platform::Real{1102.5}}, "1102,5", "1102,5"},
    {"TextOfTwentyCharacters", Value{Text(std::string(20, 'a'))}, std::string(20, 'a'),
     std::string(20, 'a')},
    {"TextOfTwentyOneCharacters", Value{Text(std::string(21, 'a'))}, std::string(21, 'a'),
     std::string(20, 'a') + "… (21\u00a0Zeichen)"},
    // Characters as a user sees them: an emoji with its skin tone is one.
    {"TextOfThumbsWithSkinTones", Value{Text(Thumbs(25))}, Thumbs(25),
     Thumbs(20) + "… (25\u00a0Zeichen)"},
};

class ResultTexts : public testing::TestWithParam<ResultRow> {};

TEST_P(ResultTexts, InFullAndAbridged) {
    const ResultRow& row = GetParam();
    EXPECT_EQ(funktionen::ResultText(row.value, U','), row.full);
    EXPECT_EQ(funktionen::AbridgedResultText(row.value, U','), row.abridged);
}

INSTANTIATE_TEST_SUITE_P(Results, ResultTexts, testing::ValuesIn(ResultRows),
                         testsupport::RowName());

// A course keeps a text's head and its length; quoted, the length follows the closing quote.
TEST(ResultTexts, AbridgedFromAKeptHead) {
    EXPECT_EQ(funktionen::AbridgedText(Text("abc"), 3, "“"), "abc“");
    EXPECT_EQ(funktionen::AbridgedText(Text(std::string(20, 'x')), 26, "“"),
              std::string(20, 'x') + "…“ (26\u00a0Zeichen)");
}

} // namespace
