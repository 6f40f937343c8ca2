/*
 * Checks how platform::Text splits UTF-8 into user-perceived characters, counted from position 1,
 * and how it behaves when texts are joined, copied and built piece by piece. Tables of rows feed
 * the parameterized tests, and single tests cover joining, self-appending and copying. The
 * fast-path tests split the same bytes a second time through ICU and demand equal lists. The last
 * part builds texts through AppendCharacter, Append and Text::Appender and compares them with
 * texts segmented in one go, where equality covers the character boundaries as well as the bytes.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include "IcuCharacterEnds.h"
#include "NamedRows.h"
#include "Raises.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

using platform::Text;

// One input and the characters it must split into, in order; joined together they give the input
// back, invalid bytes included.
struct Segmentation {
    const char* name;
    std::string utf8;
    std::vector<std::string> characters;
};

class TextSegmentation : public testing::TestWithParam<Segmentation> {};

TEST_P(TextSegmentation, CountsAndIndexesUserPerceivedCharacters) {
    const Segmentation& row = GetParam();
    const Text text(row.utf8);
    EXPECT_EQ(text.utf8(), row.utf8);
    // The sizes must agree before the loop runs, because it indexes the expected list by the
    // text's own count; hence ASSERT, which leaves the test, and not EXPECT.
    ASSERT_EQ(text.size(), row.characters.size());
    // Positions of Text start at 1 and the vector at 0, so position i is compared with element i -
    // 1.
    for (std::size_t i = 1; i <= text.size(); ++i)
        EXPECT_EQ(text.Character(i), row.characters[i - 1]) << "position " << i;
}

// Invalid bytes count as one character each, so "a\xff\xfe" followed by "b" gives four. That
// literal is cut in two because a hex escape would otherwise take the b as a further digit. The
// text with a NUL passes its length 3, since a string built from the bare literal would end after
// the a.
INSTANTIATE_TEST_SUITE_P(
    Text, TextSegmentation,
    testing::Values(
        Segmentation{"Empty", "", {}}, Segmentation{"Ascii", "abc", {"a", "b", "c"}},
        Segmentation{"Umlauts", "Übung", {"Ü", "b", "u", "n", "g"}},
        Segmentation{"CombiningAccent", "cafe\u0301!", {"c", "a", "f", "e\u0301", "!"}},
        Segmentation{"SkinTone", "a\U0001F44D\U0001F3FD", {"a", "\U0001F44D\U0001F3FD"}},
        Segmentation{"TwoFlags",
                     "\U0001F1E9\U0001F1EA\U0001F1EB\U0001F1F7",
                     {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7"}},
        Segmentation{"ZwjFamily",
                     "\U0001F468\u200D\U0001F469\u200D\U0001F467x",
                     {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "x"}},
        Segmentation{"CarriageReturnLineFeed", "a\r\nb", {"a", "\r\n", "b"}},
        Segmentation{"BytesThatAreNotUtf8",
                     "a\xff\xfe"
                     "b",
                     {"a", "\xff", "\xfe", "b"}},
        Segmentation{"EmbeddedNul", std::string("a\0b", 3), {"a", std::string(1, '\0'), "b"}}),
    RowName());

// A position outside the two-character source "ab".
struct BadPosition {
    const char* name;
    std::size_t position;
};

class TextBadPosition : public testing::TestWithParam<BadPosition> {};

// Character, AppendCharacter and Appender::Append must all refuse the position, and the target
// must still be "x" after both failed appends.
TEST_P(TextBadPosition, IsARangeErrorAndChangesNothing) {
    const Text source("ab");
    Text target("x");
    EXPECT_THAT([&] { (void)source.Character(GetParam().position); },
                Raises<platform::ERangeError>("Zeichenposition außerhalb des Textes"));
    EXPECT_THROW(target.AppendCharacter(source, GetParam().position), platform::ERangeError);
    {
        // Room for two bytes and two characters is enough for either character of the source, so
        // only the position can be the cause of the error. The block ends the appender before the
        // target is compared.
        Text::Appender appender(target, 2, 2);
        EXPECT_THAT([&] { appender.Append(source, GetParam().position); },
                    Raises<platform::ERangeError>("Zeichenposition außerhalb des Textes"));
    }
    EXPECT_EQ(target, Text("x"));
}

// Zero guards the counting from 1, 3 is the first position after "ab", and -1 converts to the
// largest std::size_t, where arithmetic on the position could wrap.
INSTANTIATE_TEST_SUITE_P(Text, TextBadPosition,
                         testing::Values(BadPosition{"Zero", 0}, BadPosition{"PastTheEnd", 3},
                                         BadPosition{"Huge", static_cast<std::size_t>(-1)}),
                         RowName());

// Joining keeps the boundaries of both operands and does not segment the result again, so equal
// bytes can make unequal texts.
TEST(Text, JoiningKeepsCharactersWhereTheJunctionWouldMerge) {
    const Text letter("e");
    const Text accent("\u0301");
    const Text joined = letter + accent;
    EXPECT_EQ(joined.utf8(), "e\u0301");
    EXPECT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined.Character(2), "\u0301");
    // The same bytes segmented afresh are one character: a different text.
    EXPECT_NE(joined, Text("e\u0301"));

    // Two regional indicators in one string form a single flag, as in the TwoFlags row; appended
    // one after the other they stay two characters.
    Text flagHalves("\U0001F1E9");
    flagHalves.AppendCharacter(Text("\U0001F1EA"), 1);
    EXPECT_EQ(flagHalves.size(), 2u);
    EXPECT_EQ(flagHalves.utf8(), "\U0001F1E9\U0001F1EA");
}

// Source and target are the same object here, so growing the target must not spoil the bytes or
// boundaries still being read. Two characters in 4 bytes become four in 8, and appending the first
// one again gives five in 11.
TEST(Text, AppendsToItself) {
    Text text("a\u0308b");
    text.Append(text);
    EXPECT_EQ(text, Text("a\u0308ba\u0308b"));
    text.AppendCharacter(text, 1);
    EXPECT_EQ(text.utf8(), "a\u0308ba\u0308ba\u0308");
    EXPECT_EQ(text.size(), 5u);
}

// Changing a copy or a joined text must leave the texts it came from as they were.
TEST(Text, IsAValue) {
    const Text original("abc");
    Text copy = original;
    copy.AppendCharacter(original, 1);
    Text joined = original + copy;
    joined.Append(Text("z"));
    EXPECT_EQ(original, Text("abc"));
    EXPECT_EQ(copy, Text("abca"));
    EXPECT_EQ(joined, Text("abcabcaz"));
}

TEST(Text, DefaultIsEmpty) {
    const Text empty;
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_EQ(empty, Text(""));
    EXPECT_EQ(empty + Text("ab"), Text("ab"));
}

// The fast paths against ICU alone

std::vector<std::string> Characters(const Text& text) {
    // Collects the characters through the public positions, so the comparisons with ICU test
    // Character and size together.
    std::vector<std::string> characters;
    for (std::size_t i = 1; i <= text.size(); ++i)
        characters.emplace_back(text.Character(i));
    return characters;
}

// Each end is a byte offset just past a character and also the start of the next. For "a\r\nb" the
// ends 1, 3 and 4 give "a", "\r\n" and "b".
std::vector<std::string> CharactersByIcu(const std::string& bytes) {
    std::vector<std::string> characters;
    std::size_t begin = 0;
    for (const std::uint32_t end : testsupport::CharacterEndsByIcu(bytes)) {
        characters.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    return characters;
}

// Pieces a generated text is made of: what the fast scan judges itself, what it leaves to
// ICU, and what joins with a neighbour.
const std::vector<std::string> Pieces = {"a",          "Z",           " ",
                                         ".",          "\n",          "\r",
                                         "\r\n",       "\t",          std::string(1, '\0'),
                                         "\u00e4",     "\u00df",      "\u00c4",
                                         "\u017f",     "\u02b0",      "\u0085",
                                         "\u00ad",     "\u00a9",      "\u00ae",
                                         "\u0301",     "\u0308",      "\u0300",
                                         "\u200d",     "\u200c",      "\U0001F44D",
                                         "\U0001F3FD", "\U0001F1E9",  "\U0001F1EA",
                                         "\u0915",     "\u094d",      "\u0937",
                                         "\u0600",     "\u1100",      "\u1161",
                                         "\u11a8",     "\uac00",      "\u0e01",
                                         "\u0e33",     "\u03b1",      "\u0416",
                                         "\u4e2d",     "\xff",        "\x80",
                                         "\xc3",       "\xe2\x82",    "\xf0\x9f\x91",
                                         "\xc0\xaf",   "\xed\xa0\x80"};

TEST(TextFastPaths, AgreeWithIcuOnGeneratedMixedTexts) {
    // The fixed seed makes a failing text come up again on the next run with the same standard
    // library.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> piece(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    // Mostly plain letters, as real text is, so the stretches left to ICU stay short.
    std::uniform_int_distribution<int> plain(0, 2);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes;
        for (int i = length(random); i > 0; --i)
            bytes += plain(random) == 0 ? Pieces[piece(random)] : Pieces[round % 2 == 0 ? 0 : 9];
        const Text text(bytes);
        ASSERT_EQ(Characters(text), CharactersByIcu(bytes)) << testing::PrintToString(bytes);
        // CharacterCount works on the raw bytes without a Text and must reach the same number.
        ASSERT_EQ(platform::CharacterCount(bytes), text.size()) << testing::PrintToString(bytes);
    }
}

// Covers the code points below U+0300, where the combining diacritical marks begin, before, after
// and between the pieces.
TEST(TextFastPaths, AgreeWithIcuForEveryPlainCodePointBesideEachPiece) {
    for (char32_t codePoint = 0; codePoint < 0x300; ++codePoint) {
        std::string plain;
        if (codePoint < 0x80) {
            plain = std::string(1, static_cast<char>(codePoint));
        } else {
            // Two-byte UTF-8 carries the upper bits in the first byte and the lower six in the
            // second: U+00E4 becomes 0xC3 0xA4.
            plain = {static_cast<char>(0xC0 | (codePoint >> 6)),
                     static_cast<char>(0x80 | (codePoint & 0x3F))};
        }
        for (const std::string& piece : Pieces) {
            // The doubled form puts a plain pair on both sides of the piece, so the scan has to
            // stop for the piece and find its way back afterwards.
            for (const std::string& bytes :
                 {plain + piece, piece + plain, plain + plain + piece + plain + plain}) {
                ASSERT_EQ(Characters(Text(bytes)), CharactersByIcu(bytes))
                    << testing::PrintToString(bytes);
            }
        }
    }
}

// What the fast scan takes for granted about the code points it judges itself.
TEST(TextFastPaths, PlainCodePointsAreControlsOrOfClassOther) {
    // Code points of these classes do not join with one another, which permits a boundary between
    // two of them without asking ICU. The carriage return is left out because it joins with a
    // following line feed. Unicode data that classed one of the others differently would fail
    // here.
    for (UChar32 codePoint = 0; codePoint < 0x300; ++codePoint) {
        if (codePoint == '\r')
            continue;
        const auto kind = u_getIntPropertyValue(codePoint, UCHAR_GRAPHEME_CLUSTER_BREAK);
        EXPECT_TRUE(kind == U_GCB_OTHER || kind == U_GCB_CONTROL || kind == U_GCB_LF)
            << std::hex << codePoint;
    }
}

struct Form {
    const char* name;
    std::string utf8;
};

class TextForms : public testing::TestWithParam<Form> {};

// A text of one-byte characters keeps no offsets, whichever way it was built; both forms
// answer alike, and appending moves from one to the other.
TEST_P(TextForms, BuiltByAppendingEqualsSegmentedAtOnce) {
    const Text whole(GetParam().utf8);
    Text appended;
    for (std::size_t i = 1; i <= whole.size(); ++i)
        appended.AppendCharacter(whole, i);
    EXPECT_EQ(appended, whole);
    Text joined;
    // Each character is segmented again on its own and must come back as one character, or the
    // sizes below would differ.
    for (std::size_t i = 1; i <= whole.size(); ++i)
        joined.Append(Text(std::string(whole.Character(i))));
    EXPECT_EQ(joined.size(), whole.size());
    EXPECT_EQ(Characters(joined), Characters(whole));
    Text written;
    {
        // The room is exactly the bytes and characters of the whole, so the last append uses it
        // up.
        Text::Appender appender(written, whole.utf8().size(), whole.size());
        for (std::size_t i = 1; i <= whole.size(); ++i)
            appender.Append(whole, i);
    }
    EXPECT_EQ(written, whole);
    // Reversing twice restores the order, and on the way a wide character that stood last comes
    // first, so the change of form happens at another step. The index is unsigned; the loops stop
    // at 0 before it could wrap.
    Text reversed;
    for (std::size_t i = whole.size(); i >= 1; --i)
        reversed.AppendCharacter(whole, i);
    Text back;
    for (std::size_t i = reversed.size(); i >= 1; --i)
        back.AppendCharacter(reversed, i);
    EXPECT_EQ(back, whole);
}

// What counts is bytes per character, not ASCII: "a\xff\x80z" has one byte in each, while "a\r\nb"
// is pure ASCII with a character of two. The family of four takes 25 bytes, more than a machine
// word holds.
INSTANTIATE_TEST_SUITE_P(
    Text, TextForms,
    testing::Values(Form{"Ascii", "Otto sagt: ja."}, Form{"AsciiWithLoneCarriageReturn", "a\rb\n"},
                    Form{"LoneInvalidBytes", "a\xff\x80z"}, Form{"AsciiThenUmlaut", "abc\u00e4"},
                    Form{"UmlautThenAscii", "\u00e4abc"}, Form{"CarriageReturnLineFeed", "a\r\nb"},
                    Form{"EmojiAmongLetters", "x\U0001F44D\U0001F3FDy"},
                    Form{"ClusterLongerThanAWordAmongLetters",
                         "ab\u00e4\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466"
                         "cd\u00f6 efghijklmnopqrstuvwxyz"}),
    RowName());

struct Appending {
    const char* name;
    std::string start;
    std::size_t bytes;
    std::size_t characters;
    std::vector<std::size_t> positions; // of "a\u00e4b", appended in this order
    std::string expected;
};

class TextAppender : public testing::TestWithParam<Appending> {};

// The text holds what was appended, in its one form, however much room was made.
TEST_P(TextAppender, KeepsWhatWasAppended) {
    const Text source("a\u00e4b");
    Text text(GetParam().start);
    {
        Text::Appender appender(text, GetParam().bytes, GetParam().characters);
        for (const std::size_t position : GetParam().positions)
            appender.Append(source, position);
    }
    EXPECT_EQ(text, Text(GetParam().expected));
    EXPECT_EQ(text.utf8(), GetParam().expected);
}

// In the third row the room allows for a two-byte character but only "b" and "a" arrive; the
// result must still equal "xba" segmented at once. Unused room must not show in the text either.
INSTANTIATE_TEST_SUITE_P(
    Text, TextAppender,
    testing::Values(Appending{"WholeRoomOntoOneByteText", "x", 4, 3, {3, 2, 1}, "xb\u00e4a"},
                    Appending{"WholeRoomOntoOffsets", "\u00f6", 4, 3, {3, 2, 1}, "\u00f6b\u00e4a"},
                    Appending{"OneByteCharactersOfRoomForMore", "x", 4, 3, {3, 1}, "xba"},
                    Appending{"NothingAppended", "x", 4, 3, {}, "x"},
                    Appending{"IntoAnEmptyText", "", 1, 1, {1}, "a"}),
    RowName());

// Room that holds "a" but not the character appended next.
struct BeyondRoom {
    const char* name;
    std::size_t bytes;
    std::size_t characters;
    std::size_t position; // of "a\u00e4b", after "a" has been appended
};

class TextAppenderBeyondRoom : public testing::TestWithParam<BeyondRoom> {};

// The refused position is valid in the source; running out of room raises the same error as a bad
// position, and the "a" written before it stays.
TEST_P(TextAppenderBeyondRoom, IsARangeErrorAndKeepsWhatFitted) {
    const Text source("a\u00e4b");
    Text text("x");
    {
        Text::Appender appender(text, GetParam().bytes, GetParam().characters);
        appender.Append(source, 1);
        EXPECT_THAT([&] { appender.Append(source, GetParam().position); },
                    Raises<platform::ERangeError>("Zeichenposition außerhalb des Textes"));
    }
    EXPECT_EQ(text, Text("xa"));
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextAppenderBeyondRoom,
    testing::Values(BeyondRoom{"NoCharacterLeft", 3, 1, 3}, BeyondRoom{"TooFewBytesLeft", 2, 2, 2},
                    BeyondRoom{"SeveralBytesWhereEachCharacterHasOne", 3, 3, 2}),
    RowName());

TEST(Text, OneByteCharactersMayFollowOffsetsAndLeadBack) {
    Text text("\u00e4");
    text.Append(Text("bc"));
    text.AppendCharacter(Text("d"), 1);
    EXPECT_EQ(Characters(text), (std::vector<std::string>{"\u00e4", "b", "c", "d"}));
    // Copying from position 2 leaves out the umlaut, so one-byte characters are read from a text
    // that keeps offsets into one that needs none.
    Text tail;
    for (std::size_t i = 2; i <= text.size(); ++i)
        tail.AppendCharacter(text, i);
    // Without the umlaut no character has two bytes: the same text as one segmented afresh.
    EXPECT_EQ(tail, Text("bcd"));
}

} // namespace
