#include "GUI.h"
#include "course/Observers.h"
#include "funktionen/Ggt.h"
#include "funktionen/HofstadterQ.h"
#include "funktionen/growth/Measure.h"
#include "funktionen/growth/Plan.h"
#include "funktionen/growth/Sizes.h"
#include "platform/core/Progress.h"
#include "platform/core/convert.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/Zoom.h"
#include "windows/GrowthForm.h"

#include "FileDialogUser.h"
#include "FormDescription.h"
#include "RunWithApplication.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLocale>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using funktionen::GrowthPoint;
using funktionen::GrowthQuantity;
using funktionen::GrowthRoutine;
using funktionen::GrowthSeries;

namespace {

// A made-up exercise whose twins count as a recursion of n levels and a loop of n steps do.
GrowthRoutine Counting(std::size_t twin, std::int64_t n) {
    return [twin, n] {
        course::Tally& tally = *course::ThreadObservers::Current().tally;
        if (twin == 0) {
            tally.calls += n;
            tally.levels = std::max(tally.levels, n);
        } else {
            tally.steps += n;
        }
    };
}

TGrowthForm::Request Exercise(funktionen::GrowthRun run, std::int64_t lastSize = 100) {
    return {.exercise = "Kapital",
            .twins = {"Rekursiv", "Iterativ"},
            .lastSize = lastSize,
            .run = std::move(run),
            .extra = {},
            .sizeName = "C",
            .sizes = funktionen::SeriesSizes(lastSize),
            .computation = "Kapital mit A = 1000, B = 5, C = " + platform::IntToStr(lastSize),
            .note = "",
            .unfittedSize = 0};
}

// Series as a measurement could have left them, the recursion ten times the loop in every
// quantity, so that their lines never meet.
std::vector<GrowthSeries> Measured(std::int64_t upTo) {
    std::vector<GrowthSeries> series = {
        {.twin = "Rekursiv", .points = {}, .error = {}, .clockSeconds = 0},
        {.twin = "Iterativ", .points = {}, .error = {}, .clockSeconds = 0}};
    for (const std::int64_t n : funktionen::SeriesSizes(upTo)) {
        series[0].points.push_back({.size = n,
                                    .levels = n,
                                    .calls = 10 * n,
                                    .steps = 0,
                                    .seconds = 1.5e-6 * std::pow(static_cast<double>(n), 1.5),
                                    .stackBytes = 480 * n,
                                    .extra = 0,
                                    .failed = false});
        series[1].points.push_back({.size = n,
                                    .levels = 0,
                                    .calls = 0,
                                    .steps = n,
                                    .seconds = 1.5e-7 * std::pow(static_cast<double>(n), 1.5),
                                    .stackBytes = 48 * n,
                                    .extra = 0,
                                    .failed = false});
    }
    return series;
}

// The regional decimal separator, as the slope line writes it.
QString Decimal() {
    return QString::fromUcs4(std::u32string(1, platform::DecimalSeparator()).c_str());
}

QStringList TableLines(const TGrowthForm& form) {
    QStringList lines = form.TableText().split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

class GrowthTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void windowOnItsScreen();
    void controls_data();
    void controls();
    void measurementFillsEveryPoint();
    void guessedFirst_data();
    void guessedFirst();
    void chartFillsInWhileMeasuring();
    void closingCancelsAndKeepsThePoints();
    void copiedTable_data();
    void copiedTable();
    void failedSeriesInTheLegend();
    void chartDrawsAxesLegendAndSeries_data();
    void chartDrawsAxesLegendAndSeries();
    void quantitySelectorChangesTheSlopeLine();
    void hoverShowsAPointsValues();
    void arrowKeysMoveBetweenPoints();
    void accessibleNameAndDescription();
    void resizedHugeStaysWhole();
    void titleSaysWhichComputation();
    void copyingIsConfirmed();
    void pictureOutWithItsContext();
    void failureCrossAtTheFailingSize();
    void ownRunBesideWorstCases();
    void endAndCopiesAnnounced();
    void controlsApartAndInside();
    void zoom();

private:
    TGrowthForm* growth = nullptr;
};

void GrowthTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
    platform::Application->CreateForm(growth);
}

// The window is first shown, and placed, by windowOnItsScreen; the others find it open.
void GrowthTest::init() {
    if (QTest::currentTestFunction() == QByteArray("windowOnItsScreen"))
        return;
    growth->show();
    QVERIFY(QTest::qWaitForWindowExposed(growth));
}

void GrowthTest::cleanup() {
    growth->Chart->setPalette(QPalette());
    growth->QuantityBox->setCurrentIndex(0);
}

void GrowthTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("CopyButton Kopieren") << "CopyButton"
                                         << "Kopieren";
    QTest::newRow("CopyPictureButton Bild kopieren") << "CopyPictureButton"
                                                     << "Bild kopieren";
    QTest::newRow("SavePictureButton Bild speichern") << "SavePictureButton"
                                                      << "Bild speichern …";
    QTest::newRow("CloseButton Schließen") << "CloseButton"
                                           << "Schließen";
    QTest::newRow("QuantityLabel Messgröße") << "QuantityLabel"
                                             << "Messgröße:";
}

void GrowthTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QWidget* control = growth->findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->property("text").toString(), text);
    QCOMPARE(growth->windowTitle(), QStringLiteral("Wachstum"));
    QCOMPARE(growth->QuantityBox->count(), 3);
    QCOMPARE(growth->QuantityBox->itemText(1), QStringLiteral("Aufrufe/Schritte"));
}

// On every screen the tests run on: the desktop's, 1024 × 768, and 1600 × 1200 at twice the scale.
void GrowthTest::windowOnItsScreen() {
    // Measured, and asking Hofstadter Q's two questions, the most a guess asks.
    for (const bool guessing : {false, true}) {
        if (guessing)
            growth->GuessFirst(Exercise(Counting, 10),
                               funktionen::GrowthQuestions(funktionen::HofstadterQExercise),
                               *Form1);
        else
            growth->Measure(Exercise(Counting, 10), *Form1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QRect area = growth->screen()->availableGeometry();
        QVERIFY2(area.contains(growth->frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(growth->frameGeometry().x())
                                .arg(growth->frameGeometry().y())
                                .arg(growth->frameGeometry().width())
                                .arg(growth->frameGeometry().height())));
        QVERIFY(growth->Chart->height() >= growth->Chart->minimumSizeHint().height());
    }
    growth->Measure(Exercise(Counting, 10), *Form1);
}

void GrowthTest::measurementFillsEveryPoint() {
    growth->Measure(Exercise(Counting), *Form1);
    QVERIFY(!growth->Measuring());
    const std::vector<funktionen::GrowthCurve>& curves = growth->Chart->Curves();
    QCOMPARE(curves.size(), std::size_t{2});
    QCOMPARE(curves[0].points.size(), funktionen::SeriesSizes(100).size());
    QCOMPARE(curves[1].points.size(), funktionen::SeriesSizes(100).size());
    growth->QuantityBox->setCurrentIndex(1);
    QCOMPARE(growth->SlopeLabel->Caption(),
             QString("Rekursiv: Aufrufe wachsen wie n; Iterativ: Schritte wachsen wie n"));
}

// Guessed first, by keyboard: nothing is measured until every question has its choice and
// "Messen" is pressed; then the line under the chart compares the guess with the fitted law.
void GrowthTest::guessedFirst_data() {
    QTest::addColumn<int>("rights"); // presses of Right from the first choice, then Space
    QTest::addColumn<QString>("line");
    QTest::newRow("wie n, right") << 2 << "Richtig: wie n";
    QTest::newRow("wie n², wrong") << 3 << "Gemessen: wie n – jede Ebene ein Aufruf";
    QTest::newRow("wie log n, wrong") << 1 << "Gemessen: wie n – jede Ebene ein Aufruf";
}

void GrowthTest::guessedFirst() {
    QFETCH(int, rights);
    QFETCH(QString, line);
    const funktionen::GrowthQuestion question{
        .text = "Wie wächst die Zahl der Aufrufe von KapitalRek mit C?",
        .quantity = GrowthQuantity::Work,
        .extra = false,
        .reason = "jede Ebene ein Aufruf",
        .told = ""};
    growth->GuessFirst(Exercise(Counting), {question}, *Form1);
    QVERIFY(QTest::qWaitForWindowActive(growth));
    QVERIFY(!growth->Measuring());
    QVERIFY(growth->Chart->Curves().empty() || growth->Chart->Curves()[0].points.empty());
    QVERIFY(!growth->MeasureButton->isEnabled());
    QVERIFY(growth->GuessResult->isHidden());
    QVERIFY(growth->Chart->isHidden());
    auto* first = qobject_cast<QRadioButton*>(QApplication::focusWidget());
    QVERIFY(first != nullptr);
    QCOMPARE(first->text(), QString("bleibt gleich"));
    for (int press = 0; press < rights; ++press)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QVERIFY(!growth->MeasureButton->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(growth->MeasureButton->isEnabled());
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != growth->MeasureButton; ++tab)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), growth->MeasureButton);
    QTest::keyClick(growth->MeasureButton, Qt::Key_Space);
    QCOMPARE(growth->Chart->Curves()[0].points.size(), funktionen::SeriesSizes(100).size());
    QCOMPARE(growth->GuessResult->Caption(), line);
    QVERIFY(growth->GuessPanel->isHidden());
    QVERIFY(!growth->Chart->isHidden());
    // Measured without guessing, no question is left.
    growth->Measure(Exercise(Counting), *Form1);
    QVERIFY(growth->GuessPanel->isHidden());
    QVERIFY(growth->GuessResult->isHidden());
}

// The routine at the last size holds the computation until the chart shows every point before
// it: they arrive while the computation is still running.
void GrowthTest::chartFillsInWhileMeasuring() {
    const std::vector<std::int64_t> sizes = funktionen::SeriesSizes(100);
    std::atomic<bool> shown{false};
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        const auto& curves = growth->Chart->Curves();
        if (growth->Measuring() && curves.size() == 2 &&
            curves[1].points.size() == sizes.size() - 1)
            shown = true;
    });
    watch.start(1);
    growth->Measure(Exercise([&](std::size_t twin, std::int64_t n) -> GrowthRoutine {
                        if (twin != 0 || n != sizes.back())
                            return Counting(twin, n);
                        return [&] {
                            const auto deadline =
                                std::chrono::steady_clock::now() + std::chrono::minutes(1);
                            while (!shown && std::chrono::steady_clock::now() < deadline)
                                std::this_thread::yield();
                        };
                    }),
                    *Form1);
    QVERIFY(shown);
    QCOMPARE(growth->Chart->Curves()[0].points.size(), sizes.size());
}

// The recursive twin's routine at C = 10 closes the window and waits to be stopped, as a long
// routine does.
void GrowthTest::closingCancelsAndKeepsThePoints() {
    growth->Measure(
        Exercise([&](std::size_t twin, std::int64_t n) -> GrowthRoutine {
            if (twin != 0 || n != 10)
                return Counting(twin, n);
            return [this] {
                QMetaObject::invokeMethod(growth, &QWidget::close, Qt::QueuedConnection);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (std::chrono::steady_clock::now() < deadline)
                    if (course::ThreadObservers::Current().progress->Cancelled())
                        throw platform::EAbort();
            };
        }),
        *Form1);
    QVERIFY(!growth->isVisible());
    QVERIFY(!growth->Measuring());
    // C = 1 to 9 of both twins; the one at 10 was cancelled, and everything says so.
    const QStringList lines = TableLines(*growth);
    QCOMPARE(lines.size(), 1 + 2 * 9 + 1);
    QVERIFY(lines[lines.size() - 2].startsWith("Iterativ\t9\t"));
    QCOMPARE(lines.back(), QStringLiteral("abgebrochen bei C = 10"));
    QVERIFY(
        growth->TitleLabel->Caption().startsWith("Kapital bis C = 100, abgebrochen bei C = 10\n"));
    QCOMPARE(growth->Chart->LegendLines().back(), QStringLiteral("abgebrochen bei C = 10"));
    QVERIFY(
        growth->SlopeLabel->Caption().startsWith("Abgebrochen bei C = 10; bis dahin gemessen: "));
}

void GrowthTest::copiedTable_data() {
    QTest::addColumn<bool>("hasTableCalls");
    QTest::addColumn<int>("columns");
    QTest::newRow("Kapital") << false << 8;
    QTest::newRow("Hofstadter Q with the calls without the table") << true << 9;
}

void GrowthTest::copiedTable() {
    QFETCH(bool, hasTableCalls);
    QFETCH(int, columns);
    TGrowthForm::Request request = Exercise(Counting, 10);
    if (hasTableCalls)
        request.extra = funktionen::HofstadterQExercise.growth.extra;
    std::vector<GrowthSeries> series = Measured(10);
    series[0].points.push_back({.size = 20, .failed = true});
    series[0].error = "Stack overflow";
    growth->ShowSeries(request, series);
    QTest::mouseClick(growth->CopyButton, Qt::LeftButton);
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, growth->TableText());
    const QStringList lines = TableLines(*growth);
    QCOMPARE(lines.size(), 1 + 10 + 1 + 10);
    QVERIFY(
        lines[0].startsWith("Reihe\tC\tZeit in s\tEbenen\tAufrufe\tSchritte\tStapel in Bytes\t"));
    QVERIFY(lines[0].endsWith("\tFehler"));
    for (const QString& line : lines)
        QCOMPARE(line.count('\t'), columns - 1);
    QCOMPARE(lines[1].section('\t', 0, 1), QStringLiteral("Rekursiv\t1"));
    // 1.5 µs at C = 1, with the regional separator: a German spreadsheet reads "1,5E-6".
    const QString decimal = QLocale::system().language() == QLocale::German ? "," : ".";
    QCOMPARE(lines[1].section('\t', 2, 2), "1" + decimal + "5E-6");
    QCOMPARE(lines[10].section('\t', 4, 4), QStringLiteral("100"));
    QCOMPARE(lines[11].section('\t', 1, 1), QStringLiteral("20"));
    QCOMPARE(lines[11].section('\t', -1), QStringLiteral("Stack overflow"));
}

void GrowthTest::failedSeriesInTheLegend() {
    std::vector<GrowthSeries> series = Measured(1000);
    series[0].points.resize(20);
    series[0].points.push_back({.size = 100'000, .failed = true});
    series[0].error = "Stack overflow";
    growth->ShowSeries(Exercise(Counting, 1000), series);
    const QStringList legend = growth->Chart->LegendLines();
    QCOMPARE(legend.size(), 3);
    QCOMPARE(legend[0], QStringLiteral("Rekursiv – Stack overflow bei C = 100\u202f000"));
    QCOMPARE(legend[1], QStringLiteral("Iterativ"));
    QCOMPARE(legend[2], QStringLiteral("diese Rechnung: C = 1000"));
    QVERIFY(growth->Chart->accessibleDescription().contains("Rekursiv endet mit Stack overflow."));
}

void GrowthTest::chartDrawsAxesLegendAndSeries_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("system palette") << QApplication::palette();
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Base, QColor("#1e1e1e"));
    dark.setColor(QPalette::Text, QColor("#f0f0f0"));
    dark.setColor(QPalette::Mid, QColor("#505050"));
    dark.setColor(QPalette::Highlight, QColor("#3daee9"));
    dark.setColor(QPalette::LinkVisited, QColor("#e070e0"));
    QTest::newRow("dark theme") << dark;
}

// Each series' marks in its colour where the chart says it draws them, the background in the
// base colour, the axes in the text colour.
void GrowthTest::chartDrawsAxesLegendAndSeries() {
    QFETCH(QPalette, palette);
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    pictures::GrowthChart& chart = *growth->Chart;
    chart.setPalette(palette);
    const QImage image = chart.grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const auto pixel = [&](QPointF at) { return image.pixelColor((at * scale).toPoint()); };
    QCOMPARE(chart.Curves().size(), std::size_t{2});
    QVERIFY(chart.CurveColour(0) != chart.CurveColour(1));
    QCOMPARE(chart.CurveColour(0), palette.color(QPalette::Highlight));
    for (std::size_t curve = 0; curve < 2; ++curve)
        for (std::size_t point = 0; point < chart.Curves()[curve].points.size(); point += 5)
            QCOMPARE(pixel(chart.PointPosition(curve, point)), chart.CurveColour(curve));
    const QRectF area = chart.PlotArea();
    QVERIFY(area.width() > chart.width() / 2);
    QCOMPARE(pixel(QPointF(area.left() / 2, area.bottom() + area.left() / 2)),
             palette.color(QPalette::Base));
    // The x axis: a line of the text colour across the plot's foot.
    const auto axisNear = [&](QPointF at) {
        for (int dy = -1; dy <= 1; ++dy) {
            const QColor colour = pixel(at + QPointF(0, dy));
            if (platform::ContrastRatio(colour, palette.color(QPalette::Base)) > 3)
                return true;
        }
        return false;
    };
    QVERIFY(axisNear(QPointF(area.center().x() + 0.5, area.bottom())));
    QCOMPARE(chart.LegendLines(),
             QStringList({"Rekursiv", "Iterativ", "diese Rechnung: C = 1000"}));
}

void GrowthTest::quantitySelectorChangesTheSlopeLine() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    const QString decimal = Decimal();
    QCOMPARE(growth->SlopeLabel->Caption(),
             "Rekursiv: Zeit wächst wie n^1" + decimal + "5; Iterativ: wie n^1" + decimal + "5");
    growth->QuantityBox->setCurrentIndex(2);
    QCOMPARE(growth->SlopeLabel->Caption(),
             QString("Rekursiv: Stapel wächst wie n; Iterativ: wie n"));
    QVERIFY(growth->Chart->accessibleDescription().startsWith("Stapel über C"));
}

void GrowthTest::hoverShowsAPointsValues() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    pictures::GrowthChart& chart = *growth->Chart;
    const QPoint at = chart.PointPosition(1, 0).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, chart.mapToGlobal(at));
    QApplication::sendEvent(&chart, &help);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), chart.PointText(1, 0));
    QVERIFY(QToolTip::text().startsWith("Iterativ, C = 1: "));
    QVERIFY(QToolTip::text().contains("1\u00a0Schritt, Stapel 48\u00a0Bytes"));
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
}

void GrowthTest::arrowKeysMoveBetweenPoints() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    growth->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(growth));
    pictures::GrowthChart& chart = *growth->Chart;
    chart.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(chart.hasFocus());
    const std::size_t last = chart.Curves()[0].points.size() - 1;
    using Point = std::pair<std::size_t, std::size_t>;
    QCOMPARE(chart.FocusedPoint(), std::optional<Point>(Point{0, last}));
    QTest::keyClick(&chart, Qt::Key_Left);
    QCOMPARE(chart.FocusedPoint(), std::optional<Point>(Point{0, last - 1}));
    QTest::keyClick(&chart, Qt::Key_Down);
    QCOMPARE(chart.FocusedPoint(), std::optional<Point>(Point{1, last - 1}));
    QTest::keyClick(&chart, Qt::Key_Home);
    QCOMPARE(chart.FocusedPoint(), std::optional<Point>(Point{1, 0}));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), chart.PointText(1, 0));
    QToolTip::hideText();
}

void GrowthTest::accessibleNameAndDescription() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    QAccessibleInterface* chart = QAccessible::queryAccessibleInterface(growth->Chart);
    QVERIFY(chart != nullptr);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Wachstum"));
    const QString description = chart->text(QAccessible::Description);
    QVERIFY2(
        description.startsWith(
            "Zeit über C, beide Achsen logarithmisch. Rekursiv: 30\u00a0Punkte, C von 1 bis 1000."),
        qPrintable(description));
    QVERIFY(description.endsWith(growth->SlopeLabel->Caption() + "."));
}

// However large a window manager or the user makes it, it stays within the screen.
void GrowthTest::resizedHugeStaysWhole() {
    growth->resize(6000, 3000);
    QTRY_VERIFY(growth->screen()->availableGeometry().contains(growth->frameGeometry()));
}

void GrowthTest::titleSaysWhichComputation() {
    growth->ShowSeries(Exercise(Counting, 10), Measured(10));
    QCOMPARE(
        growth->TitleLabel->Caption(),
        QStringLiteral("Kapital bis C = 10\nZur Rechnung Kapital mit A = 1000, B = 5, C = 10"));
    growth->Computed("ggT (A,B) mit A = 12, B = 18");
    QCOMPARE(growth->TitleLabel->Caption(),
             QStringLiteral("Kapital bis C = 10\nVeraltet: zur Rechnung Kapital mit A = 1000, "
                            "B = 5, C = 10; im Hauptfenster ist seither ggT (A,B) mit A = 12, "
                            "B = 18 gerechnet"));
    growth->Computed("Kapital mit A = 1000, B = 5, C = 10");
    QVERIFY(growth->TitleLabel->Caption().endsWith(
        "\nZur Rechnung Kapital mit A = 1000, B = 5, C = 10"));
}

void GrowthTest::copyingIsConfirmed() {
    for (platform::TButton* button : {growth->CopyButton, growth->CopyPictureButton}) {
        growth->ShowSeries(Exercise(Counting, 10), Measured(10));
        QVERIFY(!growth->CopyConfirmation->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(growth->CopyConfirmation->isVisible());
        QCOMPARE(growth->CopyConfirmation->Caption(),
                 QStringLiteral("In die Zwischenablage kopiert"));
    }
}

// "Bild speichern …" as SVG: titled by what it shows, under what was measured, the quantity and
// the slope's sentence.
void GrowthTest::pictureOutWithItsContext() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    growth->QuantityBox->setCurrentIndex(2);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    WhenFileDialogOpensType(folder.filePath("Wachstum.svg"));
    growth->SavePictureButton->click();
    QFile file(folder.filePath("Wachstum.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(file.readAll());
    const QString measured = growth->TitleLabel->Caption();
    QVERIFY(measured.contains("Kapital"));
    QVERIFY2(svg.contains("<title>" + ("Wachstum " + measured + ", Stapel").toHtmlEscaped() +
                          "</title>"),
             qPrintable(svg.left(400)));
    for (const QString& line : {measured, QString("Messgröße: Stapel"),
                                QString("Rekursiv: Stapel wächst wie n; Iterativ: wie n")})
        QVERIFY2(svg.contains(line.toHtmlEscaped()), qPrintable(line));
}

// The recursion fails at C = 100 000, after its twentieth point: the cross stands there.
void GrowthTest::failureCrossAtTheFailingSize() {
    std::vector<GrowthSeries> series = Measured(1000);
    series[0].points.resize(20);
    series[0].points.push_back({.size = 100'000, .failed = true});
    series[0].error = "Stack overflow";
    growth->ShowSeries(Exercise(Counting, 100'000), series);
    const pictures::GrowthChart& chart = *growth->Chart;
    const std::optional<QPointF> cross = chart.FailureMark(0);
    QVERIFY(cross.has_value());
    const QPointF last = chart.PointPosition(0, 19);
    QCOMPARE(cross->y(), last.y());
    // More than two decades on from the last point's C, on a log axis of five.
    QVERIFY(cross->x() > last.x() + 2 * chart.PlotArea().width() / 5);
    QVERIFY(!chart.FailureMark(1).has_value());
}

// ggT: the computation's own pair beside Euclid's worst cases, marked as this computation's, and
// why the series takes Fibonacci numbers.
void GrowthTest::ownRunBesideWorstCases() {
    const TGrowthForm::Request request =
        funktionen::PlanGrowth(funktionen::GgtExercise, {{12, 18}, {}, {}}, U',');
    std::vector<GrowthSeries> series = {
        {.twin = "Rekursiv", .points = {}, .error = {}, .clockSeconds = 0}};
    for (const std::int64_t n : request.sizes)
        series[0].points.push_back({.size = n, .levels = 2, .calls = 2, .seconds = 1e-6});
    growth->ShowSeries(request, series);
    QVERIFY(growth->TitleLabel->Caption().startsWith("ggT (A,B) bis max(|A|, |B|) = 18\n"));
    QVERIFY(growth->TitleLabel->Caption().contains("ungünstigsten Fall"));
    QCOMPARE(growth->Chart->LegendLines().back(),
             QStringLiteral("diese Rechnung: max(|A|, |B|) = 18"));
    QCOMPARE(growth->Chart->Curves()[0].points.back().first, std::int64_t{18});
}

// With a series shown, no control of the description stands over another or beyond the window.
void GrowthTest::controlsApartAndInside() {
    growth->ShowSeries(Exercise(Counting, 1000), Measured(1000));
    growth->layout()->activate();
    VERIFY_CONTROLS_APART(*growth, "windows/GrowthForm.ui");
}

// What a screen reader is told: the finished series with its laws, and each copy.
void GrowthTest::endAndCopiesAnnounced() {
    const auto announced = [this] {
        const QWidget* announcement = growth->findChild<QWidget*>("Announcement");
        return announcement != nullptr ? announcement->accessibleName() : QString();
    };
    growth->Measure(Exercise(Counting), *Form1);
    QCOMPARE(announced(), "Wachstum gemessen. " + growth->SlopeLabel->Caption());
    QTest::mouseClick(growth->CopyButton, Qt::LeftButton);
    QCOMPARE(announced(), QStringLiteral("In die Zwischenablage kopiert"));
}

// Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel zoom the window's text and its chart together,
// as in the Ablauf window.
void GrowthTest::zoom() {
    platform::Zoom::SetPercent(100);
    const auto reset = qScopeGuard([] { platform::Zoom::SetPercent(100); });
    growth->Measure(Exercise(Counting, 10), *Form1);
    const qreal base = QApplication::font().pointSizeF();
    const int chartWidth = growth->Chart->sizeHint().width();
    const auto zoomed = [&](int percent) {
        return platform::Zoom::Percent() == percent &&
               qFuzzyCompare(growth->SlopeLabel->font().pointSizeF(), base * percent / 100) &&
               qFuzzyCompare(growth->Chart->font().pointSizeF(), base * percent / 100);
    };
    // The keys are the window's shortcuts: they reach it while it is the active one.
    growth->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(growth));
    growth->QuantityBox->setFocus();
    QTest::keyClick(growth->QuantityBox, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(zoomed(110));
    QVERIFY(growth->Chart->sizeHint().width() >= chartWidth);
    QTest::keyClick(growth->QuantityBox, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(zoomed(100));
    QTest::keyClick(growth->QuantityBox, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(zoomed(90));
    QWheelEvent wheel(QPointF(5, 5), growth->Chart->mapToGlobal(QPointF(5, 5)), QPoint(),
                      QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(growth->Chart, &wheel);
    QVERIFY(zoomed(100));
}

int main(int argc, char** argv) {
    return RunWithApplication<GrowthTest>(argc, argv);
}

#include "test_growth.moc"
