#pragma once

#include "funktionen/Routine.h"
#include "pictures/Picture.h"

#include <QRect>

#include <cstddef>
#include <vector>

namespace pictures {

// "Programm": a routine's listing (funktionen::ListingOf), one numbered line per text line, the
// line of the statement an event executes highlighted. Its accessible description names that
// line: "Zeile 4: liefere K · p / 100 + K".
class ProgramPicture : public Picture {
    Q_OBJECT

public:
    explicit ProgramPicture(QWidget* parent = nullptr);

    // Shows the listing of `routine`, no line highlighted.
    void SetProgram(const funktionen::Routine& routine);
    // Highlights the line of the statement executing events of `tag`; a tag no statement
    // carries highlights none.
    void SetPart(funktionen::Tag tag);
    // The highlighted line, from 1; 0 for none.
    std::size_t Line() const { return line_; }

    // Where line `line` (from 1) is drawn, its number included; empty beyond the lines.
    QRect LineRect(std::size_t line) const;

protected:
    void Paint(QPainter& painter) override;

private:
    void Arrange() override;
    void Describe();

    funktionen::Routine routine_;
    std::vector<std::size_t> lineOf_;
    std::vector<QString> lines_;
    std::size_t line_ = 0;
    int numberWidth_ = 0;
    int lineHeight_ = 0;
    int margin_ = 0;
};

} // namespace pictures
