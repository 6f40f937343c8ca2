#pragma once

// The exercise routines: functions of their arguments. They read no field and show nothing;
// failures are platform exceptions. Each is a template over what watches it
// (course::Hooks: stack guard, counts, course, progress and cancel), which costs nothing
// where nothing watches, and a plain function that watches it as the thread's watchers ask.
// Each exercise lives in its own files under funktionen/, with its course and its program.

#include "funktionen/Ggt.h"
#include "funktionen/HofstadterQ.h"
#include "funktionen/Kapital.h"
#include "funktionen/Palindrom.h"
