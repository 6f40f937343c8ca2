#include "pictures/ProgramPicture.h"

#include "pictures/PictureStyle.h"
#include "platform/core/convert.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdint>

namespace pictures {

namespace {

QString Number(std::size_t line) {
    return QString::fromStdString(platform::IntToStr(static_cast<std::int64_t>(line)));
}

} // namespace

ProgramPicture::ProgramPicture(QWidget* parent) : Picture(parent) {
    Arrange();
    Describe();
}

void ProgramPicture::SetProgram(const funktionen::Routine& routine) {
    routine_ = routine;
    funktionen::Listing listing = funktionen::ListingOf(routine);
    lineOf_ = std::move(listing.lineOf);
    lines_.clear();
    for (const std::string& line : listing.lines)
        lines_.push_back(QString::fromStdString(line));
    line_ = 0;
    Rearrange();
    Describe();
}

void ProgramPicture::SetPart(funktionen::Tag tag) {
    const std::size_t part = routine_.Find(tag);
    const std::size_t line = part < lineOf_.size() ? lineOf_[part] : 0;
    if (line == line_)
        return;
    line_ = line;
    Describe();
    update();
}

void ProgramPicture::Describe() {
    setAccessibleDescription(line_ == 0 ? QStringLiteral("Keine Zeile hervorgehoben")
                                        : QStringLiteral("Zeile ") + Number(line_) +
                                              QStringLiteral(": ") + lines_[line_ - 1].trimmed());
}

QRect ProgramPicture::LineRect(std::size_t line) const {
    if (line == 0 || line > lines_.size())
        return QRect();
    const int top = margin_ + static_cast<int>(line - 1) * lineHeight_;
    return QRect(0, top, std::max(width(), sizeHint().width()), lineHeight_);
}

void ProgramPicture::Arrange() {
    const QFontMetrics metrics(font());
    const QFontMetrics small(SmallFont(font()));
    margin_ = metrics.height() / 2;
    lineHeight_ = metrics.height() + metrics.height() / 4;
    numberWidth_ = small.horizontalAdvance(Number(std::max<std::size_t>(lines_.size(), 1)));
    int text = 0;
    for (const QString& line : lines_)
        text = std::max(text, metrics.horizontalAdvance(line));
    SetSize(QSize(2 * margin_ + numberWidth_ + metrics.height() + text,
                  2 * margin_ +
                      lineHeight_ * static_cast<int>(std::max<std::size_t>(lines_.size(), 1))));
}

void ProgramPicture::Paint(QPainter& painter) {
    painter.fillRect(rect(), palette().base());
    const QFont small = SmallFont(font());
    const int textLeft = margin_ + numberWidth_ + fontMetrics().height();
    for (std::size_t i = 1; i <= lines_.size(); ++i) {
        const QRect row = LineRect(i);
        const bool current = i == line_;
        if (current)
            painter.fillRect(row, palette().highlight());
        painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
        painter.setFont(small);
        painter.drawText(QRect(margin_, row.top(), numberWidth_, row.height()),
                         Qt::AlignRight | Qt::AlignVCenter, Number(i));
        painter.setFont(font());
        painter.drawText(QRect(textLeft, row.top(), row.width() - textLeft, row.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, lines_[i - 1]);
    }
}

} // namespace pictures
