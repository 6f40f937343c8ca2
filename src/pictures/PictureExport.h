#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

class QPalette;
class QWidget;

namespace pictures {

// Pictures as images: the widgets drawn one below the other as they are laid out, on their
// palette's window colour, under the heading of their context.

// What a picture taken out of its window says of itself: the lines of a heading drawn above it,
// the first in bold ("Kapital: A = 1000; B = 5; C = 10", "Rekursiv – Schritt 14 von 22: …"), the
// SVG's title, and whether it is drawn in the print style, black on white whatever the palette.
struct PictureContext {
    QStringList heading;
    QString title = QStringLiteral("Bild");
    bool print = false;
};

// The palette of the print style: black on white, the current part light grey.
QPalette PrintPalette();

// The widgets at the device pixel ratio of the first (or the largest among them) under the
// heading; a null image for none.
QImage RenderImage(const std::vector<const QWidget*>& widgets, const PictureContext& context = {});

// Puts RenderImage's image on the clipboard.
void CopyImage(const std::vector<const QWidget*>& widgets, const PictureContext& context = {});

// Writes the widgets to `path`: a PNG image for the suffix ".png", an SVG drawing (its texts as
// text, titled by the context) for ".svg", either case. Throws platform::Exception for any other
// suffix, for no widgets and when the file cannot be written.
void WriteImage(const QString& path, const std::vector<const QWidget*>& widgets,
                const PictureContext& context = {});

// Asks the desktop's file dialog where to save, suggesting `suggestedName`, and writes there; a
// name without a suffix gets the chosen filter's, and the question whether to replace a file is
// asked of the file that will be written. False when the user cancels or keeps the file; throws
// as WriteImage does.
bool SaveImage(QWidget* parent, const std::vector<const QWidget*>& widgets,
               const QString& suggestedName, const PictureContext& context = {});

} // namespace pictures
