#include "GUI.h"
#include "windows/CourseForm.h"
#include "windows/WorksheetDialog.h"

#include "CourseWindow.h"
#include "FormDescription.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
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

// Does `act` with the file dialog once it is open: the modal dialog is awaited, not timed.
void WhenFileDialogOpens(std::function<void(QFileDialog&)> act) {
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(*dialog);
    });
    poll->start(10);
}

// Saves through the file dialog, naming `path` in it.
void SaveAs(TWorksheetDialog& dialog, const QString& path) {
    WhenFileDialogOpens([path](QFileDialog& files) {
        // What the user types; selectFile leaves a focused name field as it is.
        files.findChild<QLineEdit*>("fileNameEdit")->setText(path);
        static_cast<QDialog&>(files).accept();
    });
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

int main(int argc, char** argv) {
    return RunWithApplication<WorksheetTest>(argc, argv);
}

#include "test_worksheet.moc"
