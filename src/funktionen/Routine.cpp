#include "funktionen/Routine.h"

namespace funktionen {

namespace {

using Shape = Part::Shape;

// The statements after `head` that are its branch or body: those deeper than it.
std::size_t BranchEnd(std::span<const Part> parts, std::size_t head) {
    std::size_t end = head + 1;
    while (end < parts.size() && parts[end].depth > parts[head].depth)
        ++end;
    return end;
}

bool Simple(const Part& part) {
    return part.shape == Shape::Assign || part.shape == Shape::Call || part.shape == Shape::Return;
}

} // namespace

std::string Routine::Statement(std::size_t index) const {
    const Part& part = parts[index];
    const std::string text(part.text);
    switch (part.shape) {
    case Shape::If:
        return "wenn " + text;
    case Shape::Else:
        return "sonst";
    case Shape::For:
        return "für " + text;
    case Shape::While:
        return "solange " + text;
    case Shape::Assign:
        return std::string(part.target) + " := " + text;
    case Shape::Call:
        return text;
    case Shape::Return:
        return "liefere " + text;
    }
    return text;
}

std::string Routine::Heading() const {
    return std::string(name) + "(" + std::string(parameters) + ")";
}

// GCC 12 at -O3 warns, falsely, that copying a text in front of a temporary string may
// overlap it (its bug 105329, in the inlined std::string insert); the buffers are distinct.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
Listing ListingOf(const Routine& routine) {
    Listing listing;
    listing.lines.push_back("funktion " + routine.Heading());
    listing.lineOf.assign(routine.parts.size(), 0);
    const std::span<const Part> parts = routine.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string indent(2 * (parts[i].depth + 1U), ' ');
        std::string line = indent + routine.Statement(i);
        if (parts[i].shape == Shape::If) {
            const std::size_t end = BranchEnd(parts, i);
            const bool otherwise = end < parts.size() && parts[end].shape == Shape::Else &&
                                   parts[end].depth == parts[i].depth;
            line += " dann";
            if (!otherwise && end == i + 2 && Simple(parts[i + 1])) {
                line += " " + routine.Statement(i + 1);
                listing.lines.push_back(line);
                listing.lineOf[i] = listing.lineOf[i + 1] = listing.lines.size();
                ++i;
                continue;
            }
        }
        listing.lines.push_back(line);
        listing.lineOf[i] = listing.lines.size();
    }
    if (!routine.caller.empty())
        listing.lines.emplace_back(routine.caller);
    return listing;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace funktionen
