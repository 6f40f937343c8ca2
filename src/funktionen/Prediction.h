#pragma once

// "Vorhersagen": what a learner is asked before an event of a course is shown, and how an answer
// is judged. A course's events carry their questions (CourseEvent::question), made by the
// exercise that tells the course; the window only asks them and shows the verdict. No Qt.

#include "funktionen/Routine.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funktionen {

// The kinds of wrong answer that a known wrong model of recursion or of a loop gives.
enum class Mistake {
    WayBackForgotten, // what the level received from the one below: its own step forgotten
    TooEarly,         // the final result, at a level that only hands its part on
    BaseEverywhere,   // the base case's value, above the base case
    OneLevelOff,      // the value of the level one above or one below
    ArgumentOrder,    // ggT: the right pair in the other order
    RemainderSign,    // ggT: the school remainder where the program's has the sign of a
    Fibonacci,        // Q: Q(n − 1) + Q(n − 2)
    OneStepOff,       // a loop: the value before the step, or after the next
    CharacterOrder,   // Palindrom: the characters in the wrong order
    WrongEnd,         // Palindrom: the characters at the wrong end
    Other             // none of these: a hint at the program line that computes it
};

// How an answer is read: as the fields read their text.
enum class AnswerForm {
    Integer,     // an Integer, also in hex ("$1F", "0x1F")
    Real,        // a Real with the regional decimal separator
    IntegerPair, // two Integers parted by ";" (or "," where the separator is "."): "18; 12"
    Text         // a text, compared by user-perceived character
};

// What a wrong model would answer, and what the line says when the learner's answer is it.
struct WrongModel {
    Mistake mistake = Mistake::Other;
    std::vector<std::int64_t> integers{}; // Integer, IntegerPair
    double real = 0;                      // Real
    std::string text{};                   // Text (UTF-8)
    std::string feedback{};               // "Das erhält Ebene 10 von Ebene 11. Bevor sie ..."
};

// The question asked before an event.
struct Question {
    std::string text{}; // "Was liefert Ebene 9?", the answer field's accessible name too
    AnswerForm form = AnswerForm::Integer;
    // The right answer, of the form's kind, and as the course writes it ("1157,625").
    std::vector<std::int64_t> integers{};
    double real = 0;
    std::string textValue{};
    std::string shown{};
    // The wrong models' answers, in the order they are tried.
    std::vector<WrongModel> wrong{};
    // For any other wrong answer: "Schau auf die Zeile „liefere K · p / 100 + K“."
    std::string hint{};
    // The statement of the column's routine that computes the asked value: marked while the
    // question is open.
    Tag part = Tag::None;
};

// The verdict on one answer.
struct Verdict {
    enum class Outcome {
        Right,     // counts
        Wrong,     // counts as a try; `mistake` says which model it matched
        Unreadable // empty, unreadable, too long or too few digits: counts nothing
    };
    Outcome outcome = Outcome::Unreadable;
    Mistake mistake = Mistake::Other;
    // The line under the answer field: "Richtig.", the wrong model's feedback or the hint, or
    // "Bitte eine Zahl wie 1157,63 eingeben", "Bitte mindestens drei Stellen angeben".
    std::string line{};
};

// Judges `typed` as the answer to `question`, reading numbers with `decimalSeparator` as the
// fields do (StrToInt, hex too; StrToFloat; a pair parted by ";" or ","; "−" read as "-"), a
// text without the quotes the course writes, compared by user-perceived character. Integers and
// texts must be exact; a real is right when it agrees with the value to the significant digits
// typed, at least three (or all of the value's where it has fewer), a tie at the last digit
// either way; a wrong answer is compared with each wrong model in turn. An empty, unreadable or
// overlong answer is Unreadable with an example of the form, never the asked value: "Bitte eine
// Zahl wie 1157,63 eingeben". Never throws for what a user types.
Verdict Judge(const Question& question, std::string_view typed, char32_t decimalSeparator);

// How a kind of mistake is counted in the summary: "auf dem Rückweg nicht weitergerechnet".
std::string MistakeName(Mistake mistake);

// The tally of a column: "Richtig beim ersten Versuch: 7 von 9".
std::string TallyLine(std::int64_t rightFirstTime, std::int64_t asked);

// The summary at a course's end, the most frequent kind first, a count and its "×" joined by a
// no-break space: "2 × auf dem Rückweg nicht weitergerechnet; 1 × …"; empty where no mistake
// was made.
std::string MistakeSummary(const std::map<Mistake, std::int64_t>& mistakes);

} // namespace funktionen
