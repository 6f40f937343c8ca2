#include "platform/qt/TLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace platform {

namespace {

// The text height the design's font sizes assume: ascent and descent from the font's
// Windows metrics, each rounded. Qt follows the typographic metrics instead, which for
// Tahoma gives 11 instead of 13 pixels at 8 points.
int TextHeight(const QFont& font) {
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.fontTable("OS/2");
    const QByteArray head = raw.fontTable("head");
    if (os2.size() < 78 || head.size() < 20)
        return QFontMetrics(font).height();
    const auto word = [](const QByteArray& table, int offset) {
        return qFromBigEndian<quint16>(table.constData() + offset);
    };
    const double scale = raw.pixelSize() / word(head, 18);
    return qRound(word(os2, 74) * scale) + qRound(word(os2, 76) * scale);
}

} // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setAutoFillBackground(false);
    setMargin(0);
    setIndent(0);
    // Sizing to the caption measures it, and shaping it is most of that cost. Scripts that need
    // shaping are still shaped; Latin goes without ligatures and contextual positioning, which
    // the original platform's labels never drew either. Only this attribute is set, so the
    // form's font still reaches the label.
    QFont unshaped;
    unshaped.setStyleStrategy(QFont::PreferNoShaping);
    setFont(unshaped);
}

void TLabel::SetCaption(std::string_view caption) {
    setCaption(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

void TLabel::setCaption(const QString& caption) {
    setText(caption);
    FitToText();
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        FitToText();
}

int TLabel::FontTextHeight() {
    if (measuredHeight_ < 0 || font() != measuredFont_) {
        measuredFont_ = font();
        measuredHeight_ = TextHeight(measuredFont_);
    }
    return measuredHeight_;
}

void TLabel::FitToText() {
    if (wordWrap()) {
        // Keeps its width and takes the lines the text needs, one at least.
        resize(width(), std::max(FontTextHeight(), heightForWidth(width())));
        return;
    }
    resize(fontMetrics().horizontalAdvance(text()), FontTextHeight());
}

} // namespace platform
