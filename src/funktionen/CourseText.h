#pragma once

// What the exercises share in telling their courses: the shape of a recursion's and a loop's
// course, which each exercise fills with its own calls, values and routine.

#include "course/Record.h"
#include "funktionen/CourseSteps.h"
#include "funktionen/NumberText.h"
#include "funktionen/Routine.h"
#include "platform/core/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace funktionen {

// The tags of the events of a recursion's course (base case, call, return; the levels left out
// on the way down as the call, on the way back as the return) and of a loop's (start, step; the
// steps left out as the step): a twin's routine carries them.
inline constexpr std::array RecursionTags{Tag::Base, Tag::Call, Tag::Return};
inline constexpr std::array LoopTags{Tag::Start, Tag::Step};

// One named value of a level or a step: an argument of the routine, or a variable of its loop,
// and how to write it from what the course recorded at level or step `index`.
struct NamedValue {
    std::string name; // "K0"
    std::function<std::string(std::int64_t index, const course::Record::Entry&)> write;
    // False for a value that the stack box shows but the list's line leaves out: Palindrom's d,
    // which the routine computes rather than receives, or the year of KapitalIter's step.
    bool listed = true;
};
using NamedValues = std::vector<NamedValue>;

// The listed values alone, as a call's arguments: "10; 1000; 5".
std::string ArgumentsText(const NamedValues& values, std::int64_t index,
                          const course::Record::Entry& entry, const NumberText& numbers);
// The listed values with their names, as a loop's line: "a = 6; b = 0".
std::string ListedText(const NamedValues& values, std::int64_t index,
                       const course::Record::Entry& entry, const NumberText& numbers);
// Every value with its name, as a stack box shows them: "n = 10  K0 = 1000  p = 5".
std::string NamedText(const NamedValues& values, std::int64_t index,
                      const course::Record::Entry& entry);

// The first call's numbers as the entry of a level, to write its arguments from.
course::Record::Entry FirstEntry(const course::Record& course);

// How a recursion's course reads. Level numbers count from 1, the first call's.
struct RecursionStory {
    Routine routine; // the twin's: the course shows it, and its name heads every call
    // A level's arguments: the list's call "KapitalRek(10; 1000; 5)" and its stack box
    // "KapitalRek  n = 10  K0 = 1000  p = 5" are both written from them.
    NamedValues arguments;
    // What level `level`, recorded as `entry`, returns.
    std::function<std::string(std::int64_t level, const course::Record::Entry& entry)> returned;
    // The step level `level` makes with the value `received` from the one it called, "1102,5 ·
    // 5 / 100 + 1102,5"; empty where it hands the value on as it is.
    std::function<std::string(std::int64_t level, const std::string& received)> step;
    // What "Vorhersagen" asks before an event brings a new value (CourseEvent::question):
    // `askReturn` what level `level` returns, asked at its return, the base case's at its call;
    // `askCall` the arguments level − 1 calls level with, asked at level's call. Either may be
    // empty or give none.
    std::function<std::optional<Question>(std::int64_t level)> askReturn;
    std::function<std::optional<Question>(std::int64_t level)> askCall;
    // Every level returns what the deepest returns, by a call in its last position.
    bool tail = false;
    // The key a level shares with the step of the loop that holds the same values (CourseEvent::
    // pace), on the way down or back (`down`); none where no step does.
    std::function<std::optional<std::array<std::int64_t, 2>>(std::int64_t level, bool down)> pace;
    // The loop keeps pace with the way back (Kapital) or the way down.
    bool paceBack = false;
};

// A recursion: "Ebene 1: KapitalRek(10; 1000; 5)" for each level down, the deepest one ending in
// " – Basisfall, liefert 1000"; "Ebene 11 liefert 1000" for each level back up; then the stack
// it took, from the frame addresses of the first and the deepest level: "Stapel: ≈ 48 B je
// Ebene, 528 B bei 11 Ebenen", or, where the levels share one frame, that it is a tail
// recursion. A course of more than 21 levels shows the first and the last ten, with
// "… 9 999 980 Ebenen ausgelassen …" between.
CourseSteps RecursionCourse(const course::Record& course, const NumberText& numbers,
                            const RecursionStory& story);

// How a loop's course reads.
struct LoopStory {
    Routine routine;       // the twin's: the course shows it, and its name heads the call
    std::string arguments; // the call's: "10; 1000; 5"
    // Its variables before the first step, for its box: "Jahr = 0  K = 1000".
    std::string start;
    // The variables after a step: the list's line "K = 1050" and the box's "Jahr = 1  K = 1050"
    // are both written from them.
    NamedValues variables;
    // What "Vorhersagen" asks before step `step` is shown: "Welchen Wert hat K nach Schritt 3?".
    std::function<std::optional<Question>(std::int64_t step)> ask;
    // The key a step shares with the recursion's event of the same values; step 0 is the
    // loop's start. None where the step holds nothing the recursion holds.
    std::function<std::optional<std::array<std::int64_t, 2>>(std::int64_t step)> pace;
};

// A loop: its call, then "Schritt 1: K = 1050" for each step, the first and the last ten of
// more than 21 with "… 9 999 980 Schritte ausgelassen …" between.
CourseSteps LoopCourse(const course::Record& course, const NumberText& numbers,
                       const LoopStory& story);

// The indices 1 … count that a course keeps: all of them, or the first and the last ones with
// the number left out between them.
struct KeptIndices {
    std::int64_t headEnd;   // 1 … headEnd
    std::int64_t tailBegin; // tailBegin … count
    std::int64_t count;
    std::int64_t Omitted() const { return tailBegin - headEnd - 1; }
};
KeptIndices KeptOf(std::int64_t count);

// Adds the event of the list's last line, which executes the statement tagged `part`, and hands
// it back for what else it shows.
CourseEvent& AddEvent(CourseSteps& steps, CourseEvent::Kind kind, Tag part,
                      std::vector<StackBox> stack, std::string description);

// Begins each event's description with its place among them: "Schritt 3 von 22: …".
void NumberEvents(CourseSteps& steps);

// "Ebene 11".
std::string LevelName(std::int64_t level);

// An integer as a sentence writes it, with a minus sign: "−4".
std::string ProseWhole(std::int64_t value);

// Adds `model` to the wrong models of `question` unless it gives the right answer, an earlier
// model's or an empty text: an answer shows one model only.
void AddWrong(Question& question, WrongModel model);

// Lets `event` ask `question`, if any, about the value that the statement the event executes
// computes; the hint for an answer no model explains names the listing's line of that statement
// of `routine`.
void Ask(CourseEvent& event, std::optional<Question> question, const Routine& routine);

// "… 9 999 980 Ebenen ausgelassen …".
std::string OmittedLine(std::int64_t omitted, const char* one, const char* many);

} // namespace funktionen
