#include "pictures/StruktogrammPicture.h"

#include "pictures/Struktogramm.h"

#include <QFontMetrics>
#include <QPainter>

namespace pictures {

StruktogrammPicture::StruktogrammPicture(QWidget* parent) : Picture(parent) {
    Arrange();
    Describe();
}

void StruktogrammPicture::SetRoutine(const funktionen::Routine& routine) {
    routine_ = routine;
    tag_ = funktionen::Tag::None;
    Rearrange();
    Describe();
}

void StruktogrammPicture::SetPart(funktionen::Tag tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    Describe();
    update();
}

void StruktogrammPicture::Describe() {
    const std::size_t index = routine_.Find(tag_);
    if (index == routine_.parts.size()) {
        setAccessibleDescription(QStringLiteral("Kein Block hervorgehoben"));
        return;
    }
    QString described =
        QStringLiteral("Block: ") + QString::fromStdString(routine_.Statement(index));
    if (routine_.parts[index].recursive)
        described +=
            QStringLiteral(" (ruft ") +
            QString::fromUtf8(routine_.name.data(), static_cast<qsizetype>(routine_.name.size())) +
            QStringLiteral(" selbst auf)");
    setAccessibleDescription(described);
}

QRect StruktogrammPicture::BlockRect(funktionen::Tag tag) const {
    return PartRect(routine_.Find(tag));
}

QRect StruktogrammPicture::PartRect(std::size_t part) const {
    return StruktogrammBlock(routine_, font(), Drawn(), part);
}

QRect StruktogrammPicture::Drawn() const {
    return rect().adjusted(margin_, margin_, -margin_, -margin_);
}

void StruktogrammPicture::Arrange() {
    margin_ = QFontMetrics(font()).height() / 2;
    const QSize margins(2 * margin_, 2 * margin_);
    SetSize(routine_.parts.empty() ? margins : StruktogrammSize(routine_, font()) + margins);
}

void StruktogrammPicture::Paint(QPainter& painter) {
    painter.fillRect(rect(), palette().base());
    if (!routine_.parts.empty())
        PaintStruktogramm(painter, Drawn(), routine_, tag_, PaletteStyle(*this));
}

} // namespace pictures
