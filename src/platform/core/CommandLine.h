#pragma once

namespace platform {

// The one option the program reads: "--zoom P" or "--zoom=P", P a whole number of percent from
// 50 to 400, the size the whole program is drawn at, its main window included. Without
// arguments 100. Any other argument, or another value, throws Exception with its message, e.g.
// "unbekanntes Argument „-x“; Aufruf: rekursion [--zoom 50…400]".
int ZoomFromCommandLine(int argc, const char* const* argv);

// Draws the program at `percent` as QT_SCALE_FACTOR does, over a factor already set there; to
// be called before the application object exists.
void ScaleProgram(int percent);

} // namespace platform
