#pragma once

#include "funktionen/Exercise.h"

#include <span>
#include <string_view>

namespace funktionen {

// Every exercise, in the order of the form's buttons.
std::span<const Exercise* const> Exercises();

// The exercise of the button with this name; throws platform::Exception for any other name.
const Exercise& ExerciseOf(std::string_view button);

} // namespace funktionen
