#include "platform/core/Exceptions.h"
#include "platform/core/FieldLimit.h"
#include "platform/core/Text.h"

#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using platform::FieldLimit;
using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

const std::string Accent = "\u0301";              // combining acute, Mn
const std::string Circle = "\u20DD";              // combining enclosing circle, Me
const std::string VowelSign = "\u093F";           // Devanagari vowel sign i, Mc
const std::string Joiner = "\u200D";              // extends a character but is no mark
const std::string Thumb = "\U0001F44D\U0001F3FD"; // emoji with skin tone: two code points

std::string Times(const std::string& piece, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

struct FieldText {
    const char* name;
    std::string text;
    bool held;
};

class FieldTexts : public testing::TestWithParam<FieldText> {};

void ExpectHeld(const std::function<void()>& check, bool held) {
    if (held)
        EXPECT_NO_THROW(check());
    else
        EXPECT_THAT(check,
                    Raises<platform::ERangeError>("Der Text ist zu lang: höchstens 5000 Zeichen"));
}

// As bytes and as a Text, which brings its count along.
TEST_P(FieldTexts, HeldOrRefusedAsTooLong) {
    ExpectHeld([] { platform::CheckFieldText(GetParam().text); }, GetParam().held);
    const platform::Text text(GetParam().text);
    ExpectHeld([&text] { platform::CheckFieldText(text); }, GetParam().held);
}

// A Text joined from parts keeps their characters, which the field, segmenting afresh, may join:
// the two halves of a flag are two characters of the Text and one of the field.
TEST(FieldTexts, AJoinedTextIsCountedAsTheFieldHoldsIt) {
    const platform::Text flagHalf("\U0001F1E9");
    const platform::Text joined = platform::Text(std::string(4'998, 'x')) + flagHalf + flagHalf;
    ASSERT_EQ(joined.size(), 5'000u);
    ExpectHeld([&] { platform::CheckFieldText(joined + flagHalf); }, true);
    ExpectHeld([&] { platform::CheckFieldText(joined + platform::Text("xx")); }, false);
}

const std::string LetterWith30 = "b" + Times(Accent, FieldLimit::MarksInARow);

INSTANTIATE_TEST_SUITE_P(
    Limit, FieldTexts,
    testing::Values(
        FieldText{"Empty", "", true},
        FieldText{"AsciiToTheCharacterLimit", std::string(5'000, 'x'), true},
        FieldText{"AsciiOneBeyond", std::string(5'001, 'x'), false},
        FieldText{"EmojiToTheCharacterLimit", Times(Thumb, 5'000), true},
        FieldText{"EmojiOneBeyond", Times(Thumb, 5'001), false},
        FieldText{"AccentedLettersToTheCharacterLimit", Times("e" + Accent, 5'000), true},
        FieldText{"LetterWith30Marks", LetterWith30, true},
        FieldText{"LetterWith31Marks", LetterWith30 + Accent, false},
        FieldText{"EnclosingMarksCountInARow", "x" + Times(Circle, 31), false},
        FieldText{"SpacingMarksCountInARow", "x" + Times(VowelSign, 31), false},
        FieldText{"ARunEndsAtAnotherCharacter", LetterWith30 + LetterWith30, true},
        FieldText{"LetterWith50000Marks", "b" + Times(Accent, 50'000), false},
        FieldText{"LetterWithAMillionMarks", "b" + Times(Accent, 1'000'000), false},
        // 166 letters with 30 marks and one with 20: 5000 marks.
        FieldText{"MarksToTheirBound", Times(LetterWith30, 166) + "b" + Times(Accent, 20), true},
        FieldText{"MarksOneBeyond", Times(LetterWith30, 166) + "b" + Times(Accent, 21), false},
        // One character, no marks, but every joiner is a code point to lay out.
        FieldText{"CodePointsToTheirBound", "b" + Times(Joiner, 9'999), true},
        FieldText{"CodePointsOneBeyond", "b" + Times(Joiner, 10'000), false},
        FieldText{"BytesThatAreNotUtf8CountEach", std::string(5'000, '\xFF'), true},
        FieldText{"BytesThatAreNotUtf8OneBeyond", std::string(5'001, '\xFF'), false}),
    RowName());

} // namespace
