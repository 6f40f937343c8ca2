#pragma once

// The "Arbeitsblatt": what a worksheet of a computation the class watched asks and what its key
// answers, from the courses the "Ablauf" window shows. No Qt: SheetLayout places it on pages,
// pictures/WorksheetPrinter draws them.

#include "funktionen/CourseSteps.h"
#include "funktionen/Exercise.h"
#include "funktionen/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace funktionen {

// What the user chose in the worksheet's dialog.
struct WorksheetChoice {
    bool recursive = true;
    bool iterative = true;
    bool struktogramm = false; // the routine as a Struktogramm, else as its program's lines
    bool solution = true;      // "Lösung beilegen"
    // Of a deep course, the rows of the first levels or steps, and of the last ones where there
    // are more.
    std::int64_t first = 8;
    std::int64_t last = 2;
};

// A row of a worksheet's table: its cells as the course writes them. A gap row stands for the
// rows left out, its one cell "… 9 999 990 Ebenen …".
struct SheetRow {
    std::vector<std::string> cells;
    bool given = false; // filled on the worksheet too
    bool gap = false;
};

struct SheetTable {
    std::string title;
    std::vector<std::string> columns;
    std::vector<SheetRow> rows;
};

// A node of the call tree to fill in: "Q(4) = …".
struct SheetTreeNode {
    std::string call;  // "Q(4)"
    std::string value; // "3"
    std::size_t depth = 0;
    bool repeated = false;
};

// One twin's part: its routine, the task and its tables.
struct SheetPart {
    std::string heading;              // "Rekursiv: KapitalRek"
    Routine routine;                  // drawn as a Struktogramm where it is chosen
    std::vector<std::string> program; // else its listing's lines
    std::vector<std::string> tasks;   // one per table that has one
    std::vector<SheetTable> tables;   // side by side where they fit
    std::string treeTask;             // Hofstadter Q up to 10: the call tree
    std::vector<SheetTreeNode> tree;
};

struct Worksheet {
    std::string title;  // "Übungen Rekursion – Arbeitsblatt"
    std::string inputs; // "Kapital: A = 1000, B = 5, C = 10"
    std::vector<SheetPart> parts;
    bool struktogramm = false;
    bool solution = true;
};

// The worksheet of the exercise's computation on `inputs`, of the courses chosen that are given
// (a null course is not shown), with the rows `choice` keeps. Numbers as `decimalSeparator`
// writes them. Throws nothing but std::bad_alloc.
Worksheet MakeWorksheet(const Exercise& exercise, const Inputs& inputs,
                        const CourseSteps* recursive, const CourseSteps* iterative,
                        const WorksheetChoice& choice, char32_t decimalSeparator);

// The inputs as the fields held them: "A = 1000, B = 5, C = 10".
std::string InputsLine(const Exercise& exercise, const Inputs& inputs, char32_t decimalSeparator);

// The rows of `table` that `choice` keeps, in their order, a gap row where some are left out.
std::vector<SheetRow> ChosenRows(const TraceTable& table, const WorksheetChoice& choice);

} // namespace funktionen
