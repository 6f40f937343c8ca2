#pragma once

#include "funktionen/Routine.h"
#include "pictures/Picture.h"

#include <QRect>

namespace pictures {

// "Struktogramm": a routine as a Struktogramm (pictures/Struktogramm.h) in the palette's colours,
// the block an event executes highlighted. Its accessible description names that block:
// "Block: liefere K · p / 100 + K".
class StruktogrammPicture : public Picture {
    Q_OBJECT

public:
    explicit StruktogrammPicture(QWidget* parent = nullptr);

    // Shows `routine`, no block highlighted. The routine's parts outlive the picture's use.
    void SetRoutine(const funktionen::Routine& routine);
    // Highlights the block of the statement executing events of `tag`; a tag no statement
    // carries highlights none.
    void SetPart(funktionen::Tag tag);
    funktionen::Tag Part() const { return tag_; }

    // Where the block of the statement executing events of `tag` is drawn; empty where none is.
    QRect BlockRect(funktionen::Tag tag) const;
    // Where the block of part `part` of the routine is drawn, or the head of a "wenn" or a loop;
    // empty beyond the parts.
    QRect PartRect(std::size_t part) const;

protected:
    void Paint(QPainter& painter) override;

private:
    QRect Drawn() const;
    void Arrange() override;
    void Describe();

    funktionen::Routine routine_;
    funktionen::Tag tag_ = funktionen::Tag::None;
    int margin_ = 0;
};

} // namespace pictures
