#pragma once

#include "funktionen/Routine.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QSize>

#include <cstddef>

class QPainter;
class QWidget;

namespace pictures {

// A routine drawn as a Struktogramm after DIN 66261 (Nassi–Shneiderman): its statements as
// blocks in a frame headed by its name and parameters; "wenn" as the block with the triangle,
// "ja" on the left, "nein" on the right; "für" and "solange" as the L-shaped block around their
// body; a statement calling the routine itself with the call's double sides and a circling
// arrow. Sizes come from the font, so it grows with it and with the screen's scale.

// The font and colours it is drawn in.
struct StruktogrammStyle {
    QFont font;
    QColor background;      // the blocks
    QColor ink;             // lines and text
    QColor highlight;       // the current block
    QColor highlightedText; // its text
};

// A widget's font and its palette's base, text, highlight and highlighted text.
StruktogrammStyle PaletteStyle(const QWidget& widget);
// Black on white, the current block light grey: for print.
StruktogrammStyle PrintStyle(const QFont& font);

// The size the Struktogramm of `routine` needs in `font`.
QSize StruktogrammSize(const funktionen::Routine& routine, const QFont& font);

// Draws the Struktogramm of `routine` at the top left of `rect`, as wide as `rect` where that is
// wider than it needs, the statement executing events of `current` highlighted.
void PaintStruktogramm(QPainter& painter, const QRect& rect, const funktionen::Routine& routine,
                       funktionen::Tag current, const StruktogrammStyle& style);

// Where PaintStruktogramm draws the block of part `index` into `rect`: a statement's block, or
// the head of a "wenn" or a loop; empty beyond the parts.
QRect StruktogrammBlock(const funktionen::Routine& routine, const QFont& font, const QRect& rect,
                        std::size_t index);

} // namespace pictures
