#include "funktionen/Exercises.h"

#include "funktionen/Ggt.h"
#include "funktionen/HofstadterQ.h"
#include "funktionen/Kapital.h"
#include "funktionen/Palindrom.h"
#include "platform/core/Exceptions.h"

#include <array>
#include <string>

namespace funktionen {

namespace {

// In the order of the form's buttons; the count follows the list.
constexpr auto All = std::to_array<const Exercise*>(
    {&HofstadterQExercise, &KapitalExercise, &GgtExercise, &PalindromExercise});

} // namespace

std::span<const Exercise* const> Exercises() {
    return All;
}

const Exercise& ExerciseOf(std::string_view button) {
    for (const Exercise* exercise : All)
        if (exercise->button == button)
            return *exercise;
    throw platform::Exception("Keine Aufgabe für " + std::string(button));
}

} // namespace funktionen
