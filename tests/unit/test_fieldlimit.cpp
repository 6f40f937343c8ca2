#include "platform/core/Exceptions.h"
#include "platform/core/FieldLimit.h"
#include "platform/core/Text.h"

#include "NamedRows.h"
#include "Raises.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::FieldBound;
using platform::FieldLimit;
using platform::FieldRefusal;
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

const std::string TooLong = "Der Text ist zu lang: höchstens 5000 Zeichen";

struct FieldText {
    const char* name;
    std::string text;
    // The bound the text is refused for; none where the field holds it.
    std::optional<FieldBound> refusedFor;
};

class FieldTexts : public testing::TestWithParam<FieldText> {};

void ExpectRefusal(const std::optional<FieldRefusal>& refusal,
                   std::optional<FieldBound> refusedFor) {
    if (!refusedFor) {
        EXPECT_FALSE(refusal.has_value())
            << "refused for bound " << static_cast<int>(refusal->bound);
        return;
    }
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->bound, *refusedFor);
    EXPECT_EQ(refusal->Message(), TooLong);
}

// As bytes and as a Text, which brings its count along.
TEST_P(FieldTexts, HeldOrRefusedAsTooLong) {
    ExpectRefusal(platform::FieldTextRefusal(GetParam().text), GetParam().refusedFor);
    ExpectRefusal(platform::FieldTextRefusal(platform::Text(GetParam().text)),
                  GetParam().refusedFor);
}

// A Text joined from parts keeps their characters, which the field, segmenting afresh, may join:
// the two halves of a flag are two characters of the Text and one of the field.
TEST(FieldTexts, AJoinedTextIsCountedAsTheFieldHoldsIt) {
    const platform::Text flagHalf("\U0001F1E9");
    const platform::Text joined = platform::Text(std::string(4'998, 'x')) + flagHalf + flagHalf;
    ASSERT_EQ(joined.size(), 5'000u);
    ExpectRefusal(platform::FieldTextRefusal(joined + flagHalf), std::nullopt);
    ExpectRefusal(platform::FieldTextRefusal(joined + platform::Text("xx")),
                  FieldBound::Characters);
}

// What the user is told, whichever the bound: an error of the platform's class.
TEST(FieldTexts, ARefusalRaisesARangeErrorWithItsMessage) {
    for (const FieldBound bound : {FieldBound::Characters, FieldBound::CodePoints,
                                   FieldBound::Marks, FieldBound::MarksInARow})
        EXPECT_THAT([bound] { throw FieldRefusal{bound}.Error(); },
                    Raises<platform::ERangeError>(TooLong));
}

const std::string LetterWith30 = "b" + Times(Accent, FieldLimit::MarksInARow);

INSTANTIATE_TEST_SUITE_P(
    Limit, FieldTexts,
    testing::Values(
        FieldText{"Empty", "", std::nullopt},
        FieldText{"AsciiToTheCharacterLimit", std::string(5'000, 'x'), std::nullopt},
        FieldText{"AsciiOneBeyond", std::string(5'001, 'x'), FieldBound::Characters},
        FieldText{"EmojiToTheCharacterLimit", Times(Thumb, 5'000), std::nullopt},
        FieldText{"EmojiOneBeyond", Times(Thumb, 5'001), FieldBound::CodePoints},
        FieldText{"AccentedLettersToTheCharacterLimit", Times("e" + Accent, 5'000), std::nullopt},
        FieldText{"LetterWith30Marks", LetterWith30, std::nullopt},
        FieldText{"LetterWith31Marks", LetterWith30 + Accent, FieldBound::MarksInARow},
        FieldText{"EnclosingMarksCountInARow", "x" + Times(Circle, 31), FieldBound::MarksInARow},
        FieldText{"SpacingMarksCountInARow", "x" + Times(VowelSign, 31), FieldBound::MarksInARow},
        FieldText{"ARunEndsAtAnotherCharacter", LetterWith30 + LetterWith30, std::nullopt},
        FieldText{"LetterWith50000Marks", "b" + Times(Accent, 50'000), FieldBound::MarksInARow},
        FieldText{"LetterWithAMillionMarks", "b" + Times(Accent, 1'000'000),
                  FieldBound::MarksInARow},
        // 166 letters with 30 marks and one with 20: 5000 marks.
        FieldText{"MarksToTheirBound", Times(LetterWith30, 166) + "b" + Times(Accent, 20),
                  std::nullopt},
        FieldText{"MarksOneBeyond", Times(LetterWith30, 166) + "b" + Times(Accent, 21),
                  FieldBound::Marks},
        // One character, no marks, but every joiner is a code point to lay out.
        FieldText{"CodePointsToTheirBound", "b" + Times(Joiner, 9'999), std::nullopt},
        FieldText{"CodePointsOneBeyond", "b" + Times(Joiner, 10'000), FieldBound::CodePoints},
        FieldText{"BytesThatAreNotUtf8CountEach", std::string(5'000, '\xFF'), std::nullopt},
        FieldText{"BytesThatAreNotUtf8OneBeyond", std::string(5'001, '\xFF'),
                  FieldBound::Characters}),
    RowName());

} // namespace
