#pragma once

#include "funktionen/CourseSteps.h"
#include "funktionen/CourseText.h"
#include "funktionen/Routine.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Small courses written by hand as the pictures receive them: KapitalRek and KapitalIter with
// K0 = 1000, p = 5, n = 2, and Hofstadter Q's table for A = 6 and call tree for A = 4.
namespace fixtures {

using funktionen::CallTreeNode;
using funktionen::CourseEvent;
using funktionen::CourseSteps;
using funktionen::StackBox;
using funktionen::TableCell;
using Box = StackBox::Role;
using Cell = TableCell::Role;
using Kind = CourseEvent::Kind;
using funktionen::Tag;

// The routines of the courses below, in a form of their own: an "sonst" branch holding the call.
inline constexpr auto KapitalRek = funktionen::Function(
    "KapitalRek", "n, K0, p", funktionen::RecursionTags,
    funktionen::If("n = 0", funktionen::Then(funktionen::Give("K0").Runs(Tag::Base)),
                   funktionen::Else(
                       funktionen::Set("K", "KapitalRek(n − 1, K0, p)").Recursive().Runs(Tag::Call),
                       funktionen::Give("K · p / 100 + K").Runs(Tag::Return))));
inline constexpr auto KapitalIter = funktionen::Function(
    "KapitalIter", "n, K, p", funktionen::LoopTags,
    funktionen::For("Jahr := 1 bis n", funktionen::Set("K", "K · p / 100 + K").Runs(Tag::Step))
        .Runs(Tag::Start),
    funktionen::Give("K"));
inline constexpr std::array QTags{Tag::Given, Tag::Term};
inline constexpr auto Q = funktionen::Function(
    "Q", "n", QTags,
    funktionen::If("n ≤ 2", funktionen::Then(funktionen::Give("1").Runs(Tag::Given))),
    funktionen::Give("Q(n − Q(n − 1)) + Q(n − Q(n − 2))").Recursive().Runs(Tag::Term));

// The header's structs, filled without designated initialisers, for which g++ asks every field.
inline StackBox MakeBox(Box role, std::string call, std::string value = "",
                        std::string frame = "") {
    StackBox box;
    box.role = role;
    box.call = std::move(call);
    box.value = std::move(value);
    box.frame = std::move(frame);
    return box;
}

inline TableCell MakeCell(std::int64_t k, std::string value, Cell role = Cell::Known) {
    TableCell cell;
    cell.k = k;
    cell.value = std::move(value);
    cell.role = role;
    return cell;
}

inline CallTreeNode MakeCall(std::int64_t k, std::int64_t value, std::size_t depth,
                             bool repeated = false) {
    CallTreeNode node;
    node.k = k;
    node.value = value;
    node.depth = depth;
    node.repeated = repeated;
    return node;
}

inline CourseEvent MakeEvent(Kind kind, std::size_t line, Tag part, std::string description) {
    CourseEvent event;
    event.kind = kind;
    event.line = line;
    event.part = part;
    event.description = std::move(description);
    return event;
}

inline StackBox Level(int level, int n, Box role = Box::Level, const char* value = "") {
    return MakeBox(role,
                   "Ebene " + std::to_string(level) + ": KapitalRek  n = " + std::to_string(n) +
                       "  K0 = 1000  p = 5",
                   value, "64 B");
}

// Three levels down, the base case, and two returns.
inline CourseSteps KapitalRecursive() {
    CourseSteps steps;
    steps.lines = {"Ebene 1: KapitalRek(2; 1000; 5)",
                   "Ebene 2: KapitalRek(1; 1000; 5)",
                   "Ebene 3: KapitalRek(0; 1000; 5): Basisfall, liefert 1000",
                   "Ebene 2 liefert 1050",
                   "Ebene 1 liefert 1102,5",
                   "Stapel: 64 B je Ebene"};
    steps.routine = KapitalRek;
    const StackBox one = Level(1, 2);
    const StackBox two = Level(2, 1);
    const auto add = [&steps](CourseEvent event, std::vector<StackBox> stack) {
        event.stack = std::move(stack);
        steps.events.push_back(std::move(event));
    };
    add(MakeEvent(Kind::Call, 0, Tag::Call,
                  "Schritt 1 von 5: Ebene 1 ruft KapitalRek(2; 1000; 5); 1 Ebene"),
        {one});
    add(MakeEvent(Kind::Call, 1, Tag::Call,
                  "Schritt 2 von 5: Ebene 2 ruft KapitalRek(1; 1000; 5); 2 Ebenen"),
        {one, two});
    add(MakeEvent(Kind::Base, 2, Tag::Base, "Schritt 3 von 5: Ebene 3 ist der Basisfall; 3 Ebenen"),
        {one, two, Level(3, 0, Box::Base, "liefert 1000")});
    add(MakeEvent(Kind::Return, 3, Tag::Return,
                  "Schritt 4 von 5: Ebene 3 liefert 1000 an Ebene 2; 3 Ebenen"),
        {one, Level(2, 1, Box::Receiving, "erhält 1000, liefert 1000 · 5 / 100 + 1000"),
         Level(3, 0, Box::Returning, "liefert 1000")});
    add(MakeEvent(Kind::Return, 4, Tag::Return,
                  "Schritt 5 von 5: Ebene 2 liefert 1050 an Ebene 1; 2 Ebenen"),
        {Level(1, 2, Box::Receiving, "erhält 1050, liefert 1050 · 5 / 100 + 1050"),
         Level(2, 1, Box::Returning, "liefert 1050")});
    return steps;
}

// A loop of two steps in its one box.
inline CourseSteps KapitalIterative() {
    CourseSteps steps;
    steps.lines = {"Schritt 1: K = 1050", "Schritt 2: K = 1102,5"};
    steps.routine = KapitalIter;
    for (int year = 1; year <= 2; ++year) {
        const std::string y = std::to_string(year);
        CourseEvent event = MakeEvent(Kind::Step, static_cast<std::size_t>(year - 1), Tag::Step,
                                      "Schritt " + y + " von 2: Jahr " + y);
        event.stack = {MakeBox(
            Box::Loop, "KapitalIter  Jahr = " + y + "  K = " + (year == 1 ? "1050" : "1102,5"), "",
            "48 B")};
        steps.events.push_back(event);
    }
    steps.stackNote = "Schleife: ein Rahmen für alle Schritte";
    return steps;
}

// Q(1) … Q(6) = 1, 1, 2, 3, 3, 4: the table up to `current`, which reads the terms `reads`.
inline std::vector<TableCell> QTable(std::int64_t current, std::vector<std::int64_t> reads) {
    const char* values[] = {"1", "1", "2", "3", "3", "4"};
    std::vector<TableCell> cells;
    for (std::int64_t k = 1; k <= current; ++k) {
        const bool read = std::find(reads.begin(), reads.end(), k) != reads.end();
        cells.push_back(MakeCell(k, values[k - 1],
                                 k == current ? Cell::Current
                                 : read       ? Cell::Read
                                              : Cell::Known));
    }
    return cells;
}

// The calls of the plain recursion for Q(4), a repeated call not followed.
inline std::vector<CallTreeNode> QTree() {
    return {MakeCall(4, 3, 0),       MakeCall(3, 2, 1),       MakeCall(2, 1, 2),
            MakeCall(1, 1, 2),       MakeCall(2, 1, 2, true), MakeCall(2, 1, 2, true),
            MakeCall(2, 1, 1, true), MakeCall(2, 1, 1, true), MakeCall(3, 2, 1, true)};
}

// Hofstadter Q for A = 6: the table's terms 3 to 6, then the tree's calls for Q(4).
inline CourseSteps Hofstadter() {
    CourseSteps steps;
    steps.lines = {"Q(3) = Q(2) + Q(2) = 2", "Q(4) = Q(2) + Q(3) = 3", "Q(5) = Q(2) + Q(3) = 3",
                   "Q(6) = Q(3) + Q(3) = 4", "Aufrufe ohne Tabelle für Q(4): 15"};
    steps.routine = Q;
    const std::vector<std::vector<std::int64_t>> reads = {{2}, {2, 3}, {2, 3}, {3}};
    for (std::int64_t k = 3; k <= 6; ++k) {
        CourseEvent event = MakeEvent(Kind::Term, static_cast<std::size_t>(k - 3), Tag::Term,
                                      "Q(" + std::to_string(k) + ") berechnet");
        event.table = QTable(k, reads[static_cast<std::size_t>(k - 3)]);
        steps.events.push_back(event);
    }
    steps.callTree = QTree();
    for (std::size_t node = 0; node < steps.callTree.size(); ++node) {
        CourseEvent event =
            MakeEvent(Kind::TreeCall, 4, Tag::None, "Aufruf " + std::to_string(node + 1));
        event.treeNode = node;
        steps.events.push_back(event);
    }
    steps.treeCalls = 15;
    steps.tableCalls = 11;
    return steps;
}

} // namespace fixtures
