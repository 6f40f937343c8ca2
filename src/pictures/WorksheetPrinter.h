#pragma once

#include "funktionen/Worksheet.h"

#include <QString>

class QPagedPaintDevice;

namespace pictures {

// Draws a worksheet (funktionen::LayOutSheet's pages) on a PDF writer or a printer: A4
// portrait, black on white whatever the desktop's palette, its texts as text in an embedded
// font, so that a reader can search and copy them; the routines as their listings or as
// Struktogramme in the print style.
class WorksheetPrinter {
public:
    explicit WorksheetPrinter(funktionen::Worksheet sheet);

    // Draws the pages on `device`, which it sets to A4 portrait without margins; a printer is
    // to be set to full page. Throws platform::Exception where the device cannot be painted on.
    void Paint(QPagedPaintDevice& device) const;

    // Writes the pages as a PDF file to `path`: into a temporary file in its folder, which takes
    // the name only once it is whole, so that a failed write leaves no file behind. Throws
    // platform::Exception "Das Arbeitsblatt konnte nicht als „…“ gespeichert werden." where the
    // file cannot be written.
    void WritePdf(const QString& path) const;

    // The document's title: "Übungen Rekursion – Arbeitsblatt Kapital".
    QString Title() const;

private:
    funktionen::Worksheet sheet_;
};

} // namespace pictures
