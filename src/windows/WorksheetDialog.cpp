#include "windows/WorksheetDialog.h"

#include "pictures/WorksheetPrinter.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/DecimalSeparator.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace {

constexpr const char* NoPrinter =
    "Es ist kein Drucker eingerichtet; das Arbeitsblatt lässt sich als PDF speichern.";

// Whether a course has more levels or steps than the tables hold by default.
bool Deep(const std::optional<funktionen::CourseSteps>& steps) {
    const funktionen::WorksheetChoice defaults;
    return steps && std::any_of(steps->traces.begin(), steps->traces.end(), [&](const auto& t) {
               return t.count > defaults.first + defaults.last + 1;
           });
}

} // namespace

TWorksheetDialog::TWorksheetDialog(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
    // Closing the main window quits, whether this one is open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    StatusLine->hide();
}

void TWorksheetDialog::SetSource(Source source) {
    source_ = std::move(source);
    const bool recursive = source_.recursive.has_value();
    const bool iterative = source_.iterative.has_value();
    RecursiveRadio->setEnabled(recursive);
    IterativeRadio->setEnabled(iterative);
    BothRadio->setEnabled(recursive && iterative);
    const bool twins = source_.exercise != nullptr && source_.exercise->HasTwins();
    IterativeRadio->setVisible(twins);
    BothRadio->setVisible(twins);
    const QString missing = QStringLiteral("„Vergleichen“ im Ablauf berechnet den anderen Weg.");
    IterativeRadio->setToolTip(iterative ? QString() : missing);
    RecursiveRadio->setToolTip(recursive ? QString() : missing);
    BothRadio->setToolTip(recursive && iterative ? QString() : missing);
    QRadioButton* chosen = nullptr;
    for (QRadioButton* way : {RecursiveRadio, IterativeRadio, BothRadio})
        if (way->isChecked() && way->isEnabled())
            chosen = way;
    if (chosen == nullptr)
        (recursive && iterative ? BothRadio
         : recursive            ? RecursiveRadio
                                : IterativeRadio)
            ->setChecked(true);
    RowsPanel->setVisible(Deep(source_.recursive) || Deep(source_.iterative));
    StatusLine->hide();
}

void TWorksheetDialog::Open(Source source, const QWidget& owner) {
    SetSource(std::move(source));
    if (!isVisible()) {
        // Its native window first: centring makes the owner its transient parent.
        winId();
        platform::CentreOver(*this, &owner);
    }
    show();
    raise();
    activateWindow();
}

funktionen::WorksheetChoice TWorksheetDialog::Choice() const {
    funktionen::WorksheetChoice choice;
    choice.recursive = RecursiveRadio->isChecked() || BothRadio->isChecked();
    choice.iterative = IterativeRadio->isChecked() || BothRadio->isChecked();
    choice.struktogramm = StruktogrammRadio->isChecked();
    choice.solution = SolutionCheck->isChecked();
    choice.first = FirstSpin->value();
    choice.last = LastSpin->value();
    return choice;
}

funktionen::Worksheet TWorksheetDialog::Sheet() const {
    if (source_.exercise == nullptr)
        return {};
    return funktionen::MakeWorksheet(
        *source_.exercise, source_.inputs, source_.recursive ? &*source_.recursive : nullptr,
        source_.iterative ? &*source_.iterative : nullptr, Choice(), platform::DecimalSeparator());
}

void TWorksheetDialog::Say(const std::string& line) {
    StatusLine->SetCaption(line);
    StatusLine->show();
    platform::Announce(*this, line);
}

void TWorksheetDialog::SavePdf(const QString& path) {
    pictures::WorksheetPrinter(Sheet()).WritePdf(path);
    Say("Gespeichert als „" + QFileInfo(path).fileName().toStdString() + "“");
}

// "Als PDF speichern …": where the desktop's file dialog says; a name without a suffix gets
// ".pdf".
void TWorksheetDialog::SavePdfClick([[maybe_unused]] QObject* Sender) {
    const std::string name =
        "Arbeitsblatt " + std::string(source_.exercise ? source_.exercise->name : "") + ".pdf";
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Arbeitsblatt speichern"),
                                                QString::fromStdString(name),
                                                QStringLiteral("PDF-Dokument (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    SavePdf(path);
}

// "Drucken …": Qt's print dialog, set to A4; where no printer is set up, a line says so.
void TWorksheetDialog::PrintClick([[maybe_unused]] QObject* Sender) {
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        Say(NoPrinter);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(pictures::WorksheetPrinter(Sheet()).Title());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Arbeitsblatt drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    pictures::WorksheetPrinter(Sheet()).Paint(printer);
    Say("An den Drucker gegeben");
}

void TWorksheetDialog::CloseClick([[maybe_unused]] QObject* Sender) {
    close();
}

void TWorksheetDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    platform::TForm::keyPressEvent(event);
}
