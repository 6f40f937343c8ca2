#pragma once

#include "pictures/Picture.h"
#include <QRect>

#include <cstddef>
#include <string>
#include <vector>

namespace pictures {

// "Programm": a routine in a short textbook notation, one numbered line per text line, the line
// an event executes highlighted. Its accessible description names that line: "Zeile 4: liefere
// K · p / 100 + K".
class ProgramPicture : public Picture {
    Q_OBJECT

public:
    explicit ProgramPicture(QWidget* parent = nullptr);

    // Shows `lines`, none highlighted.
    void SetProgram(std::vector<std::string> lines);
    // Highlights line `line`, counted from 1; 0, or a line beyond the last, highlights none.
    void SetLine(std::size_t line);
    std::size_t Line() const { return line_; }

    // Where line `line` (from 1) is drawn, its number included; empty beyond the lines.
    QRect LineRect(std::size_t line) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Arrange() override;
    void Describe();

    std::vector<QString> lines_;
    std::size_t line_ = 0;
    int numberWidth_ = 0;
    int lineHeight_ = 0;
    int margin_ = 0;
};

} // namespace pictures
