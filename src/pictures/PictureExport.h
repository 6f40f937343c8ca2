#pragma once

#include <QImage>
#include <QString>

#include <vector>

class QWidget;

namespace pictures {

// Pictures as images: the widgets drawn one below the other as they are laid out, on their
// palette's window colour.

// The widgets at the device pixel ratio of the first (or the largest among them); a null image
// for none.
QImage RenderImage(const std::vector<const QWidget*>& widgets);

// Puts RenderImage's image on the clipboard.
void CopyImage(const std::vector<const QWidget*>& widgets);

// Writes the widgets to `path`: a PNG image for the suffix ".png", an SVG drawing (its texts as
// text) for ".svg", either case. Throws platform::Exception for any other suffix, for no widgets
// and when the file cannot be written.
void WriteImage(const QString& path, const std::vector<const QWidget*>& widgets);

// Asks the desktop's file dialog where to save, suggesting `suggestedName`, and writes there; a
// name without a suffix gets the chosen filter's. False when the user cancels; throws as
// WriteImage does.
bool SaveImage(QWidget* parent, const std::vector<const QWidget*>& widgets,
               const QString& suggestedName);

} // namespace pictures
