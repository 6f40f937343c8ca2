#include "platform/core/Exceptions.h"
#include "platform/core/Text.h"

#include "NamedRows.h"
#include "Raises.h"
#include "TextPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::Raises;
using testsupport::RowName;

using platform::Text;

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
    ASSERT_EQ(text.size(), row.characters.size());
    for (std::size_t i = 1; i <= text.size(); ++i)
        EXPECT_EQ(text.Character(i), row.characters[i - 1]) << "position " << i;
}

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

struct BadPosition {
    const char* name;
    std::size_t position;
};

class TextBadPosition : public testing::TestWithParam<BadPosition> {};

TEST_P(TextBadPosition, IsARangeErrorAndChangesNothing) {
    const Text source("ab");
    Text target("x");
    EXPECT_THAT([&] { (void)source.Character(GetParam().position); },
                Raises<platform::ERangeError>("Zeichenposition außerhalb des Textes"));
    EXPECT_THROW(target.AppendCharacter(source, GetParam().position), platform::ERangeError);
    EXPECT_EQ(target, Text("x"));
}

INSTANTIATE_TEST_SUITE_P(Text, TextBadPosition,
                         testing::Values(BadPosition{"Zero", 0}, BadPosition{"PastTheEnd", 3},
                                         BadPosition{"Huge", static_cast<std::size_t>(-1)}),
                         RowName());

TEST(Text, JoiningKeepsCharactersWhereTheJunctionWouldMerge) {
    const Text letter("e");
    const Text accent("\u0301");
    const Text joined = letter + accent;
    EXPECT_EQ(joined.utf8(), "e\u0301");
    EXPECT_EQ(joined.size(), 2u);
    EXPECT_EQ(joined.Character(2), "\u0301");
    // The same bytes segmented afresh are one character: a different text.
    EXPECT_NE(joined, Text("e\u0301"));

    Text flagHalves("\U0001F1E9");
    flagHalves.AppendCharacter(Text("\U0001F1EA"), 1);
    EXPECT_EQ(flagHalves.size(), 2u);
    EXPECT_EQ(flagHalves.utf8(), "\U0001F1E9\U0001F1EA");
}

TEST(Text, AppendsToItself) {
    Text text("a\u0308b");
    text.Append(text);
    EXPECT_EQ(text, Text("a\u0308ba\u0308b"));
    text.AppendCharacter(text, 1);
    EXPECT_EQ(text.utf8(), "a\u0308ba\u0308ba\u0308");
    EXPECT_EQ(text.size(), 5u);
}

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

} // namespace
