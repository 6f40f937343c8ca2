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

constexpr std::array<const Exercise*, 4> All{&HofstadterQExercise, &KapitalExercise, &GgtExercise,
                                             &PalindromExercise};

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
