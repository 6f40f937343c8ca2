#include "funktionen.h"
#include "funktionen/SheetLayout.h"
#include "funktionen/Worksheet.h"

#include "BigStack.h"
#include "NamedRows.h"
#include "Twins.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

using funktionen::CourseSteps;
using funktionen::Exercise;
using funktionen::SheetRow;
using funktionen::Way;
using funktionen::WorksheetChoice;

CourseSteps Steps(const Exercise& exercise, Way way, const std::function<void()>& run) {
    CourseSteps steps;
    RunOnComputationStack([&] { steps = testsupport::StepsOf(exercise, way, run, U','); });
    return steps;
}

// A table's rows as the worksheet's key shows them: each row's cells joined by " | ".
std::vector<std::string> Lines(const std::vector<SheetRow>& rows) {
    std::vector<std::string> lines;
    for (const SheetRow& row : rows) {
        std::string line;
        for (const std::string& cell : row.cells)
            line += (line.empty() ? "" : " | ") + cell;
        lines.push_back(line);
    }
    return lines;
}

WorksheetChoice Keeping(std::int64_t first, std::int64_t last) {
    WorksheetChoice choice;
    choice.first = first;
    choice.last = last;
    return choice;
}

// A table of a twin's course and the rows of it that a worksheet keeps.
struct TableRow {
    const char* name;
    const Exercise* exercise;
    Way way;
    std::function<void()> run;
    std::size_t table;
    WorksheetChoice choice;
    std::string title;
    std::vector<std::string> columns;
    std::vector<std::string> rows;
};

class WorksheetTables : public testing::TestWithParam<TableRow> {};

TEST_P(WorksheetTables, KeepTheChosenRows) {
    const TableRow& row = GetParam();
    const CourseSteps steps = Steps(*row.exercise, row.way, row.run);
    ASSERT_LT(row.table, steps.traces.size());
    const funktionen::TraceTable& table = steps.traces[row.table];
    EXPECT_EQ(table.title, row.title);
    EXPECT_EQ(table.columns, row.columns);
    EXPECT_EQ(Lines(funktionen::ChosenRows(table, row.choice)), row.rows);
}

using namespace funktionen;

INSTANTIATE_TEST_SUITE_P(
    Worksheet, WorksheetTables,
    testing::Values(
        TableRow{"KapitalRekHinweg",
                 &KapitalExercise,
                 Way::Recursive,
                 [] { KapitalRek(2, 1000, 5); },
                 0,
                 {},
                 "Hinweg",
                 {"Ebene", "Aufruf"},
                 {"1 | KapitalRek(2; 1000; 5)", "2 | KapitalRek(1; 1000; 5)",
                  "3 | KapitalRek(0; 1000; 5)"}},
        // The base case receives nothing; each level above receives what the one below returns.
        TableRow{"KapitalRekRueckweg",
                 &KapitalExercise,
                 Way::Recursive,
                 [] { KapitalRek(2, 1000, 5); },
                 1,
                 {},
                 "Rückweg",
                 {"Ebene", "erhält", "liefert"},
                 {"3 | – | 1000", "2 | 1000 | 1050", "1 | 1050 | 1102,5"}},
        TableRow{"KapitalIterFromItsStart",
                 &KapitalExercise,
                 Way::Iterative,
                 [] { KapitalIter(2, 1000, 5); },
                 0,
                 {},
                 "Schleife",
                 {"Schritt", "Jahr", "K"},
                 {"Start | 0 | 1000", "1 | 1 | 1050", "2 | 2 | 1102,5"}},
        TableRow{"GgtIterTwoVariables",
                 &GgtExercise,
                 Way::Iterative,
                 [] { GgtIter(12, 18); },
                 0,
                 {},
                 "Schleife",
                 {"Schritt", "a", "b"},
                 {"Start | 12 | 18", "1 | 6 | 12", "2 | 0 | 6"}},
        // The start names r only; the steps' columns hold it in its place.
        TableRow{"PalindromIterStartWithoutI",
                 &PalindromExercise,
                 Way::Iterative,
                 [] { PalindromIter(Text("ab")); },
                 0,
                 {},
                 "Schleife",
                 {"Schritt", "i", "r"},
                 {"Start |  | „“", "1 | 2 | „b“", "2 | 1 | „ba“"}},
        TableRow{
            "HofstadterTerms",
            &HofstadterQExercise,
            Way::Recursive,
            [] { HofstadterQ(4); },
            0,
            {},
            "Tabelle",
            {"n", "t = Q(n − 1)", "u = Q(n − 2)", "Q(n − t) + Q(n − u)", "Q(n)"},
            {"1 |  |  |  | 1", "2 |  |  |  | 1", "3 | 1 | 1 | 1 + 1 | 2", "4 | 2 | 1 | 1 + 2 | 3"}},
        // The first 8 and the last 2 of 12 levels.
        TableRow{"TwelveLevelsFirstEightLastTwo",
                 &GgtExercise,
                 Way::Recursive,
                 [] { GgtRek(233, 144); },
                 0,
                 {},
                 "Hinweg",
                 {"Ebene", "Aufruf"},
                 {"1 | GgtRek(233; 144)", "2 | GgtRek(144; 89)", "3 | GgtRek(89; 55)",
                  "4 | GgtRek(55; 34)", "5 | GgtRek(34; 21)", "6 | GgtRek(21; 13)",
                  "7 | GgtRek(13; 8)", "8 | GgtRek(8; 5)", "… 2\u00a0Ebenen …", "11 | GgtRek(2; 1)",
                  "12 | GgtRek(1; 0)"}},
        // Leaving out one of 11 would save nothing.
        TableRow{"ElevenLevelsAllKept",
                 &KapitalExercise,
                 Way::Recursive,
                 [] { KapitalRek(10, 1, 0); },
                 1,
                 Keeping(8, 2),
                 "Rückweg",
                 {"Ebene", "erhält", "liefert"},
                 {"11 | – | 1", "10 | 1 | 1", "9 | 1 | 1", "8 | 1 | 1", "7 | 1 | 1", "6 | 1 | 1",
                  "5 | 1 | 1", "4 | 1 | 1", "3 | 1 | 1", "2 | 1 | 1", "1 | 1 | 1"}},
        // The way back of ten million levels: the deepest first, then the first two.
        TableRow{"TenMillionLevelsBack",
                 &KapitalExercise,
                 Way::Recursive,
                 [] { KapitalRek(9'999'999, 1, 0); },
                 1,
                 Keeping(2, 1),
                 "Rückweg",
                 {"Ebene", "erhält", "liefert"},
                 {"10\u202f000\u202f000 | – | 1", "… 9\u202f999\u202f997\u00a0Ebenen …",
                  "2 | 1 | 1", "1 | 1 | 1"}},
        TableRow{"TenMillionStepsLoop",
                 &KapitalExercise,
                 Way::Iterative,
                 [] { KapitalIter(9'999'999, 1, 0); },
                 0,
                 Keeping(1, 1),
                 "Schleife",
                 {"Schritt", "Jahr", "K"},
                 {"Start | 0 | 1", "1 | 1 | 1", "… 9\u202f999\u202f997\u00a0Schritte …",
                  "9\u202f999\u202f999 | 9999999 | 1"}}),
    RowName());

// The inputs as the fields held them, in the order the button reads them.
struct InputsRow {
    const char* name;
    const Exercise* exercise;
    Inputs inputs;
    std::string line;
};

class WorksheetInputs : public testing::TestWithParam<InputsRow> {};

TEST_P(WorksheetInputs, AsTheFieldsHeldThem) {
    EXPECT_EQ(InputsLine(*GetParam().exercise, GetParam().inputs, U','), GetParam().line);
}

Inputs KapitalInputs() {
    Inputs inputs;
    inputs.reals = {1000, 2.5};
    inputs.integers[0] = 10;
    return inputs;
}

Inputs TextInputs(const char* text) {
    Inputs inputs;
    inputs.text = Text(text);
    return inputs;
}

INSTANTIATE_TEST_SUITE_P(
    Worksheet, WorksheetInputs,
    testing::Values(
        InputsRow{"Kapital", &KapitalExercise, KapitalInputs(), "A = 1000; B = 2,5; C = 10"},
        InputsRow{"Ggt", &GgtExercise, Inputs{{-4, 6}, {}, {}}, "A = -4; B = 6"},
        InputsRow{"Palindrom", &PalindromExercise, TextInputs("abc"), "A = „abc“"},
        InputsRow{"PalindromLong", &PalindromExercise, TextInputs("abcdefghijklmnopqrstuvwxyz"),
                  "A = „abcdefghijklmnopqrst…“ (26\u00a0Zeichen)"}),
    RowName());

// Laid out with every character 5 points wide: the key begins a page of its own, and a table too
// wide for the page is narrowed to it.
TEST(SheetLayout, KeyOnAPageOfItsOwnAndTablesWithinTheWidth) {
    SheetMetrics metrics;
    metrics.width = [](const std::string& text, SheetFont) {
        return 5.0 * static_cast<double>(text.size());
    };
    metrics.lineHeight = [](SheetFont) { return 12.0; };
    Worksheet sheet;
    sheet.title = "Übungen Rekursion – Arbeitsblatt";
    sheet.inputs = "Kapital: A = 1";
    SheetPart part;
    part.heading = "Rekursiv: KapitalRek";
    part.program = {"funktion KapitalRek(n, K0, p)"};
    part.tables.push_back(
        {"Hinweg", {"Ebene", std::string(200, 'x')}, {{{"1", "y"}, false, false}}});
    sheet.parts.push_back(part);
    const std::vector<SheetPage> pages = LayOutSheet(sheet, metrics);
    ASSERT_EQ(pages.size(), 2U);
    EXPECT_EQ(pages[1].texts.front().text, "Lösung");
    for (const SheetPage& page : pages)
        for (const PlacedLine& line : page.lines) {
            EXPECT_GE(std::min(line.x1, line.x2), SheetMargin - 0.01);
            EXPECT_LE(std::max(line.x1, line.x2), SheetWidth - SheetMargin + 0.01);
            EXPECT_LE(std::max(line.y1, line.y2), SheetHeight - SheetMargin + 0.01);
        }
    const auto blank = [&](const SheetPage& page) {
        return std::none_of(page.texts.begin(), page.texts.end(),
                            [](const PlacedText& text) { return text.text == "y"; });
    };
    EXPECT_TRUE(blank(pages[0]));
    EXPECT_FALSE(blank(pages[1]));
    sheet.solution = false;
    EXPECT_EQ(LayOutSheet(sheet, metrics).size(), 1U);
}

} // namespace
