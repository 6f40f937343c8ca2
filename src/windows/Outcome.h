#pragma once

#include "course/Effort.h"
#include "funktionen/Exercise.h"
#include "platform/core/Text.h"

#include <string>

// What one way of computing an exercise gave: the result as the result field shows it (a Text,
// whose characters the field need not count again) and, abridged, as the "Ablauf" window shows
// it, and what it cost, its course included.
struct Outcome {
    platform::Text result;
    std::string abridged;
    course::Effort effort;
};

// The last computation that ended with a result: its exercise, the inputs it read, the way it
// went and what it gave, so that the other way can be computed with the same inputs.
struct ExerciseRun {
    const funktionen::Exercise* exercise = nullptr;
    funktionen::Inputs inputs;
    funktionen::Way way = funktionen::Way::Recursive;
    Outcome outcome;
};

// Computes the exercise's routine of that way on the platform's computation thread, as a click
// does. Throws what the routine throws, EAbort when cancelled.
Outcome ComputeOutcome(const funktionen::Exercise& exercise, funktionen::Way way,
                       const funktionen::Inputs& inputs);

// The line under the result: what the outcome cost.
std::string CostLine(const funktionen::Exercise& exercise, funktionen::Way way,
                     const Outcome& outcome);
