#include "funktionen/Worksheet.h"

#include "course/Record.h"
#include "funktionen/NumberText.h"
#include "platform/core/NumberStyle.h"

#include <cstdlib>
#include <initializer_list>

namespace funktionen {

namespace {

SheetPart PartOf(const Exercise& exercise, Way way, const CourseSteps& steps,
                 const WorksheetChoice& choice) {
    const Twin& twin = exercise.Of(way);
    SheetPart part;
    part.heading = std::string(way == Way::Recursive ? "Rekursiv: " : "Iterativ: ") +
                   std::string(twin.routine);
    // A course told by hand may lack its routine.
    part.routine = steps.routine.parts.empty() ? twin.program : steps.routine;
    part.program = ListingOf(part.routine).lines;
    for (const TraceTable& trace : steps.traces) {
        if (!trace.task.empty())
            part.tasks.push_back(trace.task);
        part.tables.push_back({trace.title, trace.columns, ChosenRows(trace, choice)});
    }
    if (!steps.callTree.empty()) {
        part.treeTask = "Trage in den Aufrufbaum ohne Tabelle ein, was jeder Aufruf liefert.";
        for (const CallTreeNode& node : steps.callTree)
            part.tree.push_back({"Q(" + NumberText::Whole(node.k) + ")",
                                 NumberText::Whole(node.value), node.depth, node.repeated});
    }
    return part;
}

} // namespace

std::string InputsLine(const Exercise& exercise, const Inputs& inputs, char32_t decimalSeparator) {
    const NumberText numbers(decimalSeparator);
    std::string line;
    std::size_t integers = 0;
    std::size_t reals = 0;
    for (const FieldRead& read : exercise.reads) {
        std::string value;
        switch (read.reading) {
        case Reading::AsInteger:
            value = NumberText::Whole(inputs.integers[integers++]);
            break;
        case Reading::AsReal:
            value = numbers.Real(inputs.reals[reals++]);
            break;
        case Reading::AsText: {
            platform::Text head;
            AppendHead(head, inputs.text, course::Record::TextHead);
            value = Quoted(head, inputs.text.size());
            break;
        }
        }
        const std::string item = std::string(1, read.field) + " = " + value;
        line = line.empty() ? item : numbers.List({line, item});
    }
    return line;
}

std::vector<SheetRow> ChosenRows(const TraceTable& table, const WorksheetChoice& choice) {
    // Leaving out a single row would save nothing.
    const bool all = table.count <= choice.first + choice.last + 1;
    std::vector<SheetRow> rows;
    const TraceRow* previous = nullptr;
    for (const TraceRow& row : table.rows) {
        if (!all && !row.given && row.index > choice.first &&
            row.index <= table.count - choice.last)
            continue;
        if (previous != nullptr && std::llabs(row.index - previous->index) > 1) {
            const std::int64_t omitted = std::llabs(row.index - previous->index) - 1;
            rows.push_back(
                {{"… " + platform::CountToStr(omitted, table.one, table.many) + " …"}, true, true});
        }
        rows.push_back({row.cells, row.given, false});
        previous = &row;
    }
    return rows;
}

Worksheet MakeWorksheet(const Exercise& exercise, const Inputs& inputs,
                        const CourseSteps* recursive, const CourseSteps* iterative,
                        const WorksheetChoice& choice, char32_t decimalSeparator) {
    Worksheet sheet;
    sheet.title = "Übungen Rekursion – Arbeitsblatt";
    sheet.inputs =
        std::string(exercise.name) + ": " + InputsLine(exercise, inputs, decimalSeparator);
    sheet.struktogramm = choice.struktogramm;
    sheet.solution = choice.solution;
    if (recursive != nullptr && choice.recursive)
        sheet.parts.push_back(PartOf(exercise, Way::Recursive, *recursive, choice));
    if (iterative != nullptr && choice.iterative && exercise.HasTwins())
        sheet.parts.push_back(PartOf(exercise, Way::Iterative, *iterative, choice));
    return sheet;
}

} // namespace funktionen
