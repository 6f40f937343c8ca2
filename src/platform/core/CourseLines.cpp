/*
 * Formats a recorded course as lines of text, reading the recorded entries and text heads and
 * never running the routine again. CourseLines creates a Writer for a single use; its Lines picks
 * one of three layouts by routine, for recursions, loops and Hofstadter's terms, and each layout
 * appends to the shared lines_. The layouts take the indices to show from ShownOf and walk them
 * with AddShown, up or down, around the line for what is left out.
 */
#include "platform/core/CourseLines.h"

#include "platform/core/convert.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace platform {

namespace {

using Routine = Course::Routine;

// The indices of 1 … count that a course shows: all of them, or the first and the last ones
// with the number left out between them.
struct Shown {
    std::int64_t headEnd;   // 1 … headEnd
    std::int64_t tailBegin; // tailBegin … count
    std::int64_t count;
    std::int64_t Omitted() const { return tailBegin - headEnd - 1; }
};

// Up to 20, the head takes all indices and the tail is empty, since tailBegin lies one past count
// and Omitted gives 0. A count of 25 gives {10, 16, 25}, which leaves out the five from 11 to 15.
Shown ShownOf(std::int64_t count) {
    if (count <= Course::Head + Course::Tail)
        return {count, count + 1, count};
    return {Course::Head, count - Course::Tail + 1, count};
}

std::string OmittedLine(std::int64_t omitted, std::string_view one, std::string_view many) {
    return "… " + CountToStr(omitted, one, many) + " ausgelassen …";
}

// Adds line(i) for each index shown, rising or falling, with the omission between.
template <class Line>
void AddShown(std::vector<std::string>& lines, const Shown& shown, bool rising,
              std::string_view one, std::string_view many, Line line) {
    // Both bounds are inclusive; a range whose `from` lies above `to` adds nothing, which covers
    // the empty tail of a short course.
    const auto range = [&](std::int64_t from, std::int64_t to) {
        if (rising)
            for (std::int64_t i = from; i <= to; ++i)
                lines.push_back(line(i));
        else
            for (std::int64_t i = to; i >= from; --i)
                lines.push_back(line(i));
    };
    // Falling order starts with the tail: for a count of 25 it runs from 25 down to 16, then the
    // omission, then from 10 down to 1.
    range(rising ? 1 : shown.tailBegin, rising ? shown.headEnd : shown.count);
    if (shown.Omitted() > 0)
        lines.push_back(OmittedLine(shown.Omitted(), one, many));
    range(rising ? shown.tailBegin : 1, rising ? shown.count : shown.headEnd);
}

// Appends up to `count` characters of `from` to `out` while it has fewer than it may show.
void AppendShown(Text& out, const Text& from, std::size_t count) {
    // The limit looks at what `out` already holds, so successive calls on one text share a single
    // allowance. `count` may exceed from.size(), because a head can be shorter than the text it
    // stands for.
    for (std::size_t position = 1;
         position <= std::min(count, from.size()) && out.size() < Course::ShownCharacters;
         ++position)
        out.AppendCharacter(from, position);
}

class Writer {
public:
    Writer(const Course& course, char32_t decimalSeparator)
        : course_(course), separator_(decimalSeparator),
          listSeparator_(decimalSeparator == U',' ? "; " : ", ") {}

    std::vector<std::string> Lines() {
        switch (course_.routine()) {
        case Routine::None:
            break;
        case Routine::HofstadterQ:
            AddHofstadter();
            break;
        case Routine::KapitalRek:
        case Routine::GgtRek:
        case Routine::PalindromRek:
            AddRecursion();
            break;
        case Routine::KapitalIter:
        case Routine::GgtIter:
        case Routine::PalindromIter:
            AddLoop();
            break;
        }
        // Moving leaves lines_ without its content, so a Writer serves one call.
        return std::move(lines_);
    }

private:
    // Dereferences without a test: `index` must be one the course keeps, which holds for the
    // indices that ShownOf selects from Count().
    const Course::Entry& At(std::int64_t index) const { return *course_.At(index); }

    std::string Real(double value) const { return FloatToStr(value, separator_); }

    std::string Whole(std::int64_t value) const { return IntToStr(value); }

    std::string List(std::initializer_list<std::string> items) const {
        std::string out;
        for (const std::string& item : items)
            out += (out.empty() ? "" : listSeparator_) + item;
        return out;
    }

    // A text in quotes, its first characters only when it has more, and then its length.
    static std::string Quoted(const Text& head, std::size_t length) {
        // `length` is that of the whole text and alone decides on the ellipsis; `head` may hold
        // fewer characters than that.
        std::string out = "„" + std::string(head.utf8());
        if (length > Course::ShownCharacters)
            return out + "…“ (" +
                   CountToStr(static_cast<std::int64_t>(length), "Zeichen", "Zeichen") + ")";
        return out + "“";
    }

    // PalindromRek's accumulator when `appended` characters of the mirror follow acc.
    std::string Accumulator(std::size_t appended) const {
        const Course::Texts& texts = course_.texts();
        Text head;
        AppendShown(head, texts.accHead, texts.accLength);
        AppendShown(head, texts.mirrored, appended);
        return Quoted(head, texts.accLength + appended);
    }

    // s followed by acc and the whole mirror, as both palindrome routines return it.
    std::string Palindrome() const {
        const Course::Texts& texts = course_.texts();
        Text head;
        AppendShown(head, texts.sHead, texts.sLength);
        AppendShown(head, texts.accHead, texts.accLength);
        // The mirror fills up what acc leaves of the length of s: with s of 5 characters and acc
        // of 2 it adds 3, and 5 + 2 + 3 is twice 5. The subtraction is unsigned, so acc must not
        // be longer than s.
        AppendShown(head, texts.mirrored, texts.sLength - texts.accLength);
        return Quoted(head, 2 * texts.sLength);
    }

    std::string S() const { return Quoted(course_.texts().sHead, course_.texts().sLength); }

    std::string Kapital(std::int64_t n) const {
        return List({Whole(n), Real(course_.K0()), Real(course_.p())});
    }

    // The call a level of the recursion receives, and what it returns.
    std::string Call(const Course::Entry& level) const {
        switch (course_.routine()) {
        case Routine::KapitalRek:
            return "KapitalRek(" + Kapital(level.whole[0]) + ")";
        case Routine::GgtRek:
            return "GgtRek(" + List({Whole(level.whole[0]), Whole(level.whole[1])}) + ")";
        default: {
            const auto d = static_cast<std::size_t>(level.position);
            // `position` falls as the accumulator grows: with s of 5 characters and acc of 2,
            // position 3 means nothing appended yet and position 0 means all 3. The sum of
            // position and accLength must not exceed sLength, or the unsigned result wraps.
            const std::size_t appended = course_.texts().sLength - d - course_.texts().accLength;
            return "PalindromRek(" + List({S(), Accumulator(appended)}) + ")";
        }
        }
    }

    std::string Returned(const Course::Entry& level) const {
        switch (course_.routine()) {
        case Routine::KapitalRek:
            return Real(level.real);
        case Routine::GgtRek:
            // The deepest level's value stands for every level, since the recursion passes it up
            // unchanged.
            return Whole(At(course_.Count()).returned);
        default:
            return Palindrome();
        }
    }

    static std::string LevelName(std::int64_t level) { return "Ebene " + GroupedIntToStr(level); }

    void AddRecursion() {
        const std::int64_t deepest = course_.Count();
        // One selection serves both passes, so the way back up leaves out the same levels as the
        // way down.
        const Shown shown = ShownOf(deepest);
        AddShown(lines_, shown, true, "Ebene", "Ebenen", [&](std::int64_t level) {
            std::string line = LevelName(level) + ": " + Call(At(level));
            if (level == deepest)
                line += " – Basisfall, liefert " + Returned(At(level));
            return line;
        });
        AddShown(lines_, shown, false, "Ebene", "Ebenen", [&](std::int64_t level) {
            return LevelName(level) + " liefert " + Returned(At(level));
        });
        // StackLine divides by deepest - 1, so it needs at least two levels.
        if (deepest >= 2)
            lines_.push_back(StackLine(deepest));
    }

    // Measured from the frame addresses of the first and the deepest level.
    std::string StackLine(std::int64_t deepest) const {
        // Converting before subtracting avoids unsigned wrap-around, and the absolute value makes
        // the direction in which the stack grows irrelevant.
        const double span =
            std::fabs(static_cast<double>(At(1).frame) - static_cast<double>(At(deepest).frame));
        // Between the first and the deepest level lie deepest - 1 frames: 480 bytes across 11
        // levels give 48 each, and 528 for all 11. The total is taken from the unrounded figure,
        // so it can differ from the shown size times the levels.
        const double perLevel = span / static_cast<double>(deepest - 1);
        return "Stapel: ≈\u00a0" + BytesToStr(std::round(perLevel), separator_) + " je Ebene, " +
               BytesToStr(perLevel * static_cast<double>(deepest), separator_) + " bei " +
               CountToStr(deepest, "Ebene", "Ebenen");
    }

    void AddLoop() {
        const std::int64_t steps = course_.Count();
        std::string result;
        switch (course_.routine()) {
        case Routine::KapitalIter:
            lines_.push_back("KapitalIter(" + Kapital(course_.FirstWhole(0)) + ")");
            // Without a step there is no entry to read, and the starting capital is the result.
            result = Real(steps == 0 ? course_.K0() : At(steps).real);
            break;
        case Routine::GgtIter: {
            const std::int64_t a = course_.FirstWhole(0);
            const std::int64_t b = course_.FirstWhole(1);
            lines_.push_back("GgtIter(" + List({Whole(a), Whole(b)}) + ")");
            // The order of the tests matters: a = 0 gives 0 whatever b is, and only then does a
            // loop without steps give b. Otherwise the result is b after the last step.
            result = Whole(a == 0 ? 0 : steps == 0 ? b : At(steps).whole[1]);
            break;
        }
        default:
            lines_.push_back("PalindromIter(" + S() + ")");
            result = Palindrome();
            break;
        }
        // With no steps this adds nothing, and the result follows the call directly.
        AddShown(lines_, ShownOf(steps), true, "Schritt", "Schritte", [&](std::int64_t step) {
            return "Schritt " + GroupedIntToStr(step) + ": " + Variables(step);
        });
        lines_.push_back("Ergebnis: " + result);
    }

    // A loop's variables after a step.
    std::string Variables(std::int64_t step) const {
        const Course::Entry& entry = At(step);
        switch (course_.routine()) {
        case Routine::KapitalIter:
            return "K = " + Real(entry.real);
        case Routine::GgtIter:
            return List({"a = " + Whole(entry.whole[0]), "b = " + Whole(entry.whole[1])});
        default: {
            const Course::Texts& texts = course_.texts();
            // After a step, r is as many characters of the mirror as there were steps, so it is
            // rebuilt from the shared text instead of being stored per entry.
            Text r;
            AppendShown(r, texts.mirrored, static_cast<std::size_t>(step));
            return List({"i = " + Whole(entry.position),
                         "r = " + Quoted(r, static_cast<std::size_t>(step))});
        }
        }
    }

    // Hofstadter's terms; Q(1) and Q(2) are the sequence's own, the others the table's.
    std::int64_t Q(std::int64_t k) const {
        // Also covers zero and negative arguments, for which no entry exists.
        if (k < 3)
            return 1;
        const Course::Entry& term = At(k);
        return term.whole[2] + term.whole[3];
    }

    static std::string QOf(const std::string& argument) { return "Q(" + argument + ")"; }

    std::string TermLine(std::int64_t k) const {
        const std::string head = QOf(Whole(k)) + " = ";
        if (k < 3)
            return head + "1";
        // t and u are the values of the two preceding terms, x and y the terms they lead back to.
        // For k = 5 they are 3, 2, 1 and 2: Q(5 − 3) + Q(5 − 2) = Q(2) + Q(3) = 1 + 2 = 3.
        const auto& [t, u, x, y] = At(k).whole;
        return head + QOf(Whole(k) + " − " + QOf(Whole(k - 1))) + " + " +
               QOf(Whole(k) + " − " + QOf(Whole(k - 2))) + " = " + QOf(Whole(k - t)) + " + " +
               QOf(Whole(k - u)) + " = " + Whole(x) + " + " + Whole(y) + " = " + Whole(x + y);
    }

    // The calls of the definition's plain recursion below Q(k), in its order; a call of a term
    // that it already made once is marked and not followed again.
    void AddCallTree(std::int64_t k, std::size_t depth, std::array<bool, 11>& made) {
        std::string line = std::string(2 * depth, ' ') + QOf(Whole(k)) + " = " + Whole(Q(k));
        // Arguments below 1 share index 0. The array ends at index 10, so the first call's k must
        // not be larger; the calls below it only get smaller arguments.
        const std::size_t index = static_cast<std::size_t>(std::max<std::int64_t>(k, 0));
        // Tested before the base case, so a second Q(1) or Q(2) is marked as repeated too.
        if (made[index]) {
            lines_.push_back(line + " (wiederholt)");
            return;
        }
        made[index] = true;
        lines_.push_back(line);
        if (k < 3)
            return;
        // The inner call comes before the outer one that needs its value. Below Q(3) this gives
        // Q(2), Q(2) again, Q(1) and Q(2) again.
        for (const std::int64_t sub : {k - 1, k - Q(k - 1), k - 2, k - Q(k - 2)})
            AddCallTree(sub, depth + 1, made);
    }

    void AddHofstadter() {
        const std::int64_t n = course_.FirstWhole(0);
        if (n < 1)
            lines_.push_back(QOf(Whole(n)) + " = 1");
        else
            AddShown(lines_, ShownOf(n), true, "Term", "Terme",
                     [&](std::int64_t k) { return TermLine(k); });
        // Up to 10 the course keeps every term, so Q can read any that the tree needs. An n below
        // 1 gets a tree of one line.
        if (n <= 10) {
            lines_.push_back("Aufrufe ohne Tabelle:");
            std::array<bool, 11> made{};
            AddCallTree(n, 0, made);
        }
    }

    const Course& course_;
    char32_t separator_;
    std::string listSeparator_;
    std::vector<std::string> lines_;
};

} // namespace

// The Writer only refers to `course` and is gone once the lines are returned.
std::vector<std::string> CourseLines(const Course& course, char32_t decimalSeparator) {
    return Writer(course, decimalSeparator).Lines();
}

} // namespace platform
