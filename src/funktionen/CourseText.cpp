#include "funktionen/CourseText.h"

#include "platform/core/NumberStyle.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace funktionen {

using course::Record;
using platform::CountToStr;
using platform::GroupedIntToStr;

KeptIndices KeptOf(std::int64_t count) {
    if (Record::Keeps(Record::Head + 1, count))
        return {count, count + 1, count};
    return {Record::Head, count - Record::Tail + 1, count};
}

std::string OmittedLine(std::int64_t omitted, const char* one, const char* many) {
    return "… " + CountToStr(omitted, one, many) + " ausgelassen …";
}

void NumberEvents(CourseSteps& steps) {
    const auto total = static_cast<std::int64_t>(steps.events.size());
    std::int64_t index = 0;
    for (CourseEvent& event : steps.events)
        event.description = "Schritt " + GroupedIntToStr(++index) + " von " +
                            GroupedIntToStr(total) + ": " + event.description;
}

CourseEvent& AddEvent(CourseSteps& steps, CourseEvent::Kind kind, Tag part,
                      std::vector<StackBox> stack, std::string description) {
    CourseEvent event;
    event.kind = kind;
    event.line = steps.lines.size() - 1;
    event.part = part;
    event.stack = std::move(stack);
    event.description = std::move(description);
    steps.events.push_back(std::move(event));
    return steps.events.back();
}

Record::Entry FirstEntry(const Record& course) {
    Record::Entry entry;
    std::copy(course.First().numbers.begin(), course.First().numbers.end(), entry.numbers.begin());
    entry.real = course.First().reals[0];
    return entry;
}

std::string ArgumentsText(const NamedValues& values, std::int64_t index, const Record::Entry& entry,
                          const NumberText& numbers) {
    std::vector<std::string> items;
    for (const NamedValue& value : values)
        if (value.listed)
            items.push_back(value.write(index, entry));
    return numbers.List(items);
}

std::string ListedText(const NamedValues& values, std::int64_t index, const Record::Entry& entry,
                       const NumberText& numbers) {
    std::vector<std::string> items;
    for (const NamedValue& value : values)
        if (value.listed)
            items.push_back(value.name + " = " + value.write(index, entry));
    return numbers.List(items);
}

std::string NamedText(const NamedValues& values, std::int64_t index, const Record::Entry& entry) {
    std::string out;
    for (const NamedValue& value : values)
        out += (out.empty() ? "" : "  ") + value.name + " = " + value.write(index, entry);
    return out;
}

std::string LevelName(std::int64_t level) {
    return "Ebene " + GroupedIntToStr(level);
}

std::string ProseWhole(std::int64_t value) {
    const std::string digits = platform::IntToStr(value);
    return value < 0 ? "−" + digits.substr(1) : digits;
}

void AddWrong(Question& question, WrongModel model) {
    const auto same = [&](const std::vector<std::int64_t>& integers, double real,
                          const std::string& text) {
        switch (question.form) {
        case AnswerForm::Integer:
        case AnswerForm::IntegerPair:
            return integers == model.integers;
        case AnswerForm::Real:
            return real == model.real;
        case AnswerForm::Text:
            return text == model.text;
        }
        return false;
    };
    if (question.form == AnswerForm::Text && model.text.empty())
        return;
    if (same(question.integers, question.real, question.textValue))
        return;
    for (const WrongModel& earlier : question.wrong)
        if (same(earlier.integers, earlier.real, earlier.text))
            return;
    question.wrong.push_back(std::move(model));
}

void Ask(CourseEvent& event, std::optional<Question> question, const Routine& routine) {
    if (!question)
        return;
    if (question->part == Tag::None)
        question->part = event.part;
    const std::size_t part = routine.Find(question->part);
    if (question->hint.empty() && part < routine.parts.size()) {
        const Listing listing = ListingOf(routine);
        std::string_view line = listing.lines[listing.lineOf[part] - 1];
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        question->hint = "Schau auf die Zeile „" + std::string(line) + "“.";
    }
    event.question = std::move(question);
}

namespace {

using Entry = Record::Entry;

class RecursionWriter {
public:
    RecursionWriter(const Record& course, const NumberText& numbers, const RecursionStory& story)
        : course_(course), numbers_(numbers), story_(story), kept_(KeptOf(course.Count())) {}

    CourseSteps Steps() {
        steps_.routine = story_.routine;
        const std::int64_t deepest = kept_.count;
        steps_.traces = {
            {"Hinweg",
             "Trage ein, womit jede Ebene aufruft und was sie liefert.",
             {"Ebene", "Aufruf"},
             {},
             deepest,
             "Ebene",
             "Ebenen"},
            {"Rückweg", "", {"Ebene", "erhält", "liefert"}, {}, deepest, "Ebene", "Ebenen"}};
        Range(1, kept_.headEnd, true);
        Omission(true);
        Range(kept_.tailBegin, deepest, true);
        Range(kept_.tailBegin, deepest, false);
        Omission(false);
        Range(1, kept_.headEnd, false);
        if (deepest >= 2)
            steps_.lines.push_back(StackLine());
        if (story_.pace)
            steps_.paceLine = story_.paceBack ? "Die Schleife geht den Rückweg der Rekursion"
                                              : "Die Schleife geht den Hinweg der Rekursion";
        NumberEvents(steps_);
        return std::move(steps_);
    }

private:
    const Entry& At(std::int64_t level) const { return *course_.At(level); }

    void Range(std::int64_t from, std::int64_t to, bool down) {
        if (down)
            for (std::int64_t level = from; level <= to; ++level)
                Down(level);
        else
            for (std::int64_t level = to; level >= from; --level)
                Up(level);
    }

    std::string Call(std::int64_t level) const {
        return std::string(story_.routine.name) + "(" +
               ArgumentsText(story_.arguments, level, At(level), numbers_) + ")";
    }

    void Down(std::int64_t level) {
        const bool base = level == kept_.count;
        std::vector<StackBox> stack = StackTo(level);
        std::string line = LevelName(level) + ": " + Call(level);
        if (base) {
            const std::string value = story_.returned(level, At(level));
            line += " – Basisfall, liefert " + value;
            stack.back().role = StackBox::Role::Base;
            stack.back().value = "Basisfall, liefert " + value;
        }
        steps_.lines.push_back(line);
        steps_.traces[0].rows.push_back({level, {GroupedIntToStr(level), Call(level)}, false});
        AddEvent(steps_, base ? CourseEvent::Kind::Base : CourseEvent::Kind::Call,
                 base ? Tag::Base : Tag::Call, std::move(stack), line + "; " + Alive(level));
        if (!story_.paceBack && story_.pace)
            steps_.events.back().pace = story_.pace(level, true);
        if (base && story_.askReturn)
            Ask(steps_.events.back(), story_.askReturn(level), story_.routine);
        else if (!base && level >= 2 && story_.askCall)
            Ask(steps_.events.back(), story_.askCall(level), story_.routine);
    }

    void Up(std::int64_t level) {
        const std::string value = story_.returned(level, At(level));
        std::vector<StackBox> stack = StackTo(level);
        stack.back().role = StackBox::Role::Returning;
        stack.back().value = "liefert " + value;
        if (stack.size() >= 2 && stack[stack.size() - 2].role == StackBox::Role::Level) {
            StackBox& below = stack[stack.size() - 2];
            below.role = StackBox::Role::Receiving;
            const std::string step = story_.step(level - 1, value);
            below.value = "erhält " + value +
                          (step.empty() ? ", liefert es weiter"
                                        : ", liefert " + step + " = " +
                                              story_.returned(level - 1, At(level - 1)));
        }
        steps_.lines.push_back(LevelName(level) + " liefert " + value);
        steps_.traces[1].rows.push_back(
            {level, {GroupedIntToStr(level), Received(level), value}, false});
        const std::string to = level >= 2 ? " an " + LevelName(level - 1) : " als Ergebnis";
        const bool base = level == kept_.count;
        AddEvent(steps_, CourseEvent::Kind::Return, base ? Tag::Base : Tag::Return,
                 std::move(stack),
                 LevelName(level) + " liefert " + value + to + "; " + Alive(level));
        if (story_.paceBack && story_.pace)
            steps_.events.back().pace = story_.pace(level, false);
        // The base case's value was asked at its call.
        if (!base && story_.askReturn)
            Ask(steps_.events.back(), story_.askReturn(level), story_.routine);
    }

    // What a level received from the one it called: nothing in the base case, "…" where the
    // course left that one out.
    std::string Received(std::int64_t level) const {
        if (level == kept_.count)
            return "–";
        const Entry* below = course_.At(level + 1);
        return below != nullptr ? story_.returned(level + 1, *below) : "…";
    }

    void Omission(bool down) {
        if (kept_.Omitted() <= 0)
            return;
        steps_.lines.push_back(OmittedLine(kept_.Omitted(), "Ebene", "Ebenen"));
        std::vector<StackBox> stack = StackTo(kept_.headEnd);
        stack.push_back(OmittedBox());
        AddEvent(steps_, CourseEvent::Kind::Omitted, down ? Tag::Call : Tag::Return,
                 std::move(stack),
                 OmittedLine(kept_.Omitted(), "Ebene", "Ebenen") +
                     (down ? " auf dem Hinweg" : " auf dem Rückweg"));
    }

    static std::string Alive(std::int64_t level) {
        return CountToStr(level, "Ebene", "Ebenen") + " auf dem Stapel";
    }

    StackBox OmittedBox() const {
        return {StackBox::Role::Omitted,
                "… " + CountToStr(kept_.Omitted(), "Ebene", "Ebenen") + " …",
                {},
                {}};
    }

    // The levels alive while `level` runs, the omitted ones as one box.
    std::vector<StackBox> StackTo(std::int64_t level) const {
        std::vector<StackBox> stack;
        for (std::int64_t l = 1; l <= std::min(level, kept_.headEnd); ++l)
            stack.push_back(Box(l));
        if (level >= kept_.tailBegin) {
            if (kept_.Omitted() > 0)
                stack.push_back(OmittedBox());
            for (std::int64_t l = kept_.tailBegin; l <= level; ++l)
                stack.push_back(Box(l));
        }
        return stack;
    }

    StackBox Box(std::int64_t level) const {
        return {StackBox::Role::Level,
                std::string(story_.routine.name) + "  " +
                    NamedText(story_.arguments, level, At(level)),
                {},
                FrameText(level)};
    }

    double Distance(std::int64_t from, std::int64_t to) const {
        return std::fabs(static_cast<double>(At(from).frame) - static_cast<double>(At(to).frame));
    }

    bool OneFrame() const { return kept_.count >= 2 && Distance(1, kept_.count) == 0; }

    // The level's frame, from the distance to a neighbour the course keeps, and how far below
    // the first level's it lies.
    std::string FrameText(std::int64_t level) const {
        const std::int64_t deepest = kept_.count;
        if (deepest < 2)
            return {};
        if (OneFrame())
            return level == 1 ? "ein Rahmen für alle Ebenen" : "der Rahmen von Ebene 1";
        const auto kept = [&](std::int64_t l) {
            return l >= 1 && l <= deepest && course_.At(l) != nullptr;
        };
        const std::int64_t neighbour = kept(level + 1) ? level + 1 : level - 1;
        std::string text = platform::BytesToStr(Distance(level, neighbour), numbers_.Separator());
        if (level >= 2)
            text += ", " + platform::BytesToStr(Distance(1, level), numbers_.Separator()) +
                    " tiefer im Speicher als Ebene 1";
        return text;
    }

    // Measured from the frame addresses of the first and the deepest level.
    std::string StackLine() {
        const std::int64_t deepest = kept_.count;
        if (story_.tail && OneFrame()) {
            steps_.stackNote = "Endrekursion: " + CountToStr(deepest, "Ebene", "Ebenen") +
                               ", ein gemeinsamer Rahmen: der Compiler hat den Endaufruf in "
                               "einen Sprung übersetzt";
            return "Stapel: " + steps_.stackNote;
        }
        const double perLevel = Distance(1, deepest) / static_cast<double>(deepest - 1);
        return "Stapel: ≈\u00a0" +
               platform::BytesToStr(std::round(perLevel), numbers_.Separator()) + " je Ebene, " +
               platform::BytesToStr(perLevel * static_cast<double>(deepest), numbers_.Separator()) +
               " bei " + CountToStr(deepest, "Ebene", "Ebenen");
    }

    const Record& course_;
    const NumberText& numbers_;
    const RecursionStory& story_;
    const KeptIndices kept_;
    CourseSteps steps_;
};

// A loop's start as its box shows it, "Jahr = 0  K = 1000", as name and value each. Two spaces
// part the variables; a part without " = " belongs to the value before it (a text's).
std::vector<std::pair<std::string, std::string>> StartValues(const std::string& start) {
    std::vector<std::pair<std::string, std::string>> values;
    std::size_t begin = 0;
    while (begin <= start.size()) {
        const std::size_t end = std::min(start.find("  ", begin), start.size());
        const std::string part = start.substr(begin, end - begin);
        const std::size_t equals = part.find(" = ");
        if (equals != std::string::npos && part.find(' ') == equals)
            values.emplace_back(part.substr(0, equals), part.substr(equals + 3));
        else if (!values.empty())
            values.back().second += "  " + part;
        begin = end + 2;
    }
    return values;
}

// The loop's table: a column for each variable; its start, then its steps.
TraceTable LoopTrace(const Record& course, const LoopStory& story) {
    TraceTable table{"Schleife",     "Trage nach jedem Schritt die Werte der Variablen ein.",
                     {"Schritt"},    {},
                     course.Count(), "Schritt",
                     "Schritte"};
    TraceRow start{0, {"Start"}, true};
    const auto given = StartValues(story.start);
    for (const NamedValue& variable : story.variables) {
        table.columns.push_back(variable.name);
        const auto found = std::find_if(given.begin(), given.end(), [&](const auto& value) {
            return value.first == variable.name;
        });
        start.cells.push_back(found == given.end() ? std::string() : found->second);
    }
    table.rows.push_back(std::move(start));
    const KeptIndices kept = KeptOf(course.Count());
    const auto range = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t step = from; step <= to; ++step) {
            TraceRow row{step, {GroupedIntToStr(step)}, false};
            for (const NamedValue& variable : story.variables)
                row.cells.push_back(variable.write(step, *course.At(step)));
            table.rows.push_back(std::move(row));
        }
    };
    range(1, kept.headEnd);
    range(kept.tailBegin, kept.count);
    return table;
}

} // namespace

CourseSteps RecursionCourse(const Record& course, const NumberText& numbers,
                            const RecursionStory& story) {
    if (course.Count() == 0) {
        CourseSteps none;
        none.routine = story.routine;
        return none;
    }
    return RecursionWriter(course, numbers, story).Steps();
}

CourseSteps LoopCourse(const Record& course, const NumberText& numbers, const LoopStory& story) {
    CourseSteps steps;
    steps.routine = story.routine;
    steps.traces = {LoopTrace(course, story)};
    const std::string name(story.routine.name);
    const std::string call = name + "(" + story.arguments + ")";
    const auto box = [&](std::string variables) {
        return std::vector<StackBox>{{StackBox::Role::Loop, name + "  " + variables, {}, {}}};
    };
    steps.lines.push_back(call);
    AddEvent(steps, CourseEvent::Kind::Call, Tag::Start, box(story.start), "Aufruf " + call);
    if (story.pace)
        steps.events.back().pace = story.pace(0);
    const KeptIndices kept = KeptOf(course.Count());
    const auto range = [&](std::int64_t from, std::int64_t to) {
        for (std::int64_t step = from; step <= to; ++step) {
            const Entry& entry = *course.At(step);
            steps.lines.push_back("Schritt " + GroupedIntToStr(step) + ": " +
                                  ListedText(story.variables, step, entry, numbers));
            AddEvent(steps, CourseEvent::Kind::Step, Tag::Step,
                     box(NamedText(story.variables, step, entry)),
                     "Durchlauf " + GroupedIntToStr(step) + ": " +
                         ListedText(story.variables, step, entry, numbers));
            if (story.pace)
                steps.events.back().pace = story.pace(step);
            if (story.ask)
                Ask(steps.events.back(), story.ask(step), story.routine);
        }
    };
    range(1, kept.headEnd);
    if (kept.Omitted() > 0) {
        steps.lines.push_back(OmittedLine(kept.Omitted(), "Schritt", "Schritte"));
        AddEvent(steps, CourseEvent::Kind::Omitted, Tag::Step,
                 box("… " + CountToStr(kept.Omitted(), "Schritt", "Schritte") + " …"),
                 steps.lines.back());
    }
    range(kept.tailBegin, kept.count);
    NumberEvents(steps);
    return steps;
}

} // namespace funktionen
