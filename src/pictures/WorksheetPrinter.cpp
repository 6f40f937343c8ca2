#include "pictures/WorksheetPrinter.h"

#include "funktionen/SheetLayout.h"
#include "pictures/Struktogramm.h"
#include "platform/core/Exceptions.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QSaveFile>

#include <array>
#include <utility>

namespace pictures {

namespace {

using funktionen::SheetFont;

// The print style's fonts, sized in points: DejaVu, which the fonts Debian installs with Qt
// always include.
QFont FontOf(SheetFont font) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    switch (font) {
    case SheetFont::Title:
        f.setPointSizeF(15);
        f.setBold(true);
        break;
    case SheetFont::Heading:
        f.setPointSizeF(11);
        f.setBold(true);
        break;
    case SheetFont::Body:
        f.setPointSizeF(9.5);
        break;
    case SheetFont::Bold:
        f.setPointSizeF(9.5);
        f.setBold(true);
        break;
    case SheetFont::Program:
        f.setFamily(QStringLiteral("DejaVu Sans Mono"));
        f.setStyleHint(QFont::TypeWriter);
        f.setPointSizeF(9.5);
        break;
    case SheetFont::Small:
        f.setPointSizeF(8.5);
        f.setItalic(true);
        break;
    }
    return f;
}

constexpr std::array AllFonts{SheetFont::Title, SheetFont::Heading, SheetFont::Body,
                              SheetFont::Bold,  SheetFont::Program, SheetFont::Small};

// The device's units per point, and each font's metrics on it.
class Device {
public:
    explicit Device(QPagedPaintDevice& device) : scale_(device.logicalDpiY() / 72.0) {
        for (const SheetFont font : AllFonts)
            metrics_.emplace_back(FontOf(font), &device);
    }

    qreal Scale() const { return scale_; }
    const QFontMetricsF& Metrics(SheetFont font) const {
        return metrics_[static_cast<std::size_t>(font)];
    }
    QRectF Rect(double x, double y, double width, double height) const {
        return {x * scale_, y * scale_, width * scale_, height * scale_};
    }

private:
    qreal scale_;
    std::vector<QFontMetricsF> metrics_;
};

// The Struktogramm's font: sized in pixels, which the painter, scaled to points, draws as points.
QFont StruktogrammFont() {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    return font;
}

void PaintPage(QPainter& painter, const Device& device, const funktionen::SheetPage& page,
               const funktionen::Worksheet& sheet) {
    painter.setPen(QPen(Qt::black, 0.6 * device.Scale()));
    for (const funktionen::PlacedLine& line : page.lines)
        painter.drawLine(QPointF(line.x1, line.y1) * device.Scale(),
                         QPointF(line.x2, line.y2) * device.Scale());
    for (const funktionen::PlacedText& text : page.texts) {
        const QRectF rect = device.Rect(text.x, text.y, text.width, text.height);
        painter.setFont(FontOf(text.font));
        // A point of slack, so that rounding elides no text laid out to fit.
        const QString elided = device.Metrics(text.font).elidedText(
            QString::fromStdString(text.text), Qt::ElideRight, rect.width() + device.Scale());
        painter.drawText(rect,
                         Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip |
                             (text.centred ? Qt::AlignHCenter : Qt::AlignLeft),
                         elided);
    }
    for (const funktionen::PlacedPicture& picture : page.pictures) {
        const funktionen::Routine& routine = sheet.parts[picture.part].routine;
        const QFont font = StruktogrammFont();
        const QSize size = StruktogrammSize(routine, font);
        painter.save();
        painter.translate(picture.x * device.Scale(), picture.y * device.Scale());
        // Scaled down to its place where it is wider.
        const qreal scale = size.width() > 0 ? picture.width / size.width() : 1;
        painter.scale(device.Scale() * scale, device.Scale() * scale);
        PaintStruktogramm(painter, QRect(QPoint(0, 0), size), routine, funktionen::Tag::None,
                          PrintStyle(font));
        painter.restore();
    }
}

[[noreturn]] void CannotWrite(const QString& path) {
    throw platform::Exception("Das Arbeitsblatt konnte nicht als „" + path.toStdString() +
                              "“ gespeichert werden.");
}

} // namespace

WorksheetPrinter::WorksheetPrinter(funktionen::Worksheet sheet) : sheet_(std::move(sheet)) {}

QString WorksheetPrinter::Title() const {
    const std::string& inputs = sheet_.inputs;
    return QString::fromStdString(sheet_.title + " " + inputs.substr(0, inputs.find(':')));
}

void WorksheetPrinter::Paint(QPagedPaintDevice& device) const {
    device.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    const Device on(device);
    funktionen::SheetMetrics metrics;
    metrics.width = [&on](const std::string& text, SheetFont font) {
        return on.Metrics(font).horizontalAdvance(QString::fromStdString(text)) / on.Scale();
    };
    metrics.lineHeight = [&on](SheetFont font) {
        return on.Metrics(font).height() * 1.1 / on.Scale();
    };
    if (sheet_.struktogramm)
        metrics.picture = [this](std::size_t part) {
            const QSize size = StruktogrammSize(sheet_.parts[part].routine, StruktogrammFont());
            return std::array<double, 2>{static_cast<double>(size.width()),
                                         static_cast<double>(size.height())};
        };
    const std::vector<funktionen::SheetPage> pages = funktionen::LayOutSheet(sheet_, metrics);
    QPainter painter;
    if (!painter.begin(&device))
        throw platform::Exception("Das Arbeitsblatt konnte nicht gedruckt werden.");
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0)
            device.newPage();
        painter.fillRect(on.Rect(0, 0, funktionen::SheetWidth, funktionen::SheetHeight), Qt::white);
        PaintPage(painter, on, pages[p], sheet_);
    }
    painter.end();
}

void WorksheetPrinter::WritePdf(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(path);
    {
        QPdfWriter pdf(&file);
        pdf.setTitle(Title());
        pdf.setCreator(QStringLiteral("Übungen Rekursion"));
        pdf.setResolution(1200);
        Paint(pdf);
    }
    if (!file.commit())
        CannotWrite(path);
}

} // namespace pictures
