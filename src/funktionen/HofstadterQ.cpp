#include "funktionen/HofstadterQ.h"

#include "funktionen/Dice.h"
#include "platform/core/convert.h"

#include "funktionen/HofstadterQLoop.h"

#include "course/Hooks.h"
#include "course/Tally.h"
#include "funktionen/CourseText.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/NumberStyle.h"
#include "platform/core/StackGuard.h"
#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <new>
#include <vector>

namespace funktionen {

using course::Record;
using course::RunWithHooks;
using course::Shape;

namespace {

// Runs fill(n, table, watcher) for the n-th term with a stack check first: either form keeps
// a few levels.
template <class Fill> Integer Computed(Integer n, Fill fill) {
    if (n > HofstadterQMax)
        throw platform::ERangeError("Hofstadter Q ist nur für n bis 100000000 berechenbar");
    return RunWithHooks<Shape::Steps>(
        std::max(n, 0), [&](Record& course) { course.Start({.numbers = {n}}); },
        [&](auto& w) {
            platform::StackGuard::Check();
            QTable q(n);
            const Integer term = fill(n, q, w);
            w.CountExtra(q.CallsWithoutTable(n));
            return term;
        });
}

} // namespace

Integer HofstadterQ(Integer n) {
    return Computed(n,
                    [](Integer last, QTable& q, auto& w) { return HofstadterQByLoop(last, q, w); });
}

Integer HofstadterQByRecursion(Integer n) {
    return Computed(n, [](Integer last, QTable& q, auto& w) {
        // Rising k keeps the recursion two levels deep.
        for (Integer k = 3; k <= last; ++k) {
            HofstadterQ(k, q, w);
            const Integer t = q.Known(k - 1);
            const Integer u = q.Known(k - 2);
            w.Fill(k, t, u, q.Known(k - t), q.Known(k - u));
        }
        return HofstadterQ(last, q, w);
    });
}

namespace {

constexpr std::array<FieldRead, 1> Reads{{{'A', Reading::AsInteger}}};

constexpr std::array TermTags{Tag::Given, Tag::Term};

// Called for rising k, each call finds Q(n − 1) and Q(n − 2) in the table.
constexpr auto Program =
    Function("Q", "n", TermTags,                            //
             If("n < 3", Then(Give("1").Runs(Tag::Given))), //
             If("Q(n) nicht in der Tabelle",                //
                Then(Set("t", "Q(n − 1)").Recursive(),      //
                     Set("s", "Q(n − t)").Recursive(),      //
                     Set("u", "Q(n − 2)").Recursive(),      //
                     Set("Tabelle[n]", "s + Q(n − u)").Recursive().Runs(Tag::Term))),
             Give("Tabelle[n]"))
        .CalledBy("für k := 3 bis A: Q(k)");

constexpr std::array PlainTags{Tag::Base, Tag::Call};

// The definition's plain recursion, without the table: the call tree's calls.
constexpr auto PlainProgram =
    Function("Q", "n", PlainTags,                          //
             If("n < 3", Then(Give("1").Runs(Tag::Base))), //
             Give("Q(n − Q(n − 1)) + Q(n − Q(n − 2))").Recursive().Runs(Tag::Call))
        .CalledBy("Q(A)");

// The call tree of the plain recursion is drawn up to this n.
constexpr std::int64_t TreeMax = 10;

class QCourse {
public:
    explicit QCourse(const Record& course) : course_(course), n_(course.First().numbers[0]) {}

    CourseSteps Steps() {
        steps_.routine = Program;
        steps_.traces = {{"Tabelle",
                          "Trage für jeden Term ein, welche Terme er liest und was er ergibt.",
                          {"n", "t = Q(n − 1)", "u = Q(n − 2)", "Q(n − t) + Q(n − u)", "Q(n)"},
                          {},
                          std::max<std::int64_t>(n_, 1),
                          "Term",
                          "Terme"}};
        if (n_ < 1) {
            steps_.lines.push_back(QOf(Whole(n_)) + " = 1");
            AddTerm(n_);
        } else {
            const KeptIndices kept = KeptOf(n_);
            Terms(1, kept.headEnd);
            if (kept.Omitted() > 0) {
                steps_.lines.push_back(OmittedLine(kept.Omitted(), "Term", "Terme"));
                CourseEvent& omitted = AddEvent(steps_, CourseEvent::Kind::Omitted, Tag::Term, {},
                                                steps_.lines.back());
                omitted.table = KnownCells(kept.headEnd);
                omitted.tableSize = kept.tailBegin - 1;
            }
            Terms(kept.tailBegin, n_);
        }
        if (n_ <= TreeMax) {
            steps_.treeRoutine = PlainProgram;
            steps_.lines.push_back("Aufrufe ohne Tabelle:");
            std::array<bool, TreeMax + 1> made{};
            AddCallTree(n_, 0, made);
            // Beside the tree, the table as the loop left it.
            for (CourseEvent& event : steps_.events)
                if (event.kind == CourseEvent::Kind::TreeCall) {
                    event.table = KnownCells(n_);
                    event.tableSize = n_;
                }
            steps_.treeCalls = PlainCalls(n_);
            steps_.tableCalls = n_ < 3 ? 1 : 5 * (n_ - 2) + 1;
        }
        NumberEvents(steps_);
        return std::move(steps_);
    }

private:
    static std::string Whole(std::int64_t value) { return NumberText::Whole(value); }
    static std::string QOf(const std::string& argument) { return "Q(" + argument + ")"; }

    // Q(1) and Q(2) are the sequence's own, the others the table's.
    std::int64_t Q(std::int64_t k) const {
        if (k < 3)
            return 1;
        const Record::Entry& term = *course_.At(k);
        return term.numbers[2] + term.numbers[3];
    }

    void Terms(std::int64_t from, std::int64_t to) {
        for (std::int64_t k = from; k <= to; ++k) {
            steps_.lines.push_back(TermLine(k));
            AddTerm(k);
        }
    }

    // The kept terms up to k, all known.
    std::vector<TableCell> KnownCells(std::int64_t k) const {
        std::vector<TableCell> cells;
        for (std::int64_t j = 1; j <= k; ++j)
            if (j < 3 || course_.At(j) != nullptr)
                cells.push_back({j, Whole(Q(j)), TableCell::Role::Known});
        return cells;
    }

    // The table at term k: the kept terms up to k, and the two that k reads.
    void AddTerm(std::int64_t k) {
        std::map<std::int64_t, TableCell> cells;
        for (TableCell& cell : KnownCells(k - 1))
            cells[cell.k] = std::move(cell);
        if (k >= 3) {
            const auto [t, u, x, y] = Numbers(k);
            cells[k - t] = {k - t, Whole(x), TableCell::Role::Read};
            cells[k - u] = {k - u, Whole(y), TableCell::Role::Read};
            cells[k - u].twice = t == u;
        }
        cells[k] = {k, "1", TableCell::Role::Current};
        AddTraceRow(k);
        if (k >= 3)
            cells[k].value = Whole(Q(k));
        std::vector<TableCell> table;
        for (auto& [index, cell] : cells)
            table.push_back(std::move(cell));
        CourseEvent& event =
            AddEvent(steps_, CourseEvent::Kind::Term, k < 3 ? Tag::Given : Tag::Term, {},
                     k < 3 ? QOf(Whole(k)) + " = 1 nach der Definition" : steps_.lines.back());
        event.table = std::move(table);
        event.tableSize = std::max<std::int64_t>(k, 1);
        if (k >= 3)
            Ask(event, TermQuestion(k), Program);
    }

    // Q(k) from the two terms it reads, and what reading Q as Fibonacci's sequence gives.
    Question TermQuestion(std::int64_t k) const {
        const auto [t, u, x, y] = Numbers(k);
        Question question{.text = QOf(Whole(k)) + " = ?",
                          .form = AnswerForm::Integer,
                          .integers = {x + y},
                          .shown = Whole(x + y)};
        AddWrong(question, {.mistake = Mistake::Fibonacci,
                            .integers = {t + u},
                            .feedback = QOf(Whole(k)) + " ist nicht " + QOf(Whole(k - 1)) + " + " +
                                        QOf(Whole(k - 2)) + ": Q springt zurück, zu " +
                                        QOf(Whole(k) + " − " + QOf(Whole(k - 1))) + " + " +
                                        QOf(Whole(k) + " − " + QOf(Whole(k - 2))) + "."});
        AddWrong(question, {.mistake = Mistake::OneStepOff,
                            .integers = {t},
                            .feedback = "Das ist " + QOf(Whole(k - 1)) + ", der Term davor."});
        if (k < n_ && course_.At(k + 1) != nullptr)
            AddWrong(question,
                     {.mistake = Mistake::OneStepOff,
                      .integers = {Q(k + 1)},
                      .feedback = "Das ist schon " + QOf(Whole(k + 1)) + ", der nächste Term."});
        return question;
    }

    // Q(1) and Q(2) are given by the definition, as is any term below them.
    void AddTraceRow(std::int64_t k) {
        if (k < 3) {
            steps_.traces[0].rows.push_back({k, {Whole(k), "", "", "", "1"}, true});
            return;
        }
        const auto [t, u, x, y] = Numbers(k);
        steps_.traces[0].rows.push_back(
            {k, {Whole(k), Whole(t), Whole(u), Whole(x) + " + " + Whole(y), Whole(x + y)}, false});
    }

    struct TermNumbers {
        std::int64_t t, u, x, y;
    };
    TermNumbers Numbers(std::int64_t k) const {
        const auto& numbers = course_.At(k)->numbers;
        return {numbers[0], numbers[1], numbers[2], numbers[3]};
    }

    std::string TermLine(std::int64_t k) const {
        const std::string head = QOf(Whole(k)) + " = ";
        if (k < 3)
            return head + "1";
        const auto [t, u, x, y] = Numbers(k);
        return head + QOf(Whole(k) + " − " + QOf(Whole(k - 1))) + " + " +
               QOf(Whole(k) + " − " + QOf(Whole(k - 2))) + " = " + QOf(Whole(k - t)) + " + " +
               QOf(Whole(k - u)) + " = " + Whole(x) + " + " + Whole(y) + " = " + Whole(x + y);
    }

    // The calls of the definition's plain recursion below Q(k), in its order; a call of a term
    // that it already made once is marked and not followed again.
    void AddCallTree(std::int64_t k, std::size_t depth, std::array<bool, TreeMax + 1>& made) {
        std::string line = std::string(2 * depth, ' ') + QOf(Whole(k)) + " = " + Whole(Q(k));
        const auto index = static_cast<std::size_t>(std::max<std::int64_t>(k, 0));
        const bool repeated = made[index];
        made[index] = true;
        steps_.lines.push_back(repeated ? line + " (wiederholt)" : line);
        steps_.callTree.push_back({k, Q(k), depth, repeated});
        // A call executes the plain recursion's base case or its recursive statement, a repeated
        // one too, though the tree does not follow it again.
        AddEvent(steps_, CourseEvent::Kind::TreeCall, k < 3 ? Tag::Base : Tag::Call, {},
                 "Aufruf " + QOf(Whole(k)) + " = " + Whole(Q(k)) + ", Tiefe " +
                     Whole(static_cast<std::int64_t>(depth)) + (repeated ? ", wiederholt" : ""))
            .treeNode = steps_.callTree.size() - 1;
        if (repeated || k < 3)
            return;
        for (const std::int64_t sub : {k - 1, k - Q(k - 1), k - 2, k - Q(k - 2)})
            AddCallTree(sub, depth + 1, made);
    }

    // Every call the plain recursion makes, repeated ones followed too.
    std::int64_t PlainCalls(std::int64_t k) const {
        if (k < 3)
            return 1;
        return 1 + PlainCalls(k - 1) + PlainCalls(k - Q(k - 1)) + PlainCalls(k - 2) +
               PlainCalls(k - Q(k - 2));
    }

    const Record& course_;
    const std::int64_t n_;
    CourseSteps steps_;
};

CourseSteps TermsCourse(const Record& course, char32_t) {
    return QCourse(course).Steps();
}

std::string HofstadterCost(const course::Tally& tally, std::chrono::nanoseconds time,
                           char32_t separator) {
    const std::int64_t withoutTable = tally.extra;
    const std::string plain =
        withoutTable == course::Tally::CountLimit
            ? "mehr\u00a0als\u00a0" +
                  platform::PowerOfTenToStr(static_cast<Real>(withoutTable), separator) +
                  "\u00a0Aufrufe"
            : platform::CountToStr(withoutTable, "Aufruf", "Aufrufe");
    return RecursionCost(tally, time, separator) + "; ohne\u00a0Tabelle: " + plain;
}

std::vector<std::string> NewTask(std::uint64_t seed, char32_t) {
    Dice dice(seed);
    return {platform::IntToStr(static_cast<Integer>(dice.Between(5, 12)))};
}

} // namespace

const Exercise HofstadterQExercise{
    .name = "Hofstadter Q",
    .button = "Button1",
    .hint = "A: n",
    .reads = Reads,
    .recursive = {
        .routine = "HofstadterQ",
        .compute = [](const Inputs& in) -> Value { return HofstadterQ(in.integers[0]); },
        .totalSteps = [](const Inputs& in) -> std::int64_t { return std::max(in.integers[0], 0); },
        .cost = HofstadterCost,
        .course = TermsCourse,
        .program = Program},
    .iterative = std::nullopt,
    .growth = {.sizeName = "A",
               .size = [](const Inputs& in) -> std::int64_t { return std::max(in.integers[0], 1); },
               .sizes = SeriesSizes,
               .at = WithFirstInteger,
               .reason = "die Tabelle rechnet jedes Glied einmal, mit fünf Aufrufen",
               .extra = {.curve = "ohne Tabelle",
                         .noun = "Aufrufe",
                         .column = "Aufrufe ohne Tabelle",
                         .calls = "mit der Tabelle",
                         .callsTold = "Mit Tabelle",
                         .counted = "ohne die Tabelle",
                         .countedTold = "Ohne Tabelle",
                         .reason = "ohne Tabelle ruft jedes Glied zwei frühere auf, die wieder "
                                   "zwei aufrufen: die Aufrufe verdoppeln sich fast mit jedem n"},
               .worstCase = ""},
    .newTask = NewTask,
};

} // namespace funktionen
