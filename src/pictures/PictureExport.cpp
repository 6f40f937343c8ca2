#include "pictures/PictureExport.h"

#include "pictures/Picture.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MessageBoxCodes.h"
#include "platform/qt/TApplication.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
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

QFont HeadingFont(const std::vector<const QWidget*>& widgets, bool first) {
    QFont font = widgets.front()->font();
    font.setBold(first);
    return font;
}

// The heading's lines and the room under them.
QSize HeadingSize(const std::vector<const QWidget*>& widgets, const PictureContext& context) {
    QSize size(0, 0);
    for (qsizetype line = 0; line < context.heading.size(); ++line) {
        const QFontMetrics metrics(HeadingFont(widgets, line == 0));
        size.setWidth(std::max(size.width(), metrics.horizontalAdvance(context.heading[line]) +
                                                 Spacing(widgets)));
        size.rheight() += metrics.height();
    }
    if (!context.heading.isEmpty())
        size.rheight() += Spacing(widgets);
    return size;
}

QSize TotalSize(const std::vector<const QWidget*>& widgets, const PictureContext& context) {
    QSize total = HeadingSize(widgets, context);
    for (const QWidget* widget : widgets) {
        total.setWidth(std::max(total.width(), widget->width()));
        total.rheight() += widget->height();
    }
    total.rheight() +=
        Spacing(widgets) * static_cast<int>(std::max<std::size_t>(widgets.size(), 1) - 1);
    return total;
}

// For as long as it lives, the widgets wear the print style's palette; after, their own again,
// set or inherited as it was.
class PrintStyled {
public:
    PrintStyled(const std::vector<const QWidget*>& widgets, bool print) {
        if (!print)
            return;
        for (const QWidget* widget : widgets) {
            auto* styled = const_cast<QWidget*>(widget);
            worn_.push_back({styled, styled->testAttribute(Qt::WA_SetPalette), styled->palette()});
            styled->setPalette(PrintPalette());
        }
    }
    ~PrintStyled() {
        for (const Worn& worn : worn_)
            worn.widget->setPalette(worn.own ? worn.palette : QPalette());
    }
    PrintStyled(const PrintStyled&) = delete;
    PrintStyled& operator=(const PrintStyled&) = delete;

private:
    struct Worn {
        QWidget* widget;
        bool own;
        QPalette palette;
    };
    std::vector<Worn> worn_;
};

// Rendering sends the widgets paint events and changes nothing of them; QWidget::render is not
// const only for that. A course's picture is rendered without its focus frame.
void RenderInto(QPainter& painter, const std::vector<const QWidget*>& widgets,
                const PictureContext& context) {
    const PrintStyled styled(widgets, context.print);
    const QPalette palette = widgets.front()->palette();
    painter.fillRect(QRect(QPoint(0, 0), TotalSize(widgets, context)), palette.window());
    int top = 0;
    painter.setPen(palette.color(QPalette::WindowText));
    for (qsizetype line = 0; line < context.heading.size(); ++line) {
        const QFont font = HeadingFont(widgets, line == 0);
        const QFontMetrics metrics(font);
        painter.setFont(font);
        painter.drawText(QPoint(0, top + metrics.ascent()), context.heading[line]);
        top += metrics.height();
    }
    if (!context.heading.isEmpty())
        top += Spacing(widgets);
    for (const QWidget* widget : widgets) {
        if (const auto* picture = qobject_cast<const Picture*>(widget))
            picture->Render(painter, QPoint(0, top));
        else
            const_cast<QWidget*>(widget)->render(&painter, QPoint(0, top), QRegion(),
                                                 QWidget::DrawChildren);
        top += widget->height() + Spacing(widgets);
    }
}

QString SuffixOf(const QString& filter) {
    return filter == SvgFilter ? QStringLiteral("svg") : QStringLiteral("png");
}

// The file dialog whose default suffix is the chosen filter's as it accepts, so that it asks
// before replacing the file that will be written, not the one typed.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* parent, const QString& suggestedName)
        : QFileDialog(parent, QStringLiteral("Bild speichern"), suggestedName,
                      PngFilter + ";;" + SvgFilter) {
        setAcceptMode(QFileDialog::AcceptSave);
    }

    void accept() override {
        setDefaultSuffix(SuffixOf(selectedNameFilter()));
        QFileDialog::accept();
    }
};

[[noreturn]] void CannotWrite(const QString& path) {
    throw platform::Exception("Das Bild konnte nicht als „" + path.toStdString() +
                              "“ gespeichert werden.");
}

void WriteSvg(QSaveFile& file, const std::vector<const QWidget*>& widgets,
              const PictureContext& context) {
    const QSize size = TotalSize(widgets, context);
    QSvgGenerator svg;
    svg.setOutputDevice(&file);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setResolution(widgets.front()->logicalDpiX());
    svg.setTitle(context.title);
    QStringList names;
    for (const QWidget* widget : widgets)
        names << widget->accessibleName();
    svg.setDescription((context.heading + QStringList(names.join(QStringLiteral(", "))))
                           .join(QStringLiteral("; ")));
    QPainter painter;
    if (!painter.begin(&svg))
        CannotWrite(file.fileName());
    RenderInto(painter, widgets, context);
    painter.end();
}

} // namespace

QPalette PrintPalette() {
    QPalette palette(QColor(240, 240, 240), Qt::white);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText,
          QPalette::ToolTipText, QPalette::PlaceholderText, QPalette::BrightText})
        palette.setColor(role, Qt::black);
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, QColor(245, 245, 245));
    palette.setColor(QPalette::Highlight, QColor(215, 215, 215));
    return palette;
}

QImage RenderImage(const std::vector<const QWidget*>& widgets, const PictureContext& context) {
    if (widgets.empty())
        return QImage();
    qreal ratio = 1;
    for (const QWidget* widget : widgets)
        ratio = std::max(ratio, widget->devicePixelRatioF());
    const QSize size = TotalSize(widgets, context);
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    QPainter painter(&image);
    RenderInto(painter, widgets, context);
    return image;
}

void CopyImage(const std::vector<const QWidget*>& widgets, const PictureContext& context) {
    QGuiApplication::clipboard()->setImage(RenderImage(widgets, context));
}

void WriteImage(const QString& path, const std::vector<const QWidget*>& widgets,
                const PictureContext& context) {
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
        if (!RenderImage(widgets, context).save(&file, "PNG"))
            CannotWrite(path);
    } else {
        WriteSvg(file, widgets, context);
    }
    if (!file.commit())
        CannotWrite(path);
}

bool SaveImage(QWidget* parent, const std::vector<const QWidget*>& widgets,
               const QString& suggestedName, const PictureContext& context) {
    SaveDialog dialog(parent, suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    QString path = dialog.selectedFiles().front();
    // A desktop's own dialog may return the name as typed: it has asked about another file.
    if (QFileInfo(path).suffix().isEmpty()) {
        path += "." + SuffixOf(dialog.selectedNameFilter());
        if (QFileInfo::exists(path) && platform::Application->MessageBox(
                                           "„" + QFileInfo(path).fileName().toStdString() +
                                               "“ gibt es schon. Soll es ersetzt werden?",
                                           "Bild speichern", platform::MB_YESNO) != platform::IDYES)
            return false;
    }
    WriteImage(path, widgets, context);
    return true;
}

} // namespace pictures
