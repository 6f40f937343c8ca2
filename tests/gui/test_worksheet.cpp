#include "GUI.h"
#include "platform/qt/DecimalSeparator.h"
#include "windows/CourseColumn.h"
#include "windows/CourseForm.h"
#include "windows/WorksheetDialog.h"

#include "CourseWindow.h"
#include "FileDialogUser.h"
#include "FormDescription.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Fills A, B and C, clicks the button, answers the question and opens the course.
TCourseForm* Course(platform::TButton* button, const QString& a, const QString& b = {},
                    const QString& c = {}, Answer answer = Answer::Yes) {
    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    Form1->Edit3->SetText(c.toStdString());
    {
        ScriptedUser user(answer);
        button->click();
    }
    return OpenCourse();
}

// The worksheet's dialog, opened from the "Ablauf" window as a user opens it.
TWorksheetDialog* OpenWorksheet(TCourseForm& course) {
    course.WorksheetButton->click();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<TWorksheetDialog*>(window))
            return QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    return nullptr;
}

// Saves through the file dialog, naming `path` in it.
void SaveAs(TWorksheetDialog& dialog, const QString& path) {
    WhenFileDialogOpensType(path);
    dialog.SavePdfButton->click();
}

QString Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Exception& error) {
        return QString::fromStdString(error.Message());
    }
    return QStringLiteral("no exception");
}

// Items parted as the regional settings part them: "; " beside a decimal comma, ", " else.
QString Listed(const QStringList& items) {
    return items.join(platform::DecimalSeparator() == U',' ? "; " : ", ");
}

// The pixels of `image` in `colour`, as a share of all.
double Share(const QImage& image, const QColor& colour) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    qint64 found = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            found += QColor(rgb.pixel(x, y)) == colour ? 1 : 0;
    return static_cast<double>(found) / (static_cast<double>(rgb.width()) * rgb.height());
}

const QString NoPrinter = QStringLiteral(
    "Es ist kein Drucker eingerichtet; das Arbeitsblatt lässt sich als PDF speichern.");

} // namespace

// The "Arbeitsblatt" dialog of the "Ablauf" window: its choices, saving and printing. What the
// PDF holds is check_worksheets.sh's to read.
class WorksheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void choicesFollowTheColumns();
    void rowsAskedForDeepCourses_data();
    void rowsAskedForDeepCourses();
    void savedThroughTheFileDialog();
    void unwritablePath_data();
    void unwritablePath();
    void unwritablePathShownAsError();
    void noPrinter();
    void controlsApartAndInside();
    void pictureOutWithItsContext();
    void pictureInThePrintStyle();
};

void WorksheetTest::initTestCase() {
    // No print server, whatever the machine has: the print action finds no printer.
    qputenv("CUPS_SERVER", "/nonexistent/cups.sock");
    QVERIFY(CreateAndShowForm(Form1));
}

void WorksheetTest::init() {
    ResetForm(*Form1);
}

// Only the columns the window shows can be chosen; "Vergleichen" with the dialog open makes
// both choosable at once. Hofstadter Q has one way only.
void WorksheetTest::choicesFollowTheColumns() {
    TCourseForm* course = Course(Form1->Button2, "1000", "5", "10");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->RecursiveRadio->isChecked());
    QVERIFY(!dialog->IterativeRadio->isEnabled());
    QVERIFY(!dialog->BothRadio->isEnabled());
    QVERIFY(dialog->SolutionCheck->isChecked());
    QVERIFY(dialog->ProgramRadio->isChecked());
    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QVERIFY(dialog->BothRadio->isEnabled());
    dialog->BothRadio->setChecked(true);
    const funktionen::WorksheetChoice both = dialog->Choice();
    QVERIFY(both.recursive && both.iterative);
    QCOMPARE(dialog->Sheet().parts.size(), std::size_t{2});
    dialog->close();

    course = Course(Form1->Button1, "6");
    QVERIFY(course != nullptr);
    dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->RecursiveRadio->isChecked());
    QVERIFY(dialog->IterativeRadio->isHidden());
    QVERIFY(dialog->BothRadio->isHidden());
    QCOMPARE(dialog->Sheet().parts.size(), std::size_t{1});
    dialog->close();
}

void WorksheetTest::rowsAskedForDeepCourses_data() {
    QTest::addColumn<QString>("years");
    QTest::addColumn<bool>("asked");
    QTest::newRow("11 levels, all in the tables") << "10" << false;
    QTest::newRow("12 levels") << "11" << true;
    QTest::newRow("31 levels") << "30" << true;
}

// A deep course asks how many of its first and last levels the tables hold: 8 and 2 at first.
void WorksheetTest::rowsAskedForDeepCourses() {
    QFETCH(QString, years);
    QFETCH(bool, asked);
    TCourseForm* course = Course(Form1->Button2, "1000", "5", years);
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QCOMPARE(!dialog->RowsPanel->isHidden(), asked);
    QCOMPARE(dialog->Choice().first, 8);
    QCOMPARE(dialog->Choice().last, 2);
    dialog->close();
}

// A name without a suffix gets ".pdf"; the status line says where it went.
void WorksheetTest::savedThroughTheFileDialog() {
    TCourseForm* course = Course(Form1->Button3, "12", "18");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    SaveAs(*dialog, folder.filePath("ggT"));
    QFile saved(folder.filePath("ggT.pdf"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.read(5) == "%PDF-");
    QVERIFY(!dialog->StatusLine->isHidden());
    QCOMPARE(dialog->StatusLine->Caption(), QStringLiteral("Gespeichert als „ggT.pdf“"));
    dialog->close();
}

void WorksheetTest::unwritablePath_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("no such folder") << "kein Ordner/Arbeitsblatt.pdf";
    QTest::newRow("the name of a folder") << "Ordner.pdf";
}

// The error names the path, and the folder holds nothing new, no temporary file either.
void WorksheetTest::unwritablePath() {
    QFETCH(QString, name);
    TCourseForm* course = Course(Form1->Button4, "abc");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir(folder.path()).mkdir("Ordner.pdf"));
    const QStringList before = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QString path = folder.filePath(name);
    QCOMPARE(Thrown([&] { dialog->SavePdf(path); }),
             "Das Arbeitsblatt konnte nicht als „" + path + "“ gespeichert werden.");
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    dialog->close();
}

// A path the file dialog accepts, in a folder where no file can be made, reaches the error
// display.
void WorksheetTest::unwritablePathShownAsError() {
    TCourseForm* course = Course(Form1->Button2, "1000", "5", "3");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QStringList boxes;
    {
        ScriptedUser user(Answer::Yes);
        SaveAs(*dialog, "/proc/Arbeitsblatt.pdf");
        boxes = user.BoxLines();
    }
    QCOMPARE(boxes, QStringList({ErrorBox(
                        "Das Arbeitsblatt konnte nicht als „/proc/Arbeitsblatt.pdf“ gespeichert "
                        "werden.")}));
    QVERIFY(!QFile::exists("/proc/Arbeitsblatt.pdf"));
    dialog->close();
}

// Without a printer, "Drucken …" says so in one line and opens no dialog; saving still works.
void WorksheetTest::noPrinter() {
    TCourseForm* course = Course(Form1->Button2, "1000", "5", "10");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    dialog->PrintButton->click();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(!dialog->StatusLine->isHidden());
    QCOMPARE(dialog->StatusLine->Caption(), NoPrinter);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    dialog->SavePdf(folder.filePath("Kapital.pdf"));
    QVERIFY(QFile::exists(folder.filePath("Kapital.pdf")));
    dialog->close();
}

// No control stands over another or beyond the dialog, which lies whole on its screen, its
// frame included: on the small screen and at twice the scale too (gui_worksheet_*_screen).
void WorksheetTest::controlsApartAndInside() {
    TCourseForm* course = Course(Form1->Button2, "1000", "5", "30");
    QVERIFY(course != nullptr);
    TWorksheetDialog* dialog = OpenWorksheet(*course);
    QVERIFY(dialog != nullptr);
    QCOMPARE(ControlsAtOdds(*dialog, "windows/WorksheetDialog.ui"), QStringList());
    QVERIFY(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
    dialog->close();
}

// "Bild speichern …" as SVG: titled by what it shows, under the heading of the exercise, its
// inputs and the column's step.
void WorksheetTest::pictureOutWithItsContext() {
    TCourseForm* course = Course(Form1->Button2, "1000", "5", "10");
    QVERIFY(course != nullptr);
    CourseColumn* column = course->RecursivePanel->findChild<CourseColumn*>();
    QVERIFY(column != nullptr);
    column->SetEvent(13);
    const QString step = QString::fromStdString(column->Steps().events[13].description);
    QVERIFY2(step.startsWith("Schritt 14 von 22: Ebene 9 liefert 1102"), qPrintable(step));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WhenFileDialogOpensType(folder.filePath("Ablauf.svg"));
    course->SavePictureButton->click();
    QFile file(folder.filePath("Ablauf.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    QVERIFY(svg.contains("<title>Ablauf Kapital, Rekursiv</title>"));
    for (const QString& line :
         {"Kapital: " + Listed({"A = 1000", "B = 5", "C = 10"}), "Rekursiv – " + step})
        QVERIFY2(svg.contains(line.toHtmlEscaped()), qPrintable(line));
}

// "Für den Druck (hell)", on at first, draws the pictures black on white under a dark palette;
// off, they keep the palette.
void WorksheetTest::pictureInThePrintStyle() {
    TCourseForm* course = Course(Form1->Button3, "12", "18");
    QVERIFY(course != nullptr);
    QVERIFY(course->PrintCheck->isChecked());
    QPalette dark(QColor(45, 45, 45), QColor(30, 30, 30));
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    course->setPalette(dark);
    const auto copied = [&] {
        course->CopyPictureButton->click();
        return QGuiApplication::clipboard()->image();
    };
    const QImage print = copied();
    course->PrintCheck->setChecked(false);
    const QImage shown = copied();
    course->PrintCheck->setChecked(true);
    course->setPalette(QPalette());
    QVERIFY(!print.isNull());
    // Beyond the odd antialiased pixel of black text.
    QVERIFY(Share(print, QColor(30, 30, 30)) < 0.01);
    QVERIFY(Share(print, Qt::white) > 0.5);
    QVERIFY(Share(shown, QColor(30, 30, 30)) > 0.5);
    // The pictures wear the window's palette again.
    course->setPalette(dark);
    QCOMPARE(course->RecursivePanel->findChild<CourseColumn*>()->palette().color(QPalette::Base),
             QColor(30, 30, 30));
    course->setPalette(QPalette());
}

int main(int argc, char** argv) {
    return RunWithApplication<WorksheetTest>(argc, argv);
}

#include "test_worksheet.moc"
