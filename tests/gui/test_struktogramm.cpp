#include "funktionen/Routine.h"
#include "pictures/ProgramPicture.h"
#include "pictures/Struktogramm.h"
#include "pictures/StruktogrammPicture.h"
#include "platform/qt/ProgramSettings.h"
#include "windows/CourseColumn.h"

#include "ColumnPanel.h"
#include "CourseFixtures.h"
#include "PictureProbe.h"
#include "RunWithApplication.h"
#include "Twins.h"

#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using funktionen::CourseEvent;
using funktionen::CourseSteps;
using funktionen::Exercise;
using funktionen::Tag;
using funktionen::Way;
using Kind = CourseEvent::Kind;

namespace {

// An exercise's twin run on small inputs, and the statements its events execute: on the way
// down (a loop's start), in the base case (Q: a term the definition gives) and on the way back
// (a loop's step, a term of the table).
struct Statements {
    const Exercise* exercise = nullptr;
    Way way = Way::Recursive;
    std::function<void()> run;
    const char* down = nullptr;
    const char* base = nullptr;
    const char* back = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Statements)

namespace {

// A column of the "Ablauf" window showing `steps` as a Struktogramm, on a window of its own.
struct Column {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    ColumnPanel panel{QStringLiteral("Rekursiv"), window.get()};

    explicit Column(const CourseSteps& steps) {
        auto* layout = new QHBoxLayout(window.get());
        layout->addWidget(panel.panel);
        window->resize(900, 700);
        panel.column->Show(steps, QStringLiteral("1"));
    }
    template <class Child> Child* Find(const QString& accessibleName) const {
        for (Child* child : panel.panel->findChildren<Child*>())
            if (child->accessibleName() == accessibleName)
                return child;
        return nullptr;
    }
    pictures::ProgramPicture* Listing() const {
        return Find<pictures::ProgramPicture>("Programm Rekursiv");
    }
    pictures::StruktogrammPicture* Struktogramm() const {
        return Find<pictures::StruktogrammPicture>("Struktogramm Rekursiv");
    }
};

// The term a Term event computes.
std::int64_t TermOf(const CourseEvent& event) {
    for (const funktionen::TableCell& cell : event.table)
        if (cell.role == funktionen::TableCell::Role::Current)
            return cell.k;
    return 0;
}

// The statement `event` executes, as the row names it; null for none.
const char* Expected(const Statements& row, const CourseEvent& event, bool afterBase,
                     bool pastBase) {
    switch (event.kind) {
    case Kind::Call:
        return row.down;
    case Kind::Base:
        return row.base;
    case Kind::Return:
        return afterBase ? row.base : row.back;
    case Kind::Step:
        return row.back;
    case Kind::Term:
        return TermOf(event) < 3 ? row.base : row.back;
    case Kind::TreeCall:
        return nullptr;
    case Kind::Omitted:
        return row.way == Way::Recursive && row.down != nullptr && !pastBase ? row.down : row.back;
    }
    return nullptr;
}

QString Trimmed(const std::string& line) {
    return QString::fromStdString(line).trimmed();
}

} // namespace

// The routine's two pictures: each event of each twin highlights the statement it executes, in
// the listing and in the Struktogramm alike; the Struktogramm's blocks as DIN 66261 draws them,
// and its print style.
class StruktogrammTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void eventsHighlightTheirStatement_data();
    void eventsHighlightTheirStatement();
    void blocksAfterDin_data();
    void blocksAfterDin();
    void printStyle();
    void choiceRemembered();
};

// Each test starts from the listing, as a first run does.
void StruktogrammTest::init() {
    platform::ProgramSettings().clear();
}

void StruktogrammTest::eventsHighlightTheirStatement_data() {
    using namespace funktionen;
    QTest::addColumn<Statements>("row");
    const auto add = [](const char* name, Statements row) { QTest::newRow(name) << row; };
    const char* kapitalCall = "K := KapitalRek(n − 1, K0, p)";
    const char* kapitalStep = "K := K · p / 100 + K";
    add("Kapital Rek", {&KapitalExercise, Way::Recursive, [] { KapitalRek(3, 1000, 5); },
                        kapitalCall, "liefere K0", "liefere K · p / 100 + K"});
    add("Kapital Rek, levels left out",
        {&KapitalExercise, Way::Recursive, [] { KapitalRek(30, 1000, 5); }, kapitalCall,
         "liefere K0", "liefere K · p / 100 + K"});
    add("Kapital Iter", {&KapitalExercise, Way::Iterative, [] { KapitalIter(3, 1000, 5); },
                         "K := K0", nullptr, kapitalStep});
    add("Kapital Iter, steps left out",
        {&KapitalExercise, Way::Iterative, [] { KapitalIter(30, 1000, 5); }, "K := K0", nullptr,
         kapitalStep});
    // A tail recursion: its call returns what it receives.
    add("ggT Rek", {&GgtExercise, Way::Recursive, [] { GgtRek(12, 18); }, "liefere GgtRek(b, r)",
                    "liefere a", "liefere GgtRek(b, r)"});
    add("ggT Iter",
        {&GgtExercise, Way::Iterative, [] { GgtIter(12, 18); }, "wenn a = 0", nullptr, "a := r"});
    add("Palindrom Rek",
        {&PalindromExercise, Way::Recursive, [] { PalindromRek(Text("abc"), Text()); },
         "liefere PalindromRek(s, acc + s[d])", "liefere s + acc",
         "liefere PalindromRek(s, acc + s[d])"});
    add("Palindrom Iter", {&PalindromExercise, Way::Iterative, [] { PalindromIter(Text("abc")); },
                           "r := \"\"", nullptr, "r := r + s[i]"});
    add("Hofstadter Q with its call tree",
        {&HofstadterQExercise, Way::Recursive, [] { HofstadterQ(6); }, nullptr, "liefere 1",
         "Tabelle[n] := s + Q(n − u)"});
    add("Hofstadter Q, terms left out",
        {&HofstadterQExercise, Way::Recursive, [] { HofstadterQ(40); }, nullptr, "liefere 1",
         "Tabelle[n] := s + Q(n − u)"});
}

// Event by event, the listing's highlighted line ends in the statement, the Struktogramm names
// its block and draws it, and it alone of the tagged blocks, in the highlight's colour.
void StruktogrammTest::eventsHighlightTheirStatement() {
    QFETCH(Statements, row);
    const CourseSteps steps = testsupport::StepsOf(*row.exercise, row.way, row.run, U',');
    QCOMPARE(steps.routine.parts.data(), row.exercise->Of(row.way).program.parts.data());
    const funktionen::Listing listing = funktionen::ListingOf(steps.routine);
    Column column(steps);
    column.window->setPalette(probe::Theme(false));
    column.Find<QRadioButton>("Struktogramm")->setChecked(true);
    pictures::StruktogrammPicture& drawn = *column.Struktogramm();
    QVERIFY(column.Listing()->isHidden());
    QVERIFY(!drawn.isHidden());
    const QColor highlight = drawn.palette().color(QPalette::Highlight);
    const QColor base = drawn.palette().color(QPalette::Base);

    bool pastBase = false;
    Kind previous = Kind::Call;
    for (std::size_t i = 0; i < steps.events.size(); ++i) {
        const CourseEvent& event = steps.events[i];
        column.panel.column->SetEvent(i);
        const char* expected = Expected(row, event, previous == Kind::Base, pastBase);
        pastBase = pastBase || event.kind == Kind::Base;
        previous = event.kind;
        const QString context = QString("event %1: %2").arg(i).arg(event.description.c_str());
        const std::size_t line = column.Listing()->Line();
        if (expected == nullptr) {
            QVERIFY2(line == 0, qPrintable(context));
            QCOMPARE(drawn.accessibleDescription(), "Kein Block hervorgehoben");
            continue;
        }
        QVERIFY2(line >= 1 && line <= listing.lines.size(), qPrintable(context));
        QVERIFY2(Trimmed(listing.lines[line - 1]).contains(QString::fromUtf8(expected)),
                 qPrintable(context + ": " + QString::fromStdString(listing.lines[line - 1])));
        QVERIFY2(drawn.accessibleDescription().startsWith("Block: " + QString::fromUtf8(expected)),
                 qPrintable(context + ": " + drawn.accessibleDescription()));
        const QImage shot = probe::Shot(drawn);
        for (const Tag tag :
             {Tag::Base, Tag::Call, Tag::Return, Tag::Start, Tag::Step, Tag::Given, Tag::Term}) {
            const QRect block = drawn.BlockRect(tag);
            if (block.isNull())
                continue;
            const bool current = steps.routine.Find(tag) == steps.routine.Find(event.part);
            const QPoint inside(block.center().x(), block.top() + 3);
            QVERIFY2(probe::At(shot, inside) == (current ? highlight : base),
                     qPrintable(context + QString(", block of tag %1").arg(int(tag))));
        }
    }
}

void StruktogrammTest::blocksAfterDin_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// GgtIter: "wenn" with the triangle's sides from its top corners down to where its branches
// part; "solange" as the L around its body, no line between its head and its side. GgtRek's
// call of itself with the call's double sides.
void StruktogrammTest::blocksAfterDin() {
    QFETCH(bool, dark);
    const QPalette palette = probe::Theme(dark);
    const QColor ink = palette.color(QPalette::Text);
    const QColor base = palette.color(QPalette::Base);
    pictures::StruktogrammPicture picture;
    picture.setPalette(palette);
    // wenn a = 0, liefere 0, solange a > 0, r := b mod a, b := a, a := r, liefere b.
    picture.SetRoutine(funktionen::GgtExercise.iterative->program);
    picture.resize(picture.sizeHint());
    QImage shot = probe::Shot(picture);
    const QRect head = picture.PartRect(0);
    const QPointF meet(picture.PartRect(1).right() + 1, head.bottom() + 1);
    for (const QPointF corner : {QPointF(head.topLeft()), QPointF(head.right() + 1, head.top())})
        QVERIFY(probe::Near(shot, corner + (meet - corner) * 0.75, ink, {base}));
    QVERIFY(
        !probe::Near(shot, QPointF(meet.x(), head.top() + head.height() * 0.9), ink, {base}, 1));
    const QRect loop = picture.PartRect(2);
    const QRect body = picture.PartRect(3);
    QVERIFY(body.left() > loop.left() && body.top() == loop.bottom() + 1);
    QVERIFY(probe::Near(shot, QPointF(body.center().x(), body.top()), ink, {base}, 1));
    QVERIFY(
        !probe::Near(shot, QPointF((loop.left() + body.left()) / 2.0, body.top()), ink, {base}, 1));

    picture.SetRoutine(funktionen::GgtExercise.recursive.program);
    picture.resize(picture.sizeHint());
    shot = probe::Shot(picture);
    const QRect call = picture.BlockRect(Tag::Call);
    int lines = 0;
    bool onLine = false;
    for (int x = call.left(); x <= call.right(); ++x) {
        const QColor seen = probe::At(shot, QPointF(x, call.top() + 2));
        const bool inked = probe::Distance(seen, ink) < probe::Distance(seen, base);
        lines += inked && !onLine ? 1 : 0;
        onLine = inked;
    }
    QCOMPARE(lines, 4); // its side, the call's two inner lines, the frame
}

// The worksheet's style: black lines and text on white, whatever the palette.
void StruktogrammTest::printStyle() {
    const funktionen::Routine routine = funktionen::KapitalExercise.recursive.program;
    QFont font;
    font.setPixelSize(14);
    const QSize size = pictures::StruktogrammSize(routine, font);
    QImage image(size + QSize(20, 20), QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    {
        QPainter painter(&image);
        pictures::PaintStruktogramm(painter, QRect(QPoint(10, 10), size), routine, Tag::None,
                                    pictures::PrintStyle(font));
    }
    QCOMPARE(image.pixelColor(12, 12 + size.height() / 2), QColor(Qt::white));
    QCOMPARE(image.pixelColor(10, 10 + size.height() / 2), QColor(Qt::black));
    QCOMPARE(image.pixelColor(5, 5), QColor(10, 20, 30));
    // Nothing but grey between black and white inside.
    for (int y = 10; y < 10 + size.height(); ++y)
        for (int x = 10; x < 10 + size.width(); ++x) {
            const QColor seen = image.pixelColor(x, y);
            QVERIFY(seen.red() == seen.green() && seen.green() == seen.blue());
        }
}

// The column shows the listing until the Struktogramm is chosen; a column made later starts
// with the choice, and the export takes the picture shown.
void StruktogrammTest::choiceRemembered() {
    const CourseSteps steps = fixtures::KapitalRecursive();
    {
        Column column(steps);
        QVERIFY(column.Struktogramm()->isHidden());
        QVERIFY(!column.Listing()->isHidden());
        column.Find<QRadioButton>("Struktogramm")->setChecked(true);
        QVERIFY(column.Listing()->isHidden());
        QVERIFY(!column.Struktogramm()->isHidden());
        const auto shown = column.panel.column->Pictures();
        QVERIFY(std::find(shown.begin(), shown.end(), column.Struktogramm()) != shown.end());
        QVERIFY(std::find(shown.begin(), shown.end(), column.Listing()) == shown.end());
    }
    {
        Column column(steps);
        QVERIFY(column.Find<QRadioButton>("Struktogramm")->isChecked());
        QVERIFY(!column.Struktogramm()->isHidden());
        column.panel.column->SetEvent(2);
        QCOMPARE(column.Struktogramm()->accessibleDescription(), "Block: liefere K0");
        column.Find<QRadioButton>("Programm")->setChecked(true);
    }
    Column column(steps);
    QVERIFY(column.Struktogramm()->isHidden());
    // A course without a routine shows neither picture nor the choice.
    column.panel.column->Show({}, QString());
    QVERIFY(column.Struktogramm()->isHidden() && column.Listing()->isHidden());
    QVERIFY(column.Find<QRadioButton>("Programm")->isHidden() ||
            !column.Find<QRadioButton>("Programm")->isVisibleTo(column.window.get()));
}

int main(int argc, char** argv) {
    return RunWithApplication<StruktogrammTest>(argc, argv);
}

#include "test_struktogramm.moc"
