#include "pictures/PictureExport.h"

#include "platform/core/Exceptions.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgGenerator>
#include <QWidget>

#include <algorithm>

namespace pictures {

namespace {

const QString PngFilter = QStringLiteral("PNG-Bild (*.png)");
const QString SvgFilter = QStringLiteral("SVG-Bild (*.svg)");

int Spacing(const std::vector<const QWidget*>& widgets) {
    return widgets.empty() ? 0 : QFontMetrics(widgets.front()->font()).height() / 2;
}

QSize TotalSize(const std::vector<const QWidget*>& widgets) {
    QSize total(0, 0);
    for (const QWidget* widget : widgets) {
        total.setWidth(std::max(total.width(), widget->width()));
        total.rheight() += widget->height();
    }
    total.rheight() +=
        Spacing(widgets) * static_cast<int>(std::max<std::size_t>(widgets.size(), 1) - 1);
    return total;
}

// Rendering sends the widgets paint events and changes nothing of them; QWidget::render is not
// const only for that.
void RenderInto(QPainter& painter, const std::vector<const QWidget*>& widgets) {
    painter.fillRect(QRect(QPoint(0, 0), TotalSize(widgets)), widgets.front()->palette().window());
    int top = 0;
    for (const QWidget* widget : widgets) {
        const_cast<QWidget*>(widget)->render(&painter, QPoint(0, top), QRegion(),
                                             QWidget::DrawChildren);
        top += widget->height() + Spacing(widgets);
    }
}

[[noreturn]] void CannotWrite(const QString& path) {
    throw platform::Exception("Das Bild konnte nicht als „" + path.toStdString() +
                              "“ gespeichert werden.");
}

void WriteSvg(QSaveFile& file, const std::vector<const QWidget*>& widgets) {
    const QSize size = TotalSize(widgets);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(widgets.front()->logicalDpiX());
    svg.setTitle(QStringLiteral("Ablauf"));
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->accessibleName();
    svg.setDescription(names.join(QStringLiteral(", ")));
    QPainter painter;
    if (!painter.begin(&svg))
        CannotWrite(file.fileName());
    RenderInto(painter, widgets);
    painter.end();
}

} // namespace

QImage RenderImage(const std::vector<const QWidget*>& widgets) {
    if (widgets.empty())
        return QImage();
    qreal ratio = 1;
    for (const QWidget* widget : widgets)
        ratio = std::max(ratio, widget->devicePixelRatioF());
    const QSize size = TotalSize(widgets);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    RenderInto(painter, widgets);
    return image;
}

void CopyImage(const std::vector<const QWidget*>& widgets) {
    QGuiApplication::clipboard()->setImage(RenderImage(widgets));
}

void WriteImage(const QString& path, const std::vector<const QWidget*>& widgets) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QStringLiteral("png") && suffix != QStringLiteral("svg"))
        throw platform::Exception("Ein Bild wird als PNG (.png) oder SVG (.svg) gespeichert, nicht "
                                  "als „" +
                                  path.toStdString() + "“.");
    if (widgets.empty())
        throw platform::Exception("Es gibt kein Bild zu speichern.");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        CannotWrite(path);
    if (suffix == QStringLiteral("png")) {
        if (!RenderImage(widgets).save(&file, "PNG"))
            CannotWrite(path);
    } else {
        WriteSvg(file, widgets);
    }
    if (!file.commit())
        CannotWrite(path);
}

bool SaveImage(QWidget* parent, const std::vector<const QWidget*>& widgets,
               const QString& suggestedName) {
    QString filter = PngFilter;
    QString path =
        QFileDialog::getSaveFileName(parent, QStringLiteral("Bild speichern"), suggestedName,
                                     PngFilter + ";;" + SvgFilter, &filter);
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == SvgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    WriteImage(path, widgets);
    return true;
}

} // namespace pictures
