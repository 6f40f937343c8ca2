#pragma once

// A recorded course as a learner steps through it: its events in order, and for each event what
// the pictures show. Built once from a course; stepping reads it and computes nothing again.

#include "funktionen/Prediction.h"
#include "funktionen/Routine.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace funktionen {

// One box of the "Stapel" picture: a level of a recursion alive at the event, the omitted levels
// of a deep course, or a loop's variables.
struct StackBox {
    enum class Role {
        Level,     // a level waiting for the one it called
        Base,      // the base case's level
        Returning, // the level handing its value to the one below
        Receiving, // the level below it, which receives that value and makes its step
        Omitted,   // "… 9 999 980 Ebenen …"
        Loop       // a loop's one box
    };
    Role role = Role::Level;
    // The routine and its arguments with their names: "KapitalRek  n = 8  K0 = 1000  p = 5";
    // a loop's variables: "KapitalIter  Jahr = 3  K = 1157,625".
    std::string call;
    // "liefert 1157,625" (Returning, Base); "erhält 1102,5, liefert 1102,5 · 5 / 100 + 1102,5"
    // (Receiving); empty otherwise.
    std::string value;
    // "64 B, 512 B tiefer im Speicher als Ebene 1"; empty where there is nothing to say.
    std::string frame;
};

// One cell of Hofstadter's table at an event. Cells come in rising k; a gap between two k that
// are not neighbours is drawn as "…".
struct TableCell {
    enum class Role {
        Known,   // filled before the current term
        Current, // the term the event computes
        Read     // one of the two terms it reads: an arrow goes from Current to each
    };
    std::int64_t k = 0;
    std::string value;
    Role role = Role::Known;
    bool twice = false; // a Read cell that the term reads for both its summands
};

// One call of the plain recursion of Hofstadter Q, in the order they are made.
struct CallTreeNode {
    std::int64_t k = 0;
    std::int64_t value = 0;
    std::size_t depth = 0; // the first call's is 0
    bool repeated = false; // a call it made before: shaded, labelled "wiederholt", not followed
};

struct CourseEvent {
    enum class Kind { Call, Base, Return, Step, Term, TreeCall, Omitted };
    Kind kind = Kind::Call;
    std::size_t line = 0;         // its row in the column's list
    Tag part = Tag::None;         // the statement of the column's routine it executes
    std::vector<StackBox> stack;  // the first level (or the loop's box) first, the newest last
    std::vector<TableCell> table; // Hofstadter Q only: the cells kept of its table
    std::int64_t tableSize = 0;   // the terms the table holds, Q(1) to Q(tableSize)
    std::optional<std::size_t> treeNode; // the call tree's node of a TreeCall
    // What the twins share at this event, where the loop keeps pace with the recursion: the
    // twin's event with the same key holds the same values.
    std::optional<std::array<std::int64_t, 2>> pace;
    // What "Vorhersagen" asks before the event is shown; none where the event brings no value
    // the learner can work out first.
    std::optional<Question> question;
    // What the event shows in words: "Schritt 14 von 23: Ebene 9 liefert 1102,5 an Ebene 8;
    // 9 Ebenen auf dem Stapel".
    std::string description;
};

// A level or a step of a trace table, its cells as the course writes them.
struct TraceRow {
    std::int64_t index = 0;         // the level, step or term; a loop's start is step 0
    std::vector<std::string> cells; // one per column, the index's first: "3", "KapitalRek(8; …)"
    bool given = false;             // known before the routine runs (a loop's start, Q(1), Q(2))
};

// The course as a table to trace by hand: the recursion's "Hinweg" and "Rückweg", a loop's
// variables after each step, Hofstadter's terms. Its rows are those the course keeps: all of
// them, or the first and the last ones of a deep course.
struct TraceTable {
    std::string title; // "Hinweg", "Rückweg", "Schleife", "Tabelle"
    // What the learner fills in: "Trage ein, womit jede Ebene aufruft und was sie liefert.";
    // empty where the table before it says it.
    std::string task;
    std::vector<std::string> columns; // "Ebene", "Aufruf"
    std::vector<TraceRow> rows;       // in the order the routine makes them
    std::int64_t count = 0;           // the levels, steps or terms of the whole course
    std::string one;                  // what a row is, for "… 9 999 990 Ebenen …"
    std::string many;
};

// One column's course: "Rekursiv" or "Iterativ".
struct CourseSteps {
    std::vector<std::string> lines; // the list's lines, as the column shows and copies them
    Routine routine;                // the twin's, as the listing and the Struktogramm show it
    std::vector<CourseEvent> events;
    std::vector<TraceTable> traces;     // its trace tables, for the worksheet
    std::vector<CallTreeNode> callTree; // Hofstadter Q up to 10, else empty
    // Hofstadter Q with a call tree: the plain recursion, whose statements the tree's calls
    // execute (their events' parts); else empty.
    Routine treeRoutine;
    std::int64_t treeCalls = 0;  // the plain recursion's calls, for the tree's caption
    std::int64_t tableCalls = 0; // the table's 5(n − 2) + 1, beside it
    // A line under the stack for the whole course, e.g. "Endrekursion: 4 Ebenen, ein gemeinsamer
    // Rahmen: …"; empty where there is none.
    std::string stackNote;
    // Which way of the recursion its loop keeps pace with: "Die Schleife geht den Rückweg der
    // Rekursion"; empty for a loop's own course.
    std::string paceLine;
};

} // namespace funktionen
