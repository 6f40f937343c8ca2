#pragma once

// Running the exercises' routines as the window watches them, and the registry of their twins
// that every twin table uses.

#include "course/Observers.h"
#include "course/Record.h"
#include "course/Tally.h"
#include "funktionen.h"
#include "funktionen/Exercise.h"
#include "funktionen/Exercises.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// What `routine` counts while a tally watches it.
inline course::Tally CountedBy(const std::function<void()>& routine) {
    course::Tally tally;
    const course::ThreadObservers watch({.tally = &tally});
    routine();
    return tally;
}

// The course `routine` records while a course and a tally watch it.
inline std::unique_ptr<course::Record> RecordedBy(const std::function<void()>& routine) {
    auto course = std::make_unique<course::Record>();
    course::Tally tally;
    const course::ThreadObservers watch({.tally = &tally, .record = course.get()});
    routine();
    return course;
}

// The twins of each exercise, so that a table's rows give both the same inputs.
template <class Routine> struct Twin {
    const char* name; // "Rek", "Iter"
    funktionen::Way way;
    Routine routine;
};
using KapitalRoutine = funktionen::Real (*)(funktionen::Integer, funktionen::Real,
                                            funktionen::Real);
using GgtRoutine = funktionen::Integer (*)(funktionen::Integer, funktionen::Integer);
using PalindromRoutine = funktionen::Text (*)(const funktionen::Text&);

inline const Twin<KapitalRoutine> KapitalTwins[] = {
    {"Rek", funktionen::Way::Recursive, funktionen::KapitalRek},
    {"Iter", funktionen::Way::Iterative, funktionen::KapitalIter}};
inline const Twin<GgtRoutine> GgtTwins[] = {
    {"Rek", funktionen::Way::Recursive, funktionen::GgtRek},
    {"Iter", funktionen::Way::Iterative, funktionen::GgtIter}};
// The recursion from an empty accumulator, as the button calls it.
inline const Twin<PalindromRoutine> PalindromTwins[] = {
    {"Rek", funktionen::Way::Recursive,
     [](const funktionen::Text& s) { return funktionen::PalindromRek(s, funktionen::Text()); }},
    {"Iter", funktionen::Way::Iterative, funktionen::PalindromIter}};

// The twin's course of `routine` as the "Ablauf" window tells it.
inline funktionen::CourseSteps StepsOf(const funktionen::Exercise& exercise, funktionen::Way way,
                                       const std::function<void()>& routine, char32_t separator) {
    return exercise.Of(way).course(*RecordedBy(routine), separator);
}

inline std::vector<std::string> LinesOf(const funktionen::Exercise& exercise, funktionen::Way way,
                                        const std::function<void()>& routine, char32_t separator) {
    return StepsOf(exercise, way, routine, separator).lines;
}

} // namespace testsupport
