#pragma once

// Where a worksheet's texts, lines and pictures go on A4 pages, in points (1/72 inch) from a
// page's top left corner: the worksheet's pages, then the key's ("Lösung"), which begins on a
// page of its own. Tables have the same columns on both, wide enough for the key's values and
// for handwriting. No Qt: the printer measures the texts and draws what this places.

#include "funktionen/Worksheet.h"

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace funktionen {

// A4 portrait.
inline constexpr double SheetWidth = 595.276;
inline constexpr double SheetHeight = 841.890;
inline constexpr double SheetMargin = 42.52; // 15 mm

enum class SheetFont {
    Title,   // "Übungen Rekursion – Arbeitsblatt"
    Heading, // "Rekursiv: KapitalRek", a table's title
    Body,
    Bold,    // a table's column headings
    Program, // the routine's lines
    Small    // a gap row
};

// How big the printer makes things.
struct SheetMetrics {
    std::function<double(const std::string& text, SheetFont font)> width;
    std::function<double(SheetFont font)> lineHeight;
    // The size of part `part`'s Struktogramm; none where the routines are shown as their lines.
    std::function<std::array<double, 2>(std::size_t part)> picture;
};

struct PlacedText {
    double x = 0, y = 0, width = 0, height = 0; // the text is centred vertically in it
    std::string text;
    SheetFont font = SheetFont::Body;
    bool centred = false;
};

struct PlacedLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A part's Struktogramm, scaled down to its place where it is wider.
struct PlacedPicture {
    double x = 0, y = 0, width = 0, height = 0;
    std::size_t part = 0;
};

struct SheetPage {
    std::vector<PlacedText> texts;
    std::vector<PlacedLine> lines;
    std::vector<PlacedPicture> pictures;
};

// The pages of `sheet`: the worksheet with blank cells, then, where it has one, the key with
// every cell filled. A text wider than its cell is left to the printer to clip.
std::vector<SheetPage> LayOutSheet(const Worksheet& sheet, const SheetMetrics& metrics);

} // namespace funktionen
