// The table of exercises against what the design fixes of each button, and against the files
// beside the program that list the exercises: each must name every one the table holds.

#include "funktionen/Exercises.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using funktionen::Exercise;
using funktionen::Exercises;
using testsupport::PrintTo;

// What the design fixes of each exercise's button: its name, caption and hint.
struct Button {
    const char* name;
    const char* button;
    const char* caption;
    const char* hint;
};

const std::array<Button, 4> Buttons{{
    {"HofstadterQ", "Button1", "Hofstadter Q", "A: n"},
    {"Kapital", "Button2", "Kapital", "A: Kapital, B: Zinssatz in %, C: Jahre"},
    {"Ggt", "Button3", "ggT (A,B)", "A, B: ganze Zahlen"},
    {"Palindrom", "Button4", "Palindrom", "A: Text"},
}};

class ExerciseTable : public testing::TestWithParam<Button> {};

TEST_P(ExerciseTable, HoldsTheButtonAsDesigned) {
    const Button& row = GetParam();
    const Exercise& exercise = funktionen::ExerciseOf(row.button);
    EXPECT_EQ(exercise.name, row.caption);
    EXPECT_EQ(exercise.hint, row.hint);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExerciseTable, testing::ValuesIn(Buttons),
                         testsupport::RowName());

TEST(ExerciseTable, HoldsTheDesignedButtonsInTheirOrder) {
    ASSERT_EQ(Exercises().size(), Buttons.size());
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        EXPECT_EQ(Exercises()[i]->button, Buttons[i].button);
}

std::string Read(const std::string& path) {
    std::ifstream file(std::string(REKURSION_SOURCE_DIR) + "/" + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The manual page's text as it reads: quotes, no-break spaces and hyphens unescaped.
std::string Unroff(std::string text) {
    ReplaceAll(text, "\\(lq", "“");
    ReplaceAll(text, "\\(rq", "”");
    ReplaceAll(text, "\\~", " ");
    ReplaceAll(text, "\\-", "-");
    return text;
}

std::string NumberWord(std::size_t n) {
    constexpr std::array<const char*, 11> Words{"no",  "one",   "two",   "three", "four", "five",
                                                "six", "seven", "eight", "nine",  "ten"};
    return n < Words.size() ? Words[n] : std::to_string(n);
}

std::size_t TwinCount() {
    return static_cast<std::size_t>(std::count_if(Exercises().begin(), Exercises().end(),
                                                  [](const Exercise* e) { return e->HasTwins(); }));
}

// The parts one after the other. Appending, where "a" + std::string(b) would make GCC 12 at -O3
// warn falsely of overlapping copies (its bug 105329).
std::string Joined(std::initializer_list<std::string_view> parts) {
    std::string joined;
    for (const std::string_view part : parts)
        joined += part;
    return joined;
}

std::string FirstWord(std::string_view name) {
    return std::string(name.substr(0, name.find(' ')));
}

// A file that lists the exercises, and how it names one of them.
struct Document {
    const char* name;
    const char* path;
    std::string (*read)(const std::string& path);
    std::vector<std::string> (*names)(const Exercise& exercise);
    bool countsButtons; // says "four buttons" and "the last three", those with twins
};

std::string Plain(const std::string& path) {
    return Read(path);
}

const std::array<Document, 7> Documents{{
    {"ManualPage", "resources/rekursion.1",
     [](const std::string& path) { return Unroff(Read(path)); },
     [](const Exercise& exercise) {
         return std::vector<std::string>{Joined({".B ", exercise.name, "\n"}),
                                         Joined({"“", exercise.hint, "”"})};
     },
     true},
    {"Metainfo", "resources/example.c_seed_78f22162.rekursion.metainfo.xml", Plain,
     [](const Exercise& exercise) {
         return std::vector<std::string>{Joined({"<li>", exercise.name, ": "})};
     },
     true},
    {"PackageDescription", "packaging/description", Plain,
     [](const Exercise& exercise) { return std::vector<std::string>{std::string(exercise.name)}; },
     true},
    {"DesktopEntry", "resources/example.c_seed_78f22162.rekursion.desktop", Plain,
     [](const Exercise& exercise) {
         return std::vector<std::string>{Joined({";", FirstWord(exercise.name), ";"})};
     },
     false},
    {"AccessibilityTree", "tests/e2e/atspi_tree.py", Plain,
     [](const Exercise& exercise) {
         return std::vector<std::string>{Joined({"\"", exercise.name, "\""})};
     },
     false},
    {"Usage", "docs/usage.md", Plain,
     [](const Exercise& exercise) {
         return std::vector<std::string>{Joined({"| ", exercise.name, " | ", exercise.hint, " |"})};
     },
     true},
    {"Readme", "README.md", Plain,
     [](const Exercise& exercise) { return std::vector<std::string>{std::string(exercise.name)}; },
     true},
}};

class ExerciseDocuments : public testing::TestWithParam<Document> {};

TEST_P(ExerciseDocuments, NameEveryExercise) {
    const Document& document = GetParam();
    const std::string text = document.read(document.path);
    ASSERT_FALSE(text.empty()) << document.path;
    for (const Exercise* exercise : Exercises())
        for (const std::string& name : document.names(*exercise))
            EXPECT_NE(text.find(name), std::string::npos) << document.path << " lacks " << name;
    if (document.countsButtons) {
        const std::string buttons = Joined({NumberWord(Exercises().size()), " buttons"});
        EXPECT_NE(text.find(buttons), std::string::npos) << document.path << " lacks " << buttons;
        const std::string twins = Joined({"the last ", NumberWord(TwinCount())});
        EXPECT_NE(text.find(twins), std::string::npos) << document.path << " lacks " << twins;
    }
}

// The accessibility test looks for the buttons in the table's order, and for no others.
TEST(ExerciseDocuments, AccessibilityTreeListsTheButtonsInOrder) {
    std::string expected = "BUTTONS = (";
    for (const Exercise* exercise : Exercises())
        expected += Joined({exercise == Exercises().front() ? "\"" : ", \"", exercise->name, "\""});
    EXPECT_NE(Read("tests/e2e/atspi_tree.py").find(expected + ")\n"), std::string::npos)
        << expected;
}

INSTANTIATE_TEST_SUITE_P(Files, ExerciseDocuments, testing::ValuesIn(Documents),
                         testsupport::RowName());

} // namespace
