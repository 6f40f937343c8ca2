#include "pictures/CallTreePicture.h"
#include "pictures/PictureExport.h"
#include "pictures/ProgramPicture.h"
#include "pictures/StackPicture.h"
#include "pictures/StruktogrammPicture.h"
#include "pictures/TablePicture.h"
#include "platform/core/Exceptions.h"

#include "CourseFixtures.h"
#include "FileDialogUser.h"
#include "PictureProbe.h"
#include "RunWithApplication.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

using funktionen::StackBox;
using funktionen::TableCell;
using funktionen::Tag;
using BoxRole = StackBox::Role;
using CellRole = TableCell::Role;
using Boxes = std::vector<StackBox>;
using Cells = std::vector<TableCell>;
using Returning = std::optional<std::pair<std::size_t, std::size_t>>;
using Node = std::optional<std::size_t>;

Q_DECLARE_METATYPE(Boxes)
Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(Returning)
Q_DECLARE_METATYPE(Node)
Q_DECLARE_METATYPE(Tag)

namespace {

// A picture on its own, sized as it asks, in the palette of a row.
template <class Picture> std::unique_ptr<Picture> Made(bool dark = false) {
    auto picture = std::make_unique<Picture>();
    picture->setPalette(probe::Theme(dark));
    return picture;
}

template <class Picture> void Fit(Picture& picture) {
    picture.resize(picture.sizeHint());
}

// The message of the platform exception `call` raises, or "no exception".
QString Thrown(const std::function<void()>& call) {
    try {
        call();
    } catch (const platform::Exception& error) {
        return QString::fromStdString(error.Message());
    }
    return QStringLiteral("no exception");
}

} // namespace

// The pictures of the "Ablauf" window, each on its own, and their export.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void stackNewestOnTop();
    void stackMarks_data();
    void stackMarks();
    void stackDescription_data();
    void stackDescription();
    void programLine_data();
    void programLine();
    void tableArrows_data();
    void tableArrows();
    void tableGapsAndWrapping();
    void tableDescription_data();
    void tableDescription();
    void treeLayout();
    void treeMarks_data();
    void treeMarks();
    void treeUnfolds();
    void followPalette_data();
    void followPalette();
    void scaleWithFont_data();
    void scaleWithFont();
    void renderImage();
    void writeImage_data();
    void writeImage();
    void writeImageErrors_data();
    void writeImageErrors();
    void copyImage();
    void saveImage_data();
    void saveImage();
    void saveImageAsksBeforeReplacing();
};

void PicturesTest::stackNewestOnTop() {
    auto stack = Made<pictures::StackPicture>();
    stack->Show(fixtures::KapitalRecursive().events[2].stack, "", "");
    Fit(*stack);
    const QRect first = stack->BoxRect(0);
    const QRect second = stack->BoxRect(1);
    const QRect third = stack->BoxRect(2);
    QVERIFY(third.bottom() < second.top());
    QVERIFY(second.bottom() < first.top());
    QCOMPARE(second.width(), first.width());
    QCOMPARE(third.width(), first.width());
    QVERIFY(stack->rect().contains(first.united(third)));
    QVERIFY(stack->BoxRect(3).isNull());
}

// Each box's border: the base case thick in the highlight colour, omitted levels dashed, the
// others thin; and the arrow from a returning box into the one below it.
void PicturesTest::stackMarks_data() {
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<Returning>("returning");
    QTest::addColumn<bool>("dark");

    const fixtures::CourseSteps rek = fixtures::KapitalRecursive();
    QTest::newRow("levels on the way down") << rek.events[1].stack << Returning() << false;
    QTest::newRow("base case") << rek.events[2].stack << Returning() << false;
    QTest::newRow("base case, dark") << rek.events[2].stack << Returning() << true;
    QTest::newRow("level 3 returns to level 2")
        << rek.events[3].stack << Returning({2, 1}) << false;
    QTest::newRow("level 2 returns to level 1, dark")
        << rek.events[4].stack << Returning({1, 0}) << true;
    QTest::newRow("loop") << fixtures::KapitalIterative().events[1].stack << Returning() << false;
    QTest::newRow("levels omitted")
        << Boxes{fixtures::Level(1, 8), fixtures::MakeBox(BoxRole::Omitted, "… 5 Ebenen …"),
                 fixtures::Level(7, 1)}
        << Returning() << false;
    // A returning box whose neighbour does not receive draws no arrow.
    QTest::newRow("returning onto a waiting level")
        << Boxes{fixtures::Level(1, 1), fixtures::Level(2, 0, BoxRole::Returning, "liefert 1")}
        << Returning() << false;
}

void PicturesTest::stackMarks() {
    QFETCH(Boxes, boxes);
    QFETCH(Returning, returning);
    QFETCH(bool, dark);
    auto stack = Made<pictures::StackPicture>(dark);
    stack->Show(boxes, "", "");
    Fit(*stack);
    const QImage shot = probe::Shot(*stack);
    const QPalette palette = stack->palette();
    const QColor highlight = palette.color(QPalette::Highlight);
    const QColor border = palette.color(QPalette::WindowText);
    const QColor base = palette.color(QPalette::Base);

    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QRect box = stack->BoxRect(i);
        const QPoint edge(box.left() + box.width() / 3, box.top());
        switch (boxes[i].role) {
        case BoxRole::Base:
            QCOMPARE(probe::At(shot, edge), highlight);
            QCOMPARE(probe::At(shot, edge + QPoint(0, 2)), highlight);
            break;
        case BoxRole::Omitted: {
            int drawn = 0;
            int gaps = 0;
            for (int x = box.left() + 2; x < box.right() - 2; ++x) {
                const QColor seen = probe::At(shot, QPoint(x, box.top()));
                drawn += seen == border ? 1 : 0;
                gaps += seen == base ? 1 : 0;
            }
            QVERIFY2(drawn > 0 && gaps > 0, "the omitted levels' border is dashed");
            break;
        }
        case BoxRole::Level:
        case BoxRole::Returning:
        case BoxRole::Receiving:
        case BoxRole::Loop:
            QCOMPARE(probe::At(shot, edge), border);
            QCOMPARE(probe::At(shot, edge + QPoint(0, 3)), base);
            break;
        }
    }

    const std::optional<QPolygon> arrow = stack->ReturnArrow();
    QCOMPARE(arrow.has_value(), returning.has_value());
    if (!arrow)
        return;
    const QRect from = stack->BoxRect(returning->first);
    const QRect to = stack->BoxRect(returning->second);
    QCOMPARE(arrow->front().x(), from.right() + 1);
    QVERIFY(from.contains(arrow->front() - QPoint(1, 0)));
    QCOMPARE(arrow->back().x(), to.right() + 1);
    QVERIFY(to.contains(arrow->back() - QPoint(1, 0)));
    const QPoint middle = (arrow->at(1) + arrow->at(2)) / 2;
    QVERIFY(probe::Near(shot, middle, highlight, {palette.color(QPalette::Window), border}));
}

void PicturesTest::stackDescription_data() {
    QTest::addColumn<Boxes>("boxes");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("expected");

    const fixtures::CourseSteps rek = fixtures::KapitalRecursive();
    const fixtures::CourseSteps iter = fixtures::KapitalIterative();
    QTest::newRow("base case on top")
        << rek.events[2].stack << ""
        << "Schritt 3"
        << "Schritt 3. Oben: Ebene 3: KapitalRek  n = 0  K0 = 1000  p = 5, liefert 1000 "
           "(Basisfall)";
    // A course's base case says so in its value: once is enough.
    Boxes base = rek.events[2].stack;
    base.back().value = "Basisfall, liefert 1000";
    QTest::newRow("base case saying so")
        << base << ""
        << "Schritt 3"
        << "Schritt 3. Oben: Ebene 3: KapitalRek  n = 0  K0 = 1000  p = 5, Basisfall, liefert "
           "1000";
    QTest::newRow("level on top without value")
        << rek.events[0].stack << ""
        << "Schritt 1"
        << "Schritt 1. Oben: Ebene 1: KapitalRek  n = 2  K0 = 1000  p = 5";
    QTest::newRow("loop with its note")
        << iter.events[0].stack << QString::fromStdString(iter.stackNote) << "Schritt 1 von 2"
        << "Schritt 1 von 2. Oben: KapitalIter  Jahr = 1  K = 1050. Schleife: ein Rahmen für "
           "alle Schritte";
    QTest::newRow("nothing on the stack") << Boxes{} << "Endrekursion"
                                          << ""
                                          << "Endrekursion";
}

void PicturesTest::stackDescription() {
    QFETCH(Boxes, boxes);
    QFETCH(QString, note);
    QFETCH(QString, description);
    QFETCH(QString, expected);
    auto stack = Made<pictures::StackPicture>();
    stack->Show(boxes, note.toStdString(), description.toStdString());
    QCOMPARE(stack->accessibleDescription(), expected);

    // The note takes a line of its own under the boxes.
    auto without = Made<pictures::StackPicture>();
    without->Show(boxes, "", description.toStdString());
    QCOMPARE(stack->sizeHint().height() > without->sizeHint().height(), !note.isEmpty());
}

void PicturesTest::programLine_data() {
    QTest::addColumn<Tag>("part");
    QTest::addColumn<std::size_t>("highlighted");
    QTest::addColumn<QString>("description");

    QTest::newRow("none") << Tag::None << std::size_t{0} << "Keine Zeile hervorgehoben";
    QTest::newRow("indented") << Tag::Base << std::size_t{3} << "Zeile 3: liefere K0";
    QTest::newRow("the call") << Tag::Call << std::size_t{5}
                              << "Zeile 5: K := KapitalRek(n − 1, K0, p)";
    QTest::newRow("last") << Tag::Return << std::size_t{6} << "Zeile 6: liefere K · p / 100 + K";
    QTest::newRow("a tag of no statement")
        << Tag::Step << std::size_t{0} << "Keine Zeile hervorgehoben";
}

void PicturesTest::programLine() {
    QFETCH(Tag, part);
    QFETCH(std::size_t, highlighted);
    QFETCH(QString, description);
    auto program = Made<pictures::ProgramPicture>();
    program->SetProgram(fixtures::KapitalRecursive().routine);
    program->SetPart(part);
    Fit(*program);
    QCOMPARE(program->accessibleDescription(), description);

    const QImage shot = probe::Shot(*program);
    const QColor highlight = program->palette().color(QPalette::Highlight);
    const QColor base = program->palette().color(QPalette::Base);
    for (std::size_t i = 1; i <= 6; ++i) {
        const QRect row = program->LineRect(i);
        QVERIFY(program->rect().contains(row.topLeft()));
        QCOMPARE(probe::At(shot, QPoint(1, row.top())), i == highlighted ? highlight : base);
    }
    QVERIFY(program->LineRect(7).isNull());
}

// Arrows go from the current cell to each cell it reads, in the order of the cells.
void PicturesTest::tableArrows_data() {
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<bool>("dark");

    QTest::newRow("Q(3) reads Q(2)") << fixtures::QTable(3, {2}) << false;
    QTest::newRow("Q(5) reads Q(2) and Q(3)") << fixtures::QTable(5, {2, 3}) << false;
    QTest::newRow("Q(5) reads Q(2) and Q(3), dark") << fixtures::QTable(5, {2, 3}) << true;
    QTest::newRow("Q(6) reads Q(3)") << fixtures::QTable(6, {3}) << false;
    QTest::newRow("Q(2) reads nothing") << fixtures::QTable(2, {}) << false;
    QTest::newRow("after a gap") << Cells{{.k = 1, .value = "1", .role = CellRole::Read},
                                          {.k = 2, .value = "1"},
                                          {.k = 98, .value = "56", .role = CellRole::Read},
                                          {.k = 99, .value = "57"},
                                          {.k = 100, .value = "56", .role = CellRole::Current}}
                                 << false;
}

void PicturesTest::tableArrows() {
    QFETCH(Cells, cells);
    QFETCH(bool, dark);
    auto table = Made<pictures::TablePicture>(dark);
    table->Show(cells);
    Fit(*table);
    const QImage shot = probe::Shot(*table);
    const QPalette palette = table->palette();
    const QColor highlight = palette.color(QPalette::Highlight);

    std::vector<std::size_t> reads;
    std::optional<std::size_t> current;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QRect cell = table->CellRect(i);
        QVERIFY(table->rect().contains(cell));
        const QPoint inside = cell.topLeft() + QPoint(cell.width() / 6, 4);
        switch (cells[i].role) {
        case CellRole::Current:
            current = i;
            QCOMPARE(probe::At(shot, inside), highlight);
            break;
        case CellRole::Read:
            reads.push_back(i);
            QCOMPARE(probe::At(shot, cell.topLeft() + QPoint(cell.width() / 2, 1)), highlight);
            break;
        case CellRole::Known:
            QCOMPARE(probe::At(shot, inside), palette.color(QPalette::Base));
            break;
        }
    }
    QVERIFY(current.has_value());

    const std::vector<QPainterPath>& arrows = table->Arrows();
    QCOMPARE(arrows.size(), reads.size());
    const QRect from = table->CellRect(*current);
    for (std::size_t a = 0; a < arrows.size(); ++a) {
        const QRect to = table->CellRect(reads[a]);
        const QPointF start = arrows[a].pointAtPercent(0);
        const QPointF end = arrows[a].pointAtPercent(1);
        QCOMPARE(start.x(), QPointF(from.center()).x());
        QVERIFY(start.y() < from.top());
        QCOMPARE(end.x(), QPointF(to.center()).x());
        QVERIFY(end.y() < to.top());
        // Above the cells between, drawn where it passes.
        QVERIFY(arrows[a].pointAtPercent(0.5).y() < std::min(start.y(), end.y()));
        QVERIFY(
            probe::Near(shot, arrows[a].pointAtPercent(0.5), highlight,
                        {palette.color(QPalette::Window), palette.color(QPalette::WindowText)}));
    }
}

void PicturesTest::tableGapsAndWrapping() {
    const Cells cells{{.k = 1, .value = "1"},
                      {.k = 2, .value = "1"},
                      {.k = 3, .value = "2"},
                      {.k = 50, .value = "25"},
                      {.k = 51, .value = "29"},
                      {.k = 99, .value = "56"},
                      {.k = 100, .value = "56", .role = CellRole::Current}};
    auto table = Made<pictures::TablePicture>();
    table->Show(cells);
    Fit(*table);
    for (std::size_t i = 0; i < cells.size(); ++i)
        QCOMPARE(table->GapRect(i).isNull(), i != 3 && i != 5);
    // In one row the gap sits between its neighbours.
    QCOMPARE(table->GapRect(3).top(), table->CellRect(2).top());
    QVERIFY(table->CellRect(2).right() < table->GapRect(3).left());
    QVERIFY(table->GapRect(3).right() < table->CellRect(3).left());

    // Narrowed to three cells' width, it wraps and grows down.
    const int narrow = table->CellRect(2).right() + table->CellRect(0).left() + 1;
    QVERIFY(table->heightForWidth(narrow) > table->heightForWidth(table->sizeHint().width()));
    table->resize(narrow, table->heightForWidth(narrow));
    table->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.get()));
    QCOMPARE(table->CellRect(3).top(), table->GapRect(3).top());
    QVERIFY(table->CellRect(3).top() > table->CellRect(2).bottom());
    for (std::size_t i = 0; i < cells.size(); ++i)
        QVERIFY(table->rect().contains(table->CellRect(i)));
    QVERIFY(table->minimumSizeHint().width() <= narrow);
}

void PicturesTest::tableDescription_data() {
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("description");
    QTest::addColumn<qint64>("size");

    QTest::newRow("two reads") << fixtures::QTable(5, {2, 3})
                               << "Q(5) = 3 aus Q(2) = 1 und Q(3) = 2; 5\u00a0Werte in der Tabelle"
                               << qint64{0};
    QTest::newRow("one read") << fixtures::QTable(3, {2})
                              << "Q(3) = 2 aus Q(2) = 1; 3\u00a0Werte in der Tabelle" << qint64{0};
    QTest::newRow("no read") << fixtures::QTable(1, {}) << "Q(1) = 1; 1\u00a0Wert in der Tabelle"
                             << qint64{0};
    QTest::newRow("nothing current") << Cells{{.k = 1, .value = "1"}, {.k = 2, .value = "1"}}
                                     << "2\u00a0Werte in der Tabelle" << qint64{0};
    QTest::newRow("empty") << Cells{} << "0\u00a0Werte in der Tabelle" << qint64{0};
    Cells twice = fixtures::QTable(3, {2});
    for (TableCell& cell : twice)
        cell.twice = cell.role == CellRole::Read;
    QTest::newRow("read twice") << twice
                                << "Q(3) = 2 aus zweimal Q(2) = 1; 3\u00a0Werte in der Tabelle"
                                << qint64{0};
    // Q(10^6) at its tail: the table holds every term up to the current one.
    QTest::newRow("true extent")
        << Cells{{.k = 1, .value = "1"},
                 {.k = 2, .value = "1"},
                 {.k = 999'990, .value = "500'000"},
                 {.k = 999'991, .value = "500'001", .role = CellRole::Current}}
        << "Q(999991) = 500'001; 999\u202f991\u00a0Werte in der Tabelle, 4 davon gezeigt"
        << qint64{999'991};
    QTest::newRow("more than the cells")
        << Cells{{.k = 1, .value = "1"}, {.k = 2, .value = "1"}}
        << "10\u00a0Werte in der Tabelle, 2 davon gezeigt" << qint64{10};
}

void PicturesTest::tableDescription() {
    QFETCH(Cells, cells);
    QFETCH(QString, description);
    QFETCH(qint64, size);
    auto table = Made<pictures::TablePicture>();
    table->Show(cells, size);
    QCOMPARE(table->accessibleDescription(), description);
    // A table beyond its last cell ends in "…".
    QCOMPARE(table->GapRect(cells.size()).isNull(), cells.empty() || size <= cells.back().k);
}

// Each call below the last earlier call one level up, joined to it by a line.
void PicturesTest::treeLayout() {
    auto tree = Made<pictures::CallTreePicture>();
    tree->Show(fixtures::QTree(), 15, 11);
    Fit(*tree);
    const std::vector<Node> parents{Node(), 0, 1, 1, 1, 1, 0, 0, 0};
    const QImage shot = probe::Shot(*tree);
    const QPalette palette = tree->palette();
    for (std::size_t i = 0; i < parents.size(); ++i) {
        QCOMPARE(tree->Parent(i), parents[i]);
        const QRect node = tree->NodeRect(i);
        QVERIFY(tree->rect().contains(node));
        if (!parents[i])
            continue;
        const QRect parent = tree->NodeRect(*parents[i]);
        QVERIFY(node.top() > parent.bottom());
        const QPoint middle =
            (QPoint(parent.center().x(), parent.bottom()) + QPoint(node.center().x(), node.top())) /
            2;
        QVERIFY(probe::Near(shot, middle, palette.color(QPalette::WindowText),
                            {palette.color(QPalette::Window)}, 1));
    }
    // Siblings left to right in call order, none overlapping.
    for (std::size_t i = 1; i < parents.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (parents[i] == parents[j])
                QVERIFY(tree->NodeRect(j).right() < tree->NodeRect(i).left());
    QCOMPARE(tree->Parent(9), Node());
}

void PicturesTest::treeMarks_data() {
    QTest::addColumn<Node>("current");
    QTest::addColumn<qint64>("treeCalls");
    QTest::addColumn<QString>("description");

    const QString folded = "gezeigt; wiederholte nicht weiter verfolgt; mit Tabelle: 11";
    QTest::newRow("none") << Node() << qint64{15} << "9 von 15\u00a0Aufrufen " + folded;
    QTest::newRow("first call") << Node(0) << qint64{15}
                                << "Gezeigter Aufruf 1 von 9: Q(4) = 3. 9 von 15\u00a0Aufrufen " +
                                       folded;
    QTest::newRow("repeated call")
        << Node(4) << qint64{15}
        << "Gezeigter Aufruf 5 von 9: Q(2) = 1, aufgerufen von Q(3), wiederholt (Eingabetaste "
           "klappt seinen Teilbaum auf). 9 von 15\u00a0Aufrufen " +
               folded;
    QTest::newRow("many calls, grouped")
        << Node(1) << qint64{1234567}
        << "Gezeigter Aufruf 2 von 9: Q(3) = 2, aufgerufen von Q(4). 9 von "
           "1\u202f234\u202f567\u00a0Aufrufen " +
               folded;
    QTest::newRow("beyond the last") << Node(9) << qint64{9} << "9 von 9\u00a0Aufrufen " + folded;
}

// The current call highlighted, repeated ones shaded, the rest on the base colour.
void PicturesTest::treeMarks() {
    QFETCH(Node, current);
    QFETCH(qint64, treeCalls);
    QFETCH(QString, description);
    auto tree = Made<pictures::CallTreePicture>();
    const std::vector<funktionen::CallTreeNode> nodes = fixtures::QTree();
    tree->Show(nodes, treeCalls, 11);
    tree->SetCurrent(current);
    Fit(*tree);
    QCOMPARE(tree->accessibleDescription(), description);

    const QImage shot = probe::Shot(*tree);
    const QPalette palette = tree->palette();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const QColor expected = palette.color(current == i        ? QPalette::Highlight
                                              : nodes[i].repeated ? QPalette::Mid
                                                                  : QPalette::Base);
        const QRect node = tree->NodeRect(i);
        QCOMPARE(probe::At(shot, node.topLeft() + QPoint(4, 4)), expected);
    }
}

// A repeated call's subtree unfolds below it and folds again, by a click or by Enter, Plus and
// Minus with it current; other calls have none to unfold.
void PicturesTest::treeUnfolds() {
    auto tree = Made<pictures::CallTreePicture>();
    tree->Show(fixtures::QTree(), 15, 11);
    Fit(*tree);
    const QSize folded = tree->sizeHint();
    // Q(3) again at depth 1: Q(3)'s first calls, Q(2) … Q(2), a level below it.
    const std::size_t again = 8;
    QTest::mouseClick(tree.get(), Qt::LeftButton, {}, tree->NodeRect(again).center());
    QVERIFY(tree->Unfolded(again));
    // Four more calls side by side, as deep as the deepest already.
    QVERIFY(tree->sizeHint().width() > folded.width());
    Fit(*tree);
    QTest::mouseClick(tree.get(), Qt::LeftButton, {}, tree->NodeRect(again).center());
    QVERIFY(!tree->Unfolded(again));
    QCOMPARE(tree->sizeHint(), folded);
    tree->SetCurrent(again);
    QTest::keyClick(tree.get(), Qt::Key_Return);
    QVERIFY(tree->Unfolded(again));
    QVERIFY(tree->accessibleDescription().contains("Teilbaum aufgeklappt"));
    QTest::keyClick(tree.get(), Qt::Key_Plus);
    QVERIFY(tree->Unfolded(again));
    QTest::keyClick(tree.get(), Qt::Key_Minus);
    QVERIFY(!tree->Unfolded(again));
    tree->SetUnfolded(0, true);
    QVERIFY(!tree->Unfolded(0));
    QCOMPARE(tree->sizeHint(), folded);
}

void PicturesTest::followPalette_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<int>("background");

    for (const bool dark : {false, true}) {
        const char* theme = dark ? ", dark" : ", light";
        QTest::addRow("stack%s", theme) << "stack" << dark << int(QPalette::Window);
        QTest::addRow("program%s", theme) << "program" << dark << int(QPalette::Base);
        QTest::addRow("struktogramm%s", theme) << "struktogramm" << dark << int(QPalette::Base);
        QTest::addRow("table%s", theme) << "table" << dark << int(QPalette::Window);
        QTest::addRow("tree%s", theme) << "tree" << dark << int(QPalette::Window);
    }
}

// The background and the text come from the palette; a changed palette repaints in its
// colours.
void PicturesTest::followPalette() {
    QFETCH(QString, picture);
    QFETCH(bool, dark);
    QFETCH(int, background);
    std::unique_ptr<QWidget> widget;
    if (picture == "stack") {
        auto stack = Made<pictures::StackPicture>(!dark);
        stack->Show(fixtures::KapitalRecursive().events[3].stack, "Notiz", "");
        widget = std::move(stack);
    } else if (picture == "program") {
        auto program = Made<pictures::ProgramPicture>(!dark);
        program->SetProgram(fixtures::KapitalRecursive().routine);
        widget = std::move(program);
    } else if (picture == "struktogramm") {
        auto drawn = Made<pictures::StruktogrammPicture>(!dark);
        drawn->SetRoutine(fixtures::KapitalRecursive().routine);
        drawn->SetPart(Tag::Call);
        widget = std::move(drawn);
    } else if (picture == "table") {
        auto table = Made<pictures::TablePicture>(!dark);
        table->Show(fixtures::QTable(5, {2, 3}));
        widget = std::move(table);
    } else {
        auto tree = Made<pictures::CallTreePicture>(!dark);
        tree->Show(fixtures::QTree(), 15, 11);
        widget = std::move(tree);
    }
    widget->resize(widget->sizeHint());
    probe::Shot(*widget);
    widget->setPalette(probe::Theme(dark));
    const QImage shot = probe::Shot(*widget);
    const QPalette palette = probe::Theme(dark);
    const auto role = static_cast<QPalette::ColorRole>(background);
    QCOMPARE(probe::At(shot, QPoint(1, 1)), palette.color(role));
    // Anti-aliased text lies between the palette's colours: pure black or white is drawn only
    // where the palette has it.
    for (const QColor& absent : {QColor(Qt::black), QColor(Qt::white)}) {
        bool inPalette = false;
        for (const auto r : {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::Text,
                             QPalette::Highlight, QPalette::HighlightedText, QPalette::Mid})
            inPalette = inPalette || palette.color(r) == absent;
        if (inPalette)
            continue;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixelColor(x, y) == absent)
                    QFAIL(qPrintable(QString("%1 at %2, %3").arg(absent.name()).arg(x).arg(y)));
    }
}

void PicturesTest::scaleWithFont_data() {
    QTest::addColumn<QString>("picture");
    QTest::newRow("stack") << "stack";
    QTest::newRow("program") << "program";
    QTest::newRow("struktogramm") << "struktogramm";
    QTest::newRow("table") << "table";
    QTest::newRow("tree") << "tree";
}

// Twice the font, at least half as big again each way, the content still inside.
void PicturesTest::scaleWithFont() {
    QFETCH(QString, picture);
    const auto make = [&picture](int pixels) -> std::unique_ptr<QWidget> {
        QFont font = QApplication::font();
        font.setPixelSize(pixels);
        std::unique_ptr<QWidget> widget;
        if (picture == "stack") {
            auto stack = Made<pictures::StackPicture>();
            stack->Show(fixtures::KapitalRecursive().events[3].stack, "Notiz", "");
            widget = std::move(stack);
        } else if (picture == "program") {
            auto program = Made<pictures::ProgramPicture>();
            program->SetProgram(fixtures::KapitalRecursive().routine);
            widget = std::move(program);
        } else if (picture == "struktogramm") {
            auto drawn = Made<pictures::StruktogrammPicture>();
            drawn->SetRoutine(fixtures::KapitalRecursive().routine);
            widget = std::move(drawn);
        } else if (picture == "table") {
            auto table = Made<pictures::TablePicture>();
            table->Show(fixtures::QTable(5, {2, 3}));
            widget = std::move(table);
        } else {
            auto tree = Made<pictures::CallTreePicture>();
            tree->Show(fixtures::QTree(), 15, 11);
            widget = std::move(tree);
        }
        // Set after the content: a font change measures it again.
        widget->setFont(font);
        return widget;
    };
    const QSize small = make(12)->sizeHint();
    const QSize big = make(24)->sizeHint();
    QVERIFY2(big.width() >= small.width() * 3 / 2,
             qPrintable(QString("%1 -> %2").arg(small.width()).arg(big.width())));
    QVERIFY2(big.height() >= small.height() * 3 / 2,
             qPrintable(QString("%1 -> %2").arg(small.height()).arg(big.height())));
}

namespace {

// A stack and a program as the column shows them, for the export.
struct Shown {
    std::unique_ptr<pictures::StackPicture> stack = Made<pictures::StackPicture>();
    std::unique_ptr<pictures::ProgramPicture> program = Made<pictures::ProgramPicture>();

    Shown() {
        stack->Show(fixtures::KapitalRecursive().events[2].stack, "Notiz & <Zeichen>", "");
        program->SetProgram(fixtures::KapitalRecursive().routine);
        program->SetPart(Tag::Base);
        Fit(*stack);
        Fit(*program);
    }
    std::vector<const QWidget*> Widgets() const { return {stack.get(), program.get()}; }
};

} // namespace

void PicturesTest::renderImage() {
    const Shown shown;
    const QImage image = pictures::RenderImage(shown.Widgets());
    const qreal ratio = shown.stack->devicePixelRatioF();
    QCOMPARE(image.devicePixelRatio(), ratio);
    const int width = std::max(shown.stack->width(), shown.program->width());
    const int gap =
        qRound(image.height() / ratio) - shown.stack->height() - shown.program->height();
    QCOMPARE(qRound(image.width() / ratio), width);
    QVERIFY(gap >= 0 && gap < shown.stack->fontMetrics().height());
    // The stack at the top, the program under it, the window colour around them.
    const QImage stack = probe::Shot(*shown.stack);
    const QRect base = shown.stack->BoxRect(2);
    QCOMPARE(probe::At(image, base.topLeft()), probe::At(stack, base.topLeft()));
    const QRect line = shown.program->LineRect(3);
    const int programTop = shown.stack->height() + gap;
    QCOMPARE(probe::At(image, QPoint(1, programTop + line.center().y())),
             shown.program->palette().color(QPalette::Highlight));
    if (shown.program->width() < width)
        QCOMPARE(probe::At(image, QPoint(width - 1, programTop + 1)),
                 shown.stack->palette().color(QPalette::Window));
    QVERIFY(pictures::RenderImage({}).isNull());
}

void PicturesTest::writeImage_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PNG") << "Ablauf.png";
    QTest::newRow("SVG") << "Ablauf.svg";
    QTest::newRow("upper-case suffix") << "ABLAUF.SVG";
}

void PicturesTest::writeImage() {
    QFETCH(QString, name);
    const Shown shown;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(name);
    pictures::WriteImage(path, shown.Widgets());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (name.endsWith(".png")) {
        const QImage read = QImage::fromData(bytes, "PNG");
        QCOMPARE(read.size(), pictures::RenderImage(shown.Widgets()).size());
        return;
    }
    QVERIFY(bytes.contains("<svg"));
    const QString text = QString::fromUtf8(bytes);
    for (const QString& shownText :
         {QString("KapitalRek  n = 0"), QString("Basisfall"), QString("liefert 1000"),
          QString("Notiz &amp; &lt;Zeichen&gt;"), QString("liefere K · p / 100 + K")})
        QVERIFY2(text.contains(shownText), qPrintable(shownText));
}

void PicturesTest::writeImageErrors_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<QString>("message");

    QTest::newRow("another format")
        << "/tmp/Ablauf.jpg" << true
        << "Ein Bild wird als PNG (.png) oder SVG (.svg) gespeichert, nicht als "
           "„/tmp/Ablauf.jpg“.";
    QTest::newRow("no suffix")
        << "/tmp/Ablauf" << true
        << "Ein Bild wird als PNG (.png) oder SVG (.svg) gespeichert, nicht als „/tmp/Ablauf“.";
    QTest::newRow("no such folder, PNG")
        << "/nonexistent/folder/Ablauf.png" << true
        << "Das Bild konnte nicht als „/nonexistent/folder/Ablauf.png“ gespeichert werden.";
    QTest::newRow("no such folder, SVG")
        << "/nonexistent/folder/Ablauf.svg" << true
        << "Das Bild konnte nicht als „/nonexistent/folder/Ablauf.svg“ gespeichert werden.";
    QTest::newRow("no pictures") << "/tmp/Ablauf.png" << false << "Es gibt kein Bild zu speichern.";
}

void PicturesTest::writeImageErrors() {
    QFETCH(QString, path);
    QFETCH(bool, pictures);
    QFETCH(QString, message);
    const Shown shown;
    const std::vector<const QWidget*> widgets =
        pictures ? shown.Widgets() : std::vector<const QWidget*>{};
    const bool existed = QFile::exists(path);
    QCOMPARE(Thrown([&] { pictures::WriteImage(path, widgets); }), message);
    QCOMPARE(QFile::exists(path), existed);
}

void PicturesTest::copyImage() {
    const Shown shown;
    pictures::CopyImage(shown.Widgets());
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), pictures::RenderImage(shown.Widgets()).size());
}

void PicturesTest::saveImage_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("written");

    QTest::newRow("cancelled") << ""
                               << ""
                               << "";
    QTest::newRow("PNG named") << "Stapel.png"
                               << "PNG-Bild (*.png)"
                               << "Stapel.png";
    QTest::newRow("no suffix, SVG chosen") << "Stapel"
                                           << "SVG-Bild (*.svg)"
                                           << "Stapel.svg";
    QTest::newRow("no suffix, PNG chosen") << "Stapel"
                                           << "PNG-Bild (*.png)"
                                           << "Stapel.png";
}

// The file dialog offers both formats; what it returns is written, a cancel writes nothing.
void PicturesTest::saveImage() {
    QFETCH(QString, typed);
    QFETCH(QString, filter);
    QFETCH(QString, written);
    const Shown shown;
    QTemporaryDir folder;
    QStringList offered;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        offered = dialog.nameFilters();
        if (typed.isEmpty()) {
            dialog.reject();
            return;
        }
        dialog.selectNameFilter(filter);
        // What the user types; selectFile leaves a focused name field as it is.
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath(typed));
        static_cast<QDialog&>(dialog).accept();
    });
    const bool saved = pictures::SaveImage(nullptr, shown.Widgets(),
                                           folder.filePath(QStringLiteral("Ablauf.png")));
    QCOMPARE(offered, QStringList({"PNG-Bild (*.png)", "SVG-Bild (*.svg)"}));
    QCOMPARE(saved, !written.isEmpty());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{written});
}

// "Stapel" typed where "Stapel.png" exists: the dialog asks about "Stapel.png", and kept, it
// stays as it was.
void PicturesTest::saveImageAsksBeforeReplacing() {
    const Shown shown;
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("Stapel.png")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("alt");
    existing.close();
    QString asked;
    WhenFileDialogOpens([&](QFileDialog& dialog) {
        dialog.selectNameFilter(QStringLiteral("PNG-Bild (*.png)"));
        auto* answer = new QTimer(&dialog);
        connect(answer, &QTimer::timeout, answer, [&asked, answer] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            answer->stop();
            asked = box->text();
            box->reject();
        });
        answer->start(10);
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath("Stapel"));
        static_cast<QDialog&>(dialog).accept();
        // Kept: the dialog stays open, and the user leaves it.
        if (dialog.isVisible())
            dialog.reject();
    });
    const bool saved = pictures::SaveImage(nullptr, shown.Widgets(),
                                           folder.filePath(QStringLiteral("Ablauf.png")));
    QVERIFY(!saved);
    QVERIFY2(asked.contains(QStringLiteral("Stapel.png")), qPrintable(asked));
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("alt"));
}

int main(int argc, char** argv) {
    return RunWithApplication<PicturesTest>(argc, argv);
}

#include "test_pictures.moc"
