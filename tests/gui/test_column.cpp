#include "pictures/CallTreePicture.h"
#include "pictures/ProgramPicture.h"
#include "pictures/StackPicture.h"
#include "pictures/TablePicture.h"
#include "platform/qt/TLabel.h"
#include "windows/CourseColumn.h"

#include "ColumnPanel.h"
#include "CourseFixtures.h"
#include "RunWithApplication.h"

#include <QAccessible>
#include <QBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <memory>

namespace {

enum class Course { KapitalRecursive, KapitalIterative, Hofstadter };

funktionen::CourseSteps Steps(Course course) {
    switch (course) {
    case Course::KapitalRecursive:
        return fixtures::KapitalRecursive();
    case Course::KapitalIterative:
        return fixtures::KapitalIterative();
    case Course::Hofstadter:
        return fixtures::Hofstadter();
    }
    return {};
}

// A window with columns side by side, shown and active, as the "Ablauf" window will hold them.
struct Window {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    std::vector<CourseColumn*> columns;
    std::vector<QWidget*> panels;
    std::vector<funktionen::CourseSteps> steps;

    explicit Window(std::initializer_list<Course> courses) {
        auto* layout = new QHBoxLayout(window.get());
        for (const Course course : courses) {
            const bool recursive = course != Course::KapitalIterative;
            const ColumnPanel panel(recursive ? "Rekursiv" : "Iterativ", window.get());
            steps.push_back(Steps(course));
            panel.column->Show(steps.back(), "1102,5");
            layout->addWidget(panel.panel);
            columns.push_back(panel.column);
            panels.push_back(panel.panel);
        }
    }
    bool Shown() {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    CourseColumn& Column() const { return *columns.front(); }
    template <class Child> Child* Find(const QString& accessibleName) const {
        for (Child* child : panels.front()->findChildren<Child*>())
            if (child->accessibleName() == accessibleName)
                return child;
        return nullptr;
    }
    QSlider* Slider() const { return Find<QSlider>("Schritt"); }
    QPushButton* Back() const { return Find<QPushButton>("Zurück: Schritt zurück"); }
    QPushButton* Forward() const { return Find<QPushButton>("Weiter: Schritt vor"); }
    QWidget* Announcement() const { return window->findChild<QWidget*>("Announcement"); }
    // The line under the slider that says the step.
    QString StepLine() const {
        for (const platform::TLabel* label : panels.front()->findChildren<platform::TLabel*>())
            if (label->Caption().startsWith("Schritt "))
                return label->Caption();
        return {};
    }
};

// The one line a list shows highlighted, selected or marked as its event's; -1 for none or more.
int HighlightedRow(const QListWidget& list) {
    int found = -1;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (item->isSelected() || item->data(Qt::BackgroundRole).isValid()) {
            if (found >= 0)
                return -1;
            found = row;
        }
    }
    return found;
}

// What the column shows of its event agrees everywhere: slider, list and buttons.
bool InStep(const Window& w, std::size_t event) {
    const CourseColumn& column = w.Column();
    const funktionen::CourseSteps& steps = w.steps.front();
    const QString line =
        QString("Schritt %1 von %2").arg(event + 1).arg(w.steps.front().events.size());
    const bool inStep =
        column.Event() == event && w.Slider()->value() == static_cast<int>(event) + 1 &&
        w.StepLine() == line &&
        HighlightedRow(*column.List()) == static_cast<int>(steps.events[event].line) &&
        w.Back()->isEnabled() == (event > 0) &&
        w.Forward()->isEnabled() == (event + 1 < steps.events.size());
    if (!inStep)
        qWarning("event %zu: shown %zu, slider %d, row %d, back %d, forward %d", event,
                 column.Event(), w.Slider()->value(), HighlightedRow(*column.List()),
                 w.Back()->isEnabled(), w.Forward()->isEnabled());
    return inStep;
}

QString AccessibleText(QObject* object, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible != nullptr ? accessible->text(text) : QString();
}

} // namespace

// One column of the "Ablauf" window: stepping by keys, buttons, slider and list, and what the
// pictures and a screen reader are told at each step.
class ColumnTest : public QObject {
    Q_OBJECT

private slots:
    void opensAtFirstEvent_data();
    void opensAtFirstEvent();
    void keys_data();
    void keys();
    void buttonsAndSlider();
    void listChoosesEvent_data();
    void listChoosesEvent();
    void eventFromCode();
    void picturesDescribeEvent();
    void accessibleNames_data();
    void accessibleNames();
    void tabOrder();
    void focusFrame();
    void playing();
    void treePans();
    void markLine();
    void fitsSmallScreen_data();
    void fitsSmallScreen();
};

void ColumnTest::opensAtFirstEvent_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<QStringList>("pictures");

    QTest::newRow("Kapital recursive")
        << Course::KapitalRecursive << QStringList{"Stapel Rekursiv", "Programm Rekursiv"};
    QTest::newRow("Kapital iterative")
        << Course::KapitalIterative << QStringList{"Stapel Iterativ", "Programm Iterativ"};
    QTest::newRow("Hofstadter") << Course::Hofstadter
                                << QStringList{"Programm Rekursiv", "Tabelle", "Aufrufbaum"};
}

void ColumnTest::opensAtFirstEvent() {
    QFETCH(Course, course);
    QFETCH(QStringList, pictures);
    Window w{course};
    QVERIFY(w.Shown());
    QVERIFY(InStep(w, 0));
    // The slider counts the steps from 1, as a screen reader says its value.
    QCOMPARE(w.Slider()->minimum(), 1);
    QCOMPARE(w.Slider()->maximum(), static_cast<int>(w.steps.front().events.size()));

    QStringList names;
    for (const QWidget* picture : w.Column().Pictures()) {
        names << picture->accessibleName();
        QVERIFY(picture->isVisible());
    }
    QCOMPARE(names, pictures);

    QStringList lines{course == Course::KapitalIterative ? "Iterativ" : "Rekursiv"};
    for (const std::string& line : w.steps.front().lines)
        lines << QString::fromStdString(line);
    lines << "Ergebnis: 1102,5";
    QCOMPARE(w.Column().ShownLines(), lines);
}

void ColumnTest::keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<std::size_t>("event");
    QTest::addColumn<int>("changes");

    // Keys: R Right, L Left, H Home, E End. KapitalRek's course has five events.
    QTest::newRow("Right in the list") << "Rekursiv"
                                       << "R" << std::size_t{1} << 1;
    QTest::newRow("Right twice on the slider") << "Schritt"
                                               << "RR" << std::size_t{2} << 2;
    QTest::newRow("Right on a picture") << "Stapel Rekursiv"
                                        << "R" << std::size_t{1} << 1;
    QTest::newRow("Left at the first stays") << "Rekursiv"
                                             << "L" << std::size_t{0} << 0;
    QTest::newRow("End") << "Rekursiv"
                         << "E" << std::size_t{4} << 1;
    QTest::newRow("End, Right stays at the last") << "Schritt"
                                                  << "ER" << std::size_t{4} << 1;
    QTest::newRow("End, Home") << "Rekursiv"
                               << "EH" << std::size_t{0} << 2;
    QTest::newRow("Home at the first stays") << "Rekursiv"
                                             << "H" << std::size_t{0} << 0;
    // The button disabled under the focus leaves it in the column.
    QTest::newRow("End on Weiter, then Left") << "Weiter: Schritt vor"
                                              << "EL" << std::size_t{3} << 2;
    QTest::newRow("Home on Zurück, then Right") << "Zurück: Schritt zurück"
                                                << "EHR" << std::size_t{1} << 3;
}

void ColumnTest::keys() {
    QFETCH(QString, focus);
    QFETCH(QString, keys);
    QFETCH(std::size_t, event);
    QFETCH(int, changes);
    Window w{Course::KapitalRecursive, Course::KapitalIterative};
    QVERIFY(w.Shown());
    if (focus == "Zurück: Schritt zurück")
        w.Column().SetEvent(2);
    QWidget* target = w.Find<QWidget>(focus);
    QVERIFY(target != nullptr);
    target->setFocus();
    QTRY_VERIFY(target->hasFocus());
    QSignalSpy changed(&w.Column(), &CourseColumn::EventChanged);
    const std::size_t start = w.Column().Event();

    for (const QChar key : keys) {
        const Qt::Key code = key == 'R'   ? Qt::Key_Right
                             : key == 'L' ? Qt::Key_Left
                             : key == 'H' ? Qt::Key_Home
                                          : Qt::Key_End;
        QTest::keyClick(QApplication::focusWidget(), code);
    }
    QVERIFY(InStep(w, event));
    QCOMPARE(changed.count(), changes);
    if (changes > 0)
        QCOMPARE(changed.last().at(0).value<std::size_t>(), event);
    QVERIFY(w.panels.front()->isAncestorOf(QApplication::focusWidget()));
    // The other column never moved.
    QCOMPARE(w.columns[1]->Event(), std::size_t{0});
    Q_UNUSED(start);
}

void ColumnTest::buttonsAndSlider() {
    Window w{Course::KapitalRecursive};
    QVERIFY(w.Shown());
    QSignalSpy changed(&w.Column(), &CourseColumn::EventChanged);
    QTest::mouseClick(w.Forward(), Qt::LeftButton);
    QTest::mouseClick(w.Forward(), Qt::LeftButton);
    QVERIFY(InStep(w, 2));
    QTest::mouseClick(w.Back(), Qt::LeftButton);
    QVERIFY(InStep(w, 1));
    w.Slider()->triggerAction(QAbstractSlider::SliderToMaximum);
    QVERIFY(InStep(w, 4));
    w.Slider()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QVERIFY(InStep(w, 3));
    QCOMPARE(changed.count(), 5);
    QList<std::size_t> events;
    for (const QList<QVariant>& signal : changed)
        events << signal.at(0).value<std::size_t>();
    QCOMPARE(events, QList<std::size_t>({1, 2, 1, 4, 3}));
}

void ColumnTest::listChoosesEvent_data() {
    QTest::addColumn<Course>("course");
    QTest::addColumn<int>("row");
    QTest::addColumn<std::size_t>("event");

    QTest::newRow("a return") << Course::KapitalRecursive << 3 << std::size_t{3};
    QTest::newRow("the line of no event") << Course::KapitalRecursive << 5 << std::size_t{0};
    QTest::newRow("the first of a line's events") << Course::Hofstadter << 4 << std::size_t{4};
}

// A line the user picks in the list shows its first event.
void ColumnTest::listChoosesEvent() {
    QFETCH(Course, course);
    QFETCH(int, row);
    QFETCH(std::size_t, event);
    Window w{course};
    QVERIFY(w.Shown());
    QListWidget* list = w.Column().List();
    list->setFocus();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    QCOMPARE(w.Column().Event(), event);
    QCOMPARE(list->currentRow(), row);
}

void ColumnTest::eventFromCode() {
    Window w{Course::KapitalRecursive};
    QVERIFY(w.Shown());
    QSignalSpy changed(&w.Column(), &CourseColumn::EventChanged);
    w.Column().SetEvent(3);
    QVERIFY(InStep(w, 3));
    w.Column().SetEvent(99);
    QVERIFY(InStep(w, 4));
    QCOMPARE(changed.count(), 0);
    QVERIFY(w.Announcement() == nullptr);
}

// Each picture says in words what it shows at the event, and a step of the user is told to a
// screen reader with the event's description.
void ColumnTest::picturesDescribeEvent() {
    Window w{Course::KapitalRecursive, Course::Hofstadter};
    QVERIFY(w.Shown());
    w.Column().List()->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(w.Column().List(), Qt::Key_Right);
    const QString description = QString::fromStdString(w.steps[0].events[3].description);
    QVERIFY(w.Find<pictures::StackPicture>("Stapel Rekursiv")
                ->accessibleDescription()
                .startsWith(description + ". Oben: Ebene 3"));
    QCOMPARE(w.Find<pictures::ProgramPicture>("Programm Rekursiv")->accessibleDescription(),
             "Zeile 6: liefere K · p / 100 + K");
    QCOMPARE(w.Slider()->accessibleDescription(), description);
    QVERIFY(w.Announcement() != nullptr);
    QCOMPARE(w.Announcement()->accessibleName(), description);

    CourseColumn& hofstadter = *w.columns[1];
    hofstadter.SetEvent(2);
    QCOMPARE(hofstadter.findChild<pictures::TablePicture*>()->accessibleDescription(),
             "Q(5) = 3 aus Q(2) = 1 und Q(3) = 2; 5\u00a0Werte in der Tabelle");
    hofstadter.SetEvent(6);
    QVERIFY(hofstadter.findChild<pictures::CallTreePicture*>()->accessibleDescription().startsWith(
        "Gezeigter Aufruf 3 von 9: Q(2) = 1, aufgerufen von Q(3)."));
    // Stepping from code tells the screen reader nothing.
    QCOMPARE(w.Announcement()->accessibleName(), description);
}

void ColumnTest::accessibleNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");

    QTest::newRow("back") << "Zurück: Schritt zurück"
                          << "QPushButton";
    QTest::newRow("forward") << "Weiter: Schritt vor"
                             << "QPushButton";
    QTest::newRow("slider") << "Schritt"
                            << "QSlider";
    QTest::newRow("list") << "Iterativ"
                          << "QListWidget";
    QTest::newRow("stack") << "Stapel Iterativ"
                           << "pictures::StackPicture";
    QTest::newRow("program") << "Programm Iterativ"
                             << "pictures::ProgramPicture";
    QTest::newRow("pictures") << "Bilder Iterativ"
                              << "QScrollArea";
}

// Every control and picture names itself; a picture also says what it shows.
void ColumnTest::accessibleNames() {
    QFETCH(QString, name);
    QFETCH(QString, type);
    Window w{Course::KapitalIterative};
    QVERIFY(w.Shown());
    QWidget* widget = w.Find<QWidget>(name);
    QVERIFY(widget != nullptr);
    QCOMPARE(QString(widget->metaObject()->className()), type);
    QCOMPARE(AccessibleText(widget, QAccessible::Name), name);
    if (type.startsWith("pictures::"))
        QVERIFY(!AccessibleText(widget, QAccessible::Description).isEmpty());
    const QString forward = AccessibleText(w.Forward(), QAccessible::Name);
    QCOMPARE(w.Forward()->text(), "Weiter ▶");
    QCOMPARE(w.Back()->text(), "◀ Zurück");
    // The names hold the visible words, as speech control says them.
    QCOMPARE(forward, "Weiter: Schritt vor");
    QCOMPARE(AccessibleText(w.Back(), QAccessible::Name), "Zurück: Schritt zurück");
}

// Tab reads the column as it is laid out: the lines, the pictures beside them, the program
// above the stack, the stepping under both, then the result.
void ColumnTest::tabOrder() {
    Window w{Course::KapitalRecursive};
    QVERIFY(w.Shown());
    w.Column().SetEvent(2);
    w.Column().List()->setFocus();
    QTRY_VERIFY(w.Column().List()->hasFocus());
    QStringList visited;
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->accessibleName();
    }
    QCOMPARE(visited, QStringList({"Programm", "Programm Rekursiv", "Stapel Rekursiv",
                                   "Zurück: Schritt zurück", "Schritt", "Weiter: Schritt vor",
                                   "Abspielen", "Tempo", "Ergebnis"}));
}

// A picture with the focus shows it by a frame in the highlight's colour, which an exported
// picture leaves out.
void ColumnTest::focusFrame() {
    Window w{Course::KapitalRecursive};
    QVERIFY(w.Shown());
    auto* stack = w.Find<pictures::StackPicture>("Stapel Rekursiv");
    const QColor highlight = stack->palette().color(QPalette::Highlight);
    const auto edge = [stack](const QImage& image) {
        return image.pixelColor(QPoint(0, stack->height() / 2) * image.devicePixelRatio());
    };
    stack->setFocus();
    QTRY_VERIFY(stack->hasFocus());
    QCOMPARE(edge(stack->grab().toImage()), highlight);
    QImage exported(stack->size() * stack->devicePixelRatio(), QImage::Format_ARGB32);
    exported.setDevicePixelRatio(stack->devicePixelRatio());
    {
        QPainter painter(&exported);
        stack->Render(painter, QPoint(0, 0));
    }
    QVERIFY(edge(exported) != highlight);
    w.Column().List()->setFocus();
    QTRY_VERIFY(!stack->hasFocus());
    QVERIFY(edge(stack->grab().toImage()) != highlight);
}

// "Abspielen", or Space in the column, steps on its own until the course's end; there it
// starts again from the start. Space on a button presses the button.
void ColumnTest::playing() {
    Window w{Course::KapitalRecursive};
    QVERIFY(w.Shown());
    auto* tempo = w.Find<QSlider>("Tempo");
    QVERIFY(tempo != nullptr);
    tempo->setValue(tempo->maximum());
    QSignalSpy changed(&w.Column(), &CourseColumn::EventChanged);
    w.Slider()->setFocus();
    QTRY_VERIFY(w.Slider()->hasFocus());
    QTest::keyClick(w.Slider(), Qt::Key_Space);
    QVERIFY(w.Column().Playing());
    QVERIFY(w.Find<QPushButton>("Anhalten") != nullptr);
    QTRY_VERIFY(!w.Column().Playing());
    QVERIFY(InStep(w, 4));
    QCOMPARE(changed.count(), 4);
    QVERIFY(w.Find<QPushButton>("Abspielen") != nullptr);
    QTest::keyClick(w.Slider(), Qt::Key_Space);
    QVERIFY(InStep(w, 0));
    QVERIFY(w.Column().Playing());
    QTest::keyClick(w.Slider(), Qt::Key_Space);
    QVERIFY(!w.Column().Playing());
    QVERIFY(InStep(w, 0));
    w.Forward()->setFocus();
    QTest::keyClick(w.Forward(), Qt::Key_Space);
    QVERIFY(!w.Column().Playing());
    QVERIFY(InStep(w, 1));
}

// Where the call tree is wider than its room, dragging it pans the pictures; before the tree's
// first call the root is in view.
void ColumnTest::treePans() {
    Window w{Course::Hofstadter};
    w.window->resize(260, 560);
    QVERIFY(w.Shown());
    auto* scroll = w.Find<QScrollArea>("Bilder Rekursiv");
    auto* tree = w.Column().findChild<pictures::CallTreePicture*>();
    QScrollBar* across = scroll->horizontalScrollBar();
    QTRY_VERIFY(across->maximum() > 0);
    w.Column().SetEvent(1);
    const QRect root(tree->mapTo(scroll->viewport(), tree->NodeRect(0).topLeft()),
                     tree->NodeRect(0).size());
    QVERIFY(scroll->viewport()->rect().intersects(root));
    const int before = across->value();
    const QPoint at = tree->mapFrom(scroll->viewport(), scroll->viewport()->rect().center());
    QTest::mousePress(tree, Qt::LeftButton, {}, at);
    QTest::mouseMove(tree, at - QPoint(30, 0));
    QTest::mouseRelease(tree, Qt::LeftButton, {}, at - QPoint(30, 0));
    QCOMPARE(across->value(), std::min(before + 30, across->maximum()));
    QVERIFY(across->value() > before);
}

void ColumnTest::markLine() {
    Window w{Course::KapitalRecursive};
    QListWidget* list = w.Column().List();
    const auto marked = [list] {
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->font().bold()) {
                rows << row;
                if (list->item(row)->data(Qt::AccessibleDescriptionRole).toString().isEmpty())
                    rows << -1;
            }
        return rows;
    };
    w.Column().MarkLine(2);
    QCOMPARE(marked(), QList<int>{2});
    w.Column().MarkLine(4);
    QCOMPARE(marked(), QList<int>{4});
    QVERIFY(list->item(2)->data(Qt::AccessibleDescriptionRole).toString().isEmpty());
    w.Column().MarkLine(std::nullopt);
    QCOMPARE(marked(), QList<int>());
    w.Column().MarkLine(6);
    QCOMPARE(marked(), QList<int>());
    // A new course forgets the mark.
    w.Column().MarkLine(1);
    w.Column().Show(w.steps.front(), "1102,5");
    w.Column().MarkLine(3);
    QCOMPARE(marked(), QList<int>{3});
}

void ColumnTest::fitsSmallScreen_data() {
    QTest::addColumn<Course>("left");
    QTest::addColumn<Course>("right");
    QTest::newRow("Kapital both ways") << Course::KapitalRecursive << Course::KapitalIterative;
    QTest::newRow("Hofstadter twice") << Course::Hofstadter << Course::Hofstadter;
}

// Two columns side by side fit a 1024 × 768 screen with room for a window frame and a panel:
// the pictures scroll instead.
void ColumnTest::fitsSmallScreen() {
    QFETCH(Course, left);
    QFETCH(Course, right);
    Window w{left, right};
    const QSize least = w.window->minimumSizeHint();
    const qreal scale = w.window->devicePixelRatioF();
    QVERIFY2(least.width() * scale <= 1000 && least.height() * scale <= 680,
             qPrintable(QString("%1 × %2").arg(least.width()).arg(least.height())));
    w.window->resize(least);
    QVERIFY(w.Shown());
    for (QWidget* panel : w.panels) {
        QPushButton* forward = nullptr;
        for (QPushButton* button : panel->findChildren<QPushButton*>())
            if (button->accessibleName() == "Weiter: Schritt vor")
                forward = button;
        QVERIFY(w.window->rect().contains(
            QRect(forward->mapTo(w.window.get(), QPoint(0, 0)), forward->size())));
    }
}

int main(int argc, char** argv) {
    return RunWithApplication<ColumnTest>(argc, argv);
}

#include "test_column.moc"
