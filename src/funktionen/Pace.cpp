#include "funktionen/Pace.h"

namespace funktionen {

Pace PaceOf(const CourseSteps& recursion, const CourseSteps& loop) {
    Pace pace;
    pace.loopOf.resize(recursion.events.size());
    pace.recursionOf.resize(loop.events.size());
    for (std::size_t r = 0; r < recursion.events.size(); ++r) {
        const auto& key = recursion.events[r].pace;
        if (!key)
            continue;
        for (std::size_t l = 0; l < loop.events.size(); ++l)
            if (loop.events[l].pace == key && !pace.recursionOf[l]) {
                pace.loopOf[r] = l;
                pace.recursionOf[l] = r;
                break;
            }
    }
    pace.line = recursion.paceLine;
    // Where the twins part: the first event of the recursion's way that finds no partner after
    // one that did.
    bool matched = false;
    for (std::size_t r = 0; r < recursion.events.size(); ++r) {
        const CourseEvent& event = recursion.events[r];
        if (!event.pace && event.kind != CourseEvent::Kind::Omitted)
            continue;
        if (pace.loopOf[r]) {
            matched = true;
        } else if (matched && event.pace) {
            pace.line += "; ab „" + recursion.lines[event.line] +
                         "“ hat die Schleife keinen Schritt mehr dazu, die Ergebnisse trennen sich";
            break;
        }
    }
    return pace;
}

} // namespace funktionen
