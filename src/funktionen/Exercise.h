#pragma once

// What the program knows of one exercise: the fields its button reads, its routine or its two
// twins, how each one's computation is watched, costed, told as a course and written in short.
// Every exercise is one entry of the table in Exercises.h, which the form, the "Ablauf" window
// and the tests read.

#include "course/Record.h"
#include "course/Tally.h"
#include "funktionen/CourseSteps.h"
#include "funktionen/ResultText.h"
#include "funktionen/Routine.h"
#include "platform/core/Text.h"
#include "platform/core/Types.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace funktionen {

using platform::Integer;
using platform::Real;
using platform::Text;

// The way the user chose by answering "Rekursiv berechnen?".
enum class Way { Recursive, Iterative };

// How a field is read: into the next integer, real or text of the inputs.
enum class Reading { AsInteger, AsReal, AsText };

struct FieldRead {
    char field; // 'A', 'B' or 'C'
    Reading reading;
};

// The converted fields, each kind in the order it was read.
struct Inputs {
    std::array<Integer, 2> integers{};
    std::array<Real, 2> reals{};
    Text text;
};

// Named to say, as a compiler's error, why a table of reads does not compile: it is never
// defined, and a constant expression cannot call it.
void MoreFieldsOfAKindThanInputsHold();

// The fields a button reads, in its order, as a span. A table that reads more integers, reals
// or texts than Inputs holds fails to compile.
class FieldReads : public std::span<const FieldRead> {
public:
    template <std::size_t N>
    consteval FieldReads(const std::array<FieldRead, N>& reads)
        : std::span<const FieldRead>(reads) {
        if (Count(Reading::AsInteger) > std::tuple_size_v<decltype(Inputs::integers)> ||
            Count(Reading::AsReal) > std::tuple_size_v<decltype(Inputs::reals)> ||
            Count(Reading::AsText) > 1)
            MoreFieldsOfAKindThanInputsHold();
    }

private:
    consteval std::size_t Count(Reading reading) const {
        std::size_t count = 0;
        for (const FieldRead& read : *this)
            count += read.reading == reading ? 1 : 0;
        return count;
    }
};

// One routine of an exercise, as the program runs and explains it.
struct Twin {
    std::string_view routine; // its name: "KapitalRek"
    // Runs the routine on the inputs; throws what it throws.
    Value (*compute)(const Inputs& inputs);
    // The steps it reports to its progress, 0 where it reports none.
    std::int64_t (*totalSteps)(const Inputs& inputs);
    // What it cost, for the line under the result: "Rekursiv: 3 Ebenen, 3 Aufrufe, 1,2 µs".
    std::string (*cost)(const course::Tally& tally, std::chrono::nanoseconds time,
                        char32_t decimalSeparator);
    // Its recorded course as the "Ablauf" window lists it and steps through it.
    CourseSteps (*course)(const course::Record& course, char32_t decimalSeparator);
    // The routine as the listing and the Struktogramm show it, 4 to 10 lines long.
    Routine program;
};

// A count of an exercise's own kind beside the calls, steps and levels every routine counts: its
// routine gives it through the hooks' CountExtra, the "Wachstum" window draws and asks about it.
// Hofstadter Q's calls without the table: curve "ohne Tabelle", noun "Aufrufe", column
// "Aufrufe ohne Tabelle", the calls asked about "mit der Tabelle" and their answer told "Mit
// Tabelle", this count "ohne die Tabelle" and "Ohne Tabelle". An exercise that counts none
// leaves curve empty.
struct ExtraCount {
    std::string_view curve;       // its line in the chart, and its legend
    std::string_view noun;        // what it counts
    std::string_view column;      // its column in the copied table
    std::string_view calls;       // how a question of the calls names them beside it
    std::string_view callsTold;   // how their answer is told beside this count's
    std::string_view counted;     // how a question of this count names it
    std::string_view countedTold; // how its answer is told
    std::string_view reason;      // why it grows as it does, said after a wrong guess

    bool Counted() const { return !curve.empty(); }
};

// How an exercise's cost grows: the input it grows in, the size of a computation's inputs, the
// sizes of a series up to a size, and the inputs of a computation at a size of the series, the
// other inputs as the computation had them.
struct Growth {
    std::string_view sizeName; // "C", "Zeichen"
    std::int64_t (*size)(const Inputs& inputs);
    std::vector<std::int64_t> (*sizes)(std::int64_t upTo);
    Inputs (*at)(const Inputs& inputs, std::int64_t size);
    // Why the cost grows as it does, said after a wrong guess: "Euklids Schritte halbieren die
    // Zahlen …".
    std::string_view reason;
    // Its own count, drawn beside the calls; none where curve is empty.
    ExtraCount extra;
    // Where the series runs through the exercise's worst cases rather than the computation's own
    // inputs: why, as the "Wachstum" window says it; the computation's own run is then drawn at
    // its size beside them and not fitted. Empty where the series varies the computation's input.
    std::string_view worstCase;
};

struct Exercise {
    std::string_view name;   // as its button says it: "Kapital"
    std::string_view button; // the name of its button in the form description
    // What the button reads, as its tooltip and a screen reader's description say it:
    // "A: Kapital, B: Zinssatz in %, C: Jahre".
    std::string_view hint;
    FieldReads reads; // in the order the button reads them
    Twin recursive;
    std::optional<Twin> iterative; // none where the exercise is always computed recursively
    Growth growth;
    // "Neue Aufgabe": fresh inputs as a user could type them, one text for each of `reads` in
    // its order, numbers written by the platform's conversions with `decimalSeparator`; sized
    // for a short course of 3 to 8 levels or steps. The same seed gives the same texts.
    std::vector<std::string> (*newTask)(std::uint64_t seed, char32_t decimalSeparator);

    bool HasTwins() const { return iterative.has_value(); }
    const Twin& Of(Way way) const;
};

// The line under the result for a recursion, "Rekursiv: 3 Ebenen, 3 Aufrufe, 1,2 µs", and for a
// loop, "Iterativ: 2 Schritte, 0,4 µs". It breaks only between its items.
std::string RecursionCost(const course::Tally& tally, std::chrono::nanoseconds time,
                          char32_t decimalSeparator);
std::string LoopCost(const course::Tally& tally, std::chrono::nanoseconds time,
                     char32_t decimalSeparator);

// The inputs with their first integer set to `size`: for an exercise that grows in it.
Inputs WithFirstInteger(const Inputs& inputs, std::int64_t size);

} // namespace funktionen
