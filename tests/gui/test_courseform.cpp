#include "GUI.h"
#include "funktionen/Exercises.h"
#include "funktionen/Prediction.h"
#include "platform/core/convert.h"
#include "platform/qt/CentreOver.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/ProgramSettings.h"
#include "platform/qt/TApplication.h"
#include "platform/qt/Zoom.h"
#include "windows/CourseColumn.h"
#include "windows/CourseForm.h"
#include "windows/CoursePictures.h"
#include "windows/PredictionPanel.h"

#include "AnnouncementSpy.h"
#include "CourseWindow.h"
#include "FormDescription.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"
#include "windows/PredictionPanel.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

namespace {

// Fills A, B and C, clicks the button and answers the question.
void Compute(platform::TButton* button, const QString& a, const QString& b = {},
             Answer answer = Answer::Yes, const QString& c = {}) {
    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    Form1->Edit3->SetText(c.toStdString());
    ScriptedUser user(answer);
    button->click();
}

QString Shown(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Whether the course window lies whole within the screen's available area, its frame
// included, and, if `beside`, clear of the main window.
bool Whole(const TCourseForm& course, bool beside, QString& seen) {
    const QRect area = course.screen()->availableGeometry();
    const QRect frame = course.frameGeometry();
    const QRect owner = Form1->frameGeometry();
    seen = "course " + Shown(frame) + ", main window " + Shown(owner) + ", area " + Shown(area);
    return area.contains(frame) && !(beside && frame.intersects(owner));
}

// Opens the course of a computation and compares it with the other way's.
TCourseForm* OpenAndCompare(platform::TButton* button, const QString& a, const QString& b = {},
                            Answer answer = Answer::Yes, const QString& c = {}) {
    Compute(button, a, b, answer, c);
    TCourseForm* course = OpenCourse();
    if (course != nullptr) {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    return course;
}

// What of `object` and its descendants a screen reader would take as shown or as focused.
QStringList ShownOrFocused(QAccessibleInterface* object) {
    QStringList found;
    const QAccessible::State state = object->state();
    if (!state.invisible || state.focused)
        found << QString("%1 \"%2\"%3")
                     .arg(object->object() != nullptr ? object->object()->objectName() : "item")
                     .arg(object->text(QAccessible::Name))
                     .arg(state.focused ? " focused" : "");
    for (int child = 0; child < object->childCount(); ++child)
        found << ShownOrFocused(object->child(child));
    return found;
}

// A course's text as it reads under the regional settings, written here as under German ones:
// a decimal comma between digits, numbers parted by "; ".
QString Styled(QString german) {
    const char32_t separator = platform::DecimalSeparator();
    if (separator == U',')
        return german;
    static const QRegularExpression comma("(\\d),(\\d)");
    static const QRegularExpression parting("(\\d); ");
    return german.replace(comma, "\\1" + QString::fromUcs4(&separator, 1) + "\\2")
        .replace(parting, "\\1, ");
}

QStringList Styled(const QStringList& german) {
    QStringList styled;
    for (const QString& text : german)
        styled << Styled(text);
    return styled;
}

// A picture's new size reaches the window's layout through a layout request at each level
// between them.
void SettleLayout() {
    for (int level = 0; level < 8; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Whether `widget` lies whole within each of its ancestors up to its window, and so is seen
// whole: not cut off by the window, nor scrolled out of a viewport.
bool WhollyInView(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QRect shown(widget.mapTo(window, QPoint(0, 0)), widget.size());
    if (shown.isEmpty())
        return false;
    for (const QWidget* around = widget.parentWidget(); around != nullptr;
         around = around->parentWidget()) {
        const QRect room(around == window ? QPoint(0, 0) : around->mapTo(window, QPoint(0, 0)),
                         around->size());
        if (!room.contains(shown)) {
            qWarning("%s at %d,%d %dx%d, outside %s at %d,%d %dx%d",
                     qPrintable(widget.accessibleName()), shown.x(), shown.y(), shown.width(),
                     shown.height(), around->metaObject()->className(), room.x(), room.y(),
                     room.width(), room.height());
            return false;
        }
        if (around == window)
            break;
    }
    return true;
}

QWidget* Panel(const TCourseForm& course, const QString& column) {
    return column == "Rekursiv" ? course.RecursivePanel : course.IterativePanel;
}

QListWidget* ListOf(const QWidget& panel) {
    return panel.findChild<QListWidget*>();
}

// The one control in `panel` that a screen reader finds by this name, or null.
template <class Control = QWidget> Control* Named(const QWidget& panel, const QString& name) {
    Control* found = nullptr;
    for (Control* control : panel.findChildren<Control*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (accessible == nullptr || accessible->text(QAccessible::Name) != name)
            continue;
        if (found != nullptr)
            return nullptr;
        found = control;
    }
    return found;
}

QString Description(const QWidget& panel, const QString& name) {
    QWidget* control = Named(panel, name);
    return control != nullptr
               ? QAccessible::queryAccessibleInterface(control)->text(QAccessible::Description)
               : QStringLiteral("no control named ") + name;
}

// The lines a list shows highlighted: the selected one, or the one marked as its event's.
QStringList Highlighted(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row) {
        const QListWidgetItem* item = list.item(row);
        if (item->isSelected() || item->data(Qt::BackgroundRole).isValid())
            lines << item->text();
    }
    return lines;
}

// The lines marked in bold as matching the other column's step.
QStringList Bold(const QListWidget& list) {
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->font().bold())
            lines << list.item(row)->text();
    return lines;
}

// One of the user's presses in a column: a key to the focus, a click on "Weiter" or "Zurück",
// or "Gleichlauf" toggled as a screen reader presses it, without the focus; "Right 8" is eight.
void Press(const TCourseForm& course, const QWidget& panel, const QString& press) {
    const QStringList parts = press.split(' ');
    const int times = parts.size() > 1 ? parts[1].toInt() : 1;
    const QString& what = parts[0];
    for (int i = 0; i < times; ++i) {
        if (what == "Gleichlauf")
            course.PaceCheck->click();
        else if (what == "Weiter" || what == "Zurück")
            QTest::mouseClick(Named<QPushButton>(panel, what == "Weiter"
                                                            ? "Weiter: Schritt vor"
                                                            : "Zurück: Schritt zurück"),
                              Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), what == "Right"  ? Qt::Key_Right
                                                         : what == "Left" ? Qt::Key_Left
                                                         : what == "Home" ? Qt::Key_Home
                                                                          : Qt::Key_End);
    }
}

} // namespace

// The "Ablauf" window on its screen and to a screen reader.
class CourseFormTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // First: the window is placed beside the main window when it first opens.
    void courseOnItsScreen_data();
    void courseOnItsScreen();
    void picturesWhole();
    void placeBeside_data();
    void placeBeside();
    void resultsReachable_data();
    void resultsReachable();
    void copyConfirmed();
    void hiddenColumnExposesNothing_data();
    void hiddenColumnExposesNothing();
    void heard_data();
    void heard();
    void stepping_data();
    void stepping();
    void followsAtOnce();
    void zoom();
    void opensAtFirstEvent_data();
    void opensAtFirstEvent();
    void accessibleNames_data();
    void accessibleNames();
    void picturesDescribeTheStep_data();
    void picturesDescribeTheStep();
    void copyPicture();
    void newTask_data();
    void newTask();
    void everyQuestionAnsweredAsShown_data();
    void everyQuestionAnsweredAsShown();
    void controlsApartAndInside();
};

void CourseFormTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void CourseFormTest::init() {
    ResetForm(*Form1);
    // The window keeps the user's choice from one course to the next.
    if (TCourseForm* course = CourseWindow())
        course->PaceCheck->setChecked(true);
}

// Each row needs its own screen; the test runs once per screen, on the offscreen platform
// without a frame and on X11 under a window manager with one. Every one of these screens has
// room for both windows side by side.
void CourseFormTest::courseOnItsScreen_data() {
    QTest::addColumn<QSize>("screen"); // in device-independent pixels
    QTest::addColumn<qreal>("scale");

    QTest::newRow("800x600") << QSize(800, 600) << 1.0;
    QTest::newRow("1024x768") << QSize(1024, 768) << 1.0;
    QTest::newRow("1280x1024") << QSize(1280, 1024) << 1.0;
    QTest::newRow("1600x1000") << QSize(1600, 1000) << 1.0;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
    QTest::newRow("1920x1080 at twice the scale") << QSize(960, 540) << 2.0;
    QTest::newRow("1600x1200 at twice the scale") << QSize(800, 600) << 2.0;
}

// Palindrom of 24 "W", "Ablauf", "Vergleichen": the results are the widest the window shows.
// It opens beside the main window, and grows for the second column within the screen.
void CourseFormTest::courseOnItsScreen() {
    QFETCH(QSize, screen);
    QFETCH(qreal, scale);
    const QScreen* current = Form1->screen();
    if (current->geometry().size() != screen || current->devicePixelRatio() != scale)
        QSKIP("needs another screen");
    const QRect owner = Form1->frameGeometry();

    Compute(Form1->Button4, QString(24, QChar(u'W')));
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    // A window manager frames the window after it is shown, and it may be moved then.
    if (QGuiApplication::platformName() == "xcb")
        QTRY_VERIFY_WITH_TIMEOUT(!course->windowHandle()->frameMargins().isNull(), 30000);
    QString seen;
    QTRY_VERIFY2_WITH_TIMEOUT(Whole(*course, true, seen), qPrintable(seen), 30000);

    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QVERIFY(!course->IterativePanel->isHidden());
    course->layout()->activate();
    // Grown for the second column, as far as the screen has room, over the main window if need
    // be.
    QTRY_VERIFY2_WITH_TIMEOUT(Whole(*course, false, seen), qPrintable(seen), 30000);
    QCOMPARE(Form1->frameGeometry(), owner);
    course->close();
}

// Kapital 1000/5/10 on the screen the test runs on, alone and after "Vergleichen": at every
// event every picture shows whole, nothing cut off by the window or scrolled out of view, the
// program included whatever the stack's height, unless the room is too small for the smallest
// scale; "Einpassen" is ticked where the window has less room than it wants, and only there.
void CourseFormTest::picturesWhole() {
    Compute(Form1->Button2, "1000", "5", Answer::Yes, "10");
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    for (const bool compared : {false, true}) {
        if (compared) {
            ScriptedUser user(Answer::Yes);
            course->CompareButton->click();
        }
        SettleLayout();
        const QSize wanted = course->sizeHint();
        const bool smaller = course->width() < wanted.width() || course->height() < wanted.height();
        QVERIFY2(course->FitCheck->isChecked() == smaller,
                 qPrintable(QString("%1: %2 wanted %3")
                                .arg(compared ? "compared" : "alone")
                                .arg(Shown(course->rect()), Shown(QRect(QPoint(), wanted)))));
        for (CourseColumn* column : course->findChildren<CourseColumn*>()) {
            if (!column->IsShown())
                continue;
            for (std::size_t event = 0; event < column->Steps().events.size(); ++event) {
                column->SetEvent(event);
                SettleLayout();
                for (const QWidget* picture : column->Pictures()) {
                    const QString where = QString("%1, event %2, %3")
                                              .arg(compared ? "compared" : "alone")
                                              .arg(event)
                                              .arg(picture->accessibleName());
                    // Where even the smallest scale leaves too little room, they scroll.
                    if (column->PictureScale() > CoursePictures::SmallestScale)
                        QVERIFY2(WhollyInView(*picture), qPrintable(where));
                }
            }
        }
    }
}

void CourseFormTest::placeBeside_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("keep");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");

    // A window of 642x465 with its frame that can be narrowed to 480, beside the main window
    // where each screen puts it.
    const QRect design = DesignGeometry("Form1");
    const auto at = [&design](int x) { return QRect(QPoint(x, design.y()), design.size()); };
    const QRect fields(809, 274, 210, 134);
    const QPoint left(-47, 0); // the main window 729 wide on 1024, moved left by the overhang
    // clang-format off
    QTest::newRow("1920x1080: right") << design << fields << QRect(0, 0, 1920, 1080) << QRect(1071, 226, 642, 465);
    QTest::newRow("just room on the right") << design << fields << QRect(0, 0, 1713, 1080) << QRect(1071, 226, 642, 465);
    QTest::newRow("1280x1024: left, the right too narrow") << design << fields << QRect(0, 0, 1280, 1024) << QRect(134, 226, 642, 465);
    QTest::newRow("1024x768: left") << design.translated(left) << fields.translated(left) << QRect(0, 0, 1024, 768) << QRect(87, 226, 642, 465);
    QTest::newRow("800x600: left, narrowed and up") << at(505) << QRect(538, 274, 210, 134) << QRect(0, 0, 800, 600) << QRect(0, 135, 505, 465);
    QTest::newRow("960x540: left and up") << at(665) << QRect(698, 274, 210, 134) << QRect(0, 0, 960, 540) << QRect(23, 75, 642, 465);
    QTest::newRow("a second screen's area: left within it") << design.translated(1920, 0) << fields.translated(1920, 0) << QRect(1920, 0, 1280, 1024) << QRect(2054, 226, 642, 465);
    QTest::newRow("no room beside it: beside its fields") << at(460) << QRect(540, 274, 210, 134) << QRect(0, 0, 755, 600) << QRect(0, 135, 540, 465);
    QTest::newRow("no room beside the fields: over it, within the area") << at(345) << QRect(378, 274, 210, 134) << QRect(0, 0, 640, 480) << QRect(0, 15, 640, 465);
    QTest::newRow("taller than the area: as tall as the area") << design << fields << QRect(0, 0, 1920, 400) << QRect(1071, 0, 642, 400);
    // clang-format on
}

void CourseFormTest::placeBeside() {
    QFETCH(QRect, owner);
    QFETCH(QRect, keep);
    QFETCH(QRect, area);
    QFETCH(QRect, placed);
    QCOMPARE(platform::PlaceBeside(owner, keep, QSize(642, 465), QSize(480, 300), area), placed);
}

// After "Vergleichen" Tab reaches both results and the verdict, and a screen reader reads them.
void CourseFormTest::resultsReachable_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");

    QTest::newRow("recursive result")
        << "RecursiveResult" << QAccessible::EditableText << "Ergebnis rekursiv"
        << "2";
    QTest::newRow("iterative result")
        << "IterativeResult" << QAccessible::EditableText << "Ergebnis iterativ"
        << "6";
    QTest::newRow("verdict") << "Verdict" << QAccessible::StaticText << "Ergebnisse verschieden"
                             << "";
}

void CourseFormTest::resultsReachable() {
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, value);

    TCourseForm* course = OpenAndCompare(Form1->Button3, "-4", "6");
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    auto* widget = course->findChild<QWidget*>(control);
    QVERIFY(widget->isVisible());
    QVERIFY(widget->focusPolicy() & Qt::TabFocus);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QCOMPARE(accessible->role(), role);
    QCOMPARE(accessible->text(QAccessible::Name), name);
    QVERIFY(accessible->state().focusable);
    if (role == QAccessible::EditableText) {
        QVERIFY(accessible->state().readOnly);
        QCOMPARE(accessible->text(QAccessible::Value), value);
    }
}

// "Kopieren" says so beside the buttons, taking no more room than the window had; the word
// goes once the window shows something else.
void CourseFormTest::copyConfirmed() {
    TCourseForm* course = OpenAndCompare(Form1->Button3, "12", "18");
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    QVERIFY(course->CopyConfirmation->isHidden());
    const QSize size = course->size();

    course->CopyButton->click();
    QVERIFY(course->CopyConfirmation->isVisible());
    QCOMPARE(course->CopyConfirmation->Caption(), QString("In die Zwischenablage kopiert"));
    course->layout()->activate();
    QCOMPARE(course->size(), size);

    Compute(Form1->Button3, "12", "18");
    QVERIFY(course->CopyConfirmation->isHidden());
}

// A column hidden by the next course holds nothing a screen reader could find.
void CourseFormTest::hiddenColumnExposesNothing_data() {
    QTest::addColumn<QString>("first"); // Palindrom of this, compared
    QTest::addColumn<Answer>("firstWay");
    QTest::addColumn<QString>("button"); // then this
    QTest::addColumn<Answer>("thenWay");
    QTest::addColumn<QString>("hidden");

    QTest::newRow("Hofstadter Q after a comparison")
        << "abc" << Answer::Yes << "Button1" << Answer::Yes << "IterativePanel";
    QTest::newRow("recursive after a comparison from the loop")
        << "abc" << Answer::No << "Button4" << Answer::Yes << "IterativePanel";
    QTest::newRow("the loop after a comparison")
        << "abc" << Answer::Yes << "Button4" << Answer::No << "RecursivePanel";
}

void CourseFormTest::hiddenColumnExposesNothing() {
    QFETCH(QString, first);
    QFETCH(Answer, firstWay);
    QFETCH(QString, button);
    QFETCH(Answer, thenWay);
    QFETCH(QString, hidden);

    TCourseForm* course = OpenAndCompare(Form1->Button4, first, {}, firstWay);
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    Compute(Form1->findChild<platform::TButton*>(button), "5", {}, thenWay);

    auto* panel = course->findChild<QWidget*>(hidden);
    QVERIFY(panel->isHidden());
    QCOMPARE(ShownOrFocused(QAccessible::queryAccessibleInterface(panel)), QStringList());
    QCOMPARE(panel->findChild<QListWidget*>()->count(), 0);
    QCOMPARE(panel->findChild<QLineEdit*>()->text(), QString());
    QVERIFY(course->Verdict->isHidden());
}

// What a screen reader hears from the window's buttons, the focus staying on them: no focus
// or selection event moves it into a list.
void CourseFormTest::heard_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("heard");

    const QString longText(24, QChar(u'W'));
    const QString shown = QString(20, QChar(u'W')) + "… (48\u00a0Zeichen)";
    // clang-format off
    QTest::newRow("Vergleichen, equal") << "Button3" << "12" << "18" << Answer::Yes << "CompareButton" << "Ergebnisse gleich: Rekursiv 6, Iterativ 6";
    QTest::newRow("Vergleichen from the loop, different") << "Button3" << "-4" << "6" << Answer::No << "CompareButton" << "Ergebnisse verschieden: Rekursiv 2, Iterativ 6";
    QTest::newRow("Vergleichen, longer than shown") << "Button4" << longText << "" << Answer::Yes << "CompareButton" << "Ergebnisse gleich: Rekursiv " + shown + ", Iterativ " + shown;
    QTest::newRow("Kopieren") << "Button3" << "12" << "18" << Answer::Yes << "CopyButton" << "In die Zwischenablage kopiert";
    // clang-format on
}

void CourseFormTest::heard() {
    QFETCH(QString, button);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(Answer, answer);
    QFETCH(QString, press);
    QFETCH(QString, heard);
    // Qt passes events on only while an accessibility bus is connected.
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"))
        QSKIP("needs an accessibility bus");
    QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 30000);

    Compute(Form1->findChild<platform::TButton*>(button), a, b, answer);
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    auto* pressed = course->findChild<platform::TButton*>(press);
    pressed->setFocus();
    QCOMPARE(QApplication::focusWidget(), pressed);
    QStringList moved;
    {
        const AnnouncementSpy spy;
        ScriptedUser user(Answer::Yes);
        QTest::keyClick(pressed, Qt::Key_Space);
        QCOMPARE(spy.Heard(), QStringList{heard});
        moved = spy.Moved();
    }
    QCOMPARE(moved, QStringList());
    QCOMPARE(QApplication::focusWidget(), pressed);
}

// Stepping one column by keys and buttons in the window, Kapital 1000/5/10, ggT 12/18 and −4/6
// answered Ja, then "Vergleichen": with Gleichlauf the other column goes to the event of the same
// values, both lines are marked, and where an event has no partner the line under the columns
// says so. Texts as under German settings; each list shows one line highlighted, its event's.
void CourseFormTest::stepping_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs"); // A, B, C
    QTest::addColumn<QString>("column");     // stepped
    QTest::addColumn<QString>(
        "focus"); // the column's control that has it first, by name, or its list
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("line"); // the stepped column's line
    QTest::addColumn<int>("event");    // its slider
    QTest::addColumn<QString>("otherLine");
    QTest::addColumn<int>("otherEvent");
    QTest::addColumn<QStringList>("marked"); // bold: the recursion's, then the loop's
    QTest::addColumn<QString>("pace");

    const QStringList kapital{"1000", "5", "10"};
    const QString back = "Die Schleife geht den Rückweg der Rekursion";
    const QString down = "Die Schleife geht den Hinweg der Rekursion";
    const QString none = ". Zu diesem Schritt hat die andere Spalte keinen.";
    const QString start = "KapitalIter(10; 1000; 5)";
    const QString first = "Ebene 1: KapitalRek(10; 1000; 5)";
    const QString last = "Ebene 1 liefert 1628,89462677744";
    const QString year10 = "Schritt 10: K = 1628,89462677744";
    const QString level2 = "Ebene 2 liefert 1551,32821597852";
    const QString parted = down + "; ab „Ebene 3: GgtRek(-4; 2)“ hat die Schleife keinen Schritt "
                                  "mehr dazu, die Ergebnisse trennen sich";
    // clang-format off
    QTest::newRow("Kapital: End") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"End"}
        << last << 21 << year10 << 10 << QStringList{last, year10} << back;
    QTest::newRow("Kapital: level 9 hands 1102,5 to level 8, the loop's year 2") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"End", "Left 8"}
        << "Ebene 9 liefert 1102,5" << 13 << "Schritt 2: K = 1102,5" << 2 << QStringList{"Ebene 9 liefert 1102,5", "Schritt 2: K = 1102,5"} << back;
    QTest::newRow("Kapital: the base case's value is the loop's start") << "Button2" << kapital << "Rekursiv" << "Schritt" << QStringList{"Right 11"}
        << "Ebene 11 liefert 1000" << 11 << start << 0 << QStringList{"Ebene 11 liefert 1000", start} << back;
    QTest::newRow("Kapital: the way down has no partner") << "Button2" << kapital << "Rekursiv" << "Schritt" << QStringList{"Right 3"}
        << "Ebene 4: KapitalRek(7; 1000; 5)" << 3 << start << 0 << QStringList{} << back + none;
    QTest::newRow("Kapital: End, Home, the loop stays") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"End", "Home"}
        << first << 0 << year10 << 10 << QStringList{} << back + none;
    QTest::newRow("Kapital: Weiter") << "Button2" << kapital << "Rekursiv" << "Weiter: Schritt vor" << QStringList{"Weiter 12"}
        << "Ebene 10 liefert 1050" << 12 << "Schritt 1: K = 1050" << 1 << QStringList{"Ebene 10 liefert 1050", "Schritt 1: K = 1050"} << back;
    QTest::newRow("Kapital: End in the list, Zurück") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"End", "Zurück"}
        << level2 << 20 << "Schritt 9: K = 1551,32821597852" << 9 << QStringList{level2, "Schritt 9: K = 1551,32821597852"} << back;
    QTest::newRow("Kapital: the loop takes the recursion") << "Button2" << kapital << "Iterativ" << "list" << QStringList{"Right 2"}
        << "Schritt 2: K = 1102,5" << 2 << "Ebene 9 liefert 1102,5" << 13 << QStringList{"Ebene 9 liefert 1102,5", "Schritt 2: K = 1102,5"} << back;
    QTest::newRow("Kapital: the loop's End") << "Button2" << kapital << "Iterativ" << "Schritt" << QStringList{"End"}
        << year10 << 10 << last << 21 << QStringList{last, year10} << back;
    QTest::newRow("Kapital: Gleichlauf off, End") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"Gleichlauf", "End"}
        << last << 21 << start << 0 << QStringList{} << back;
    QTest::newRow("Kapital: Gleichlauf off after a matched step") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"End", "Gleichlauf", "Left"}
        << level2 << 20 << year10 << 10 << QStringList{} << back;
    QTest::newRow("Kapital: Gleichlauf off, the loop alone") << "Button2" << kapital << "Iterativ" << "list" << QStringList{"Gleichlauf", "End"}
        << year10 << 10 << first << 0 << QStringList{} << back;
    QTest::newRow("Kapital: Gleichlauf off and on again") << "Button2" << kapital << "Rekursiv" << "list" << QStringList{"Gleichlauf", "Gleichlauf", "End"}
        << last << 21 << year10 << 10 << QStringList{last, year10} << back;
    QTest::newRow("ggT 12/18: the way down") << "Button3" << QStringList{"12", "18", ""} << "Rekursiv" << "list" << QStringList{"Right 2"}
        << "Ebene 3: GgtRek(12; 6)" << 2 << "Schritt 1: a = 6; b = 12" << 1 << QStringList{"Ebene 3: GgtRek(12; 6)", "Schritt 1: a = 6; b = 12"} << down;
    QTest::newRow("ggT 12/18: the way back has no partner") << "Button3" << QStringList{"12", "18", ""} << "Rekursiv" << "list" << QStringList{"End"}
        << "Ebene 1 liefert 6" << 7 << "GgtIter(12; 18)" << 0 << QStringList{} << down + none;
    QTest::newRow("ggT -4/6: before the twins part") << "Button3" << QStringList{"-4", "6", ""} << "Rekursiv" << "list" << QStringList{"Right"}
        << "Ebene 2: GgtRek(6; -4)" << 1 << "GgtIter(-4; 6)" << 0 << QStringList{"Ebene 2: GgtRek(6; -4)", "GgtIter(-4; 6)"} << parted;
    QTest::newRow("ggT -4/6: where they part") << "Button3" << QStringList{"-4", "6", ""} << "Rekursiv" << "list" << QStringList{"Right 2"}
        << "Ebene 3: GgtRek(-4; 2)" << 2 << "GgtIter(-4; 6)" << 0 << QStringList{} << parted + none;
    // clang-format on
}

void CourseFormTest::stepping() {
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(QString, column);
    QFETCH(QString, focus);
    QFETCH(QStringList, presses);
    QFETCH(QString, line);
    QFETCH(int, event);
    QFETCH(QString, otherLine);
    QFETCH(int, otherEvent);
    QFETCH(QStringList, marked);
    QFETCH(QString, pace);

    TCourseForm* course = OpenAndCompare(Form1->findChild<platform::TButton*>(button), inputs[0],
                                         inputs[1], Answer::Yes, inputs[2]);
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    QVERIFY(course->PaceCheck->isVisible());
    QVERIFY(course->PaceCheck->isChecked());
    const QWidget* panel = Panel(*course, column);
    const QWidget* other = Panel(*course, column == "Rekursiv" ? "Iterativ" : "Rekursiv");
    QWidget* start = focus == "list" ? ListOf(*panel) : Named(*panel, focus);
    QVERIFY(start != nullptr);
    start->setFocus();
    QTRY_VERIFY(start->hasFocus());

    for (const QString& press : presses)
        Press(*course, *panel, press);
    QCOMPARE(Highlighted(*ListOf(*panel)), QStringList{Styled(line)});
    // The slider counts the steps from 1.
    QCOMPARE(Named<QSlider>(*panel, "Schritt")->value(), event + 1);
    QCOMPARE(Highlighted(*ListOf(*other)), QStringList{Styled(otherLine)});
    QCOMPARE(Named<QSlider>(*other, "Schritt")->value(), otherEvent + 1);
    QCOMPARE(Bold(*course->RecursiveList) + Bold(*course->IterativeList), Styled(marked));
    QCOMPARE(course->PaceLine->Caption(), Styled(pace));
    QVERIFY(course->PaceLine->isVisible());
    QVERIFY(panel->isAncestorOf(QApplication::focusWidget()));
}

// Ctrl+Plus, Ctrl+Minus, Ctrl+0 and Ctrl+wheel zoom the window's text and pictures together,
// 50 to 400 %, kept in the settings.
void CourseFormTest::zoom() {
    platform::Zoom::SetPercent(100);
    const auto reset = qScopeGuard([] { platform::Zoom::SetPercent(100); });
    Compute(Form1->Button2, "1000", "5", Answer::Yes, "10");
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    course->FitCheck->setChecked(false);
    const qreal base = QApplication::font().pointSizeF();
    const QWidget* stack = Named(*course->RecursivePanel, "Stapel Rekursiv");
    const int stackWidth = stack->sizeHint().width();
    const auto zoomed = [&](int percent) {
        return platform::Zoom::Percent() == percent &&
               qFuzzyCompare(course->RecursiveList->font().pointSizeF(), base * percent / 100) &&
               qFuzzyCompare(stack->font().pointSizeF(), base * percent / 100);
    };
    QTest::keyClick(course->RecursiveList, Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(zoomed(110));
    QVERIFY(stack->sizeHint().width() > stackWidth);
    QCOMPARE(platform::ProgramSettings().value("Ansicht/Zoom").toInt(), 110);
    QTest::keyClick(course->RecursiveList, Qt::Key_0, Qt::ControlModifier);
    QVERIFY(zoomed(100));
    for (int press = 0; press < 8; ++press)
        QTest::keyClick(course->RecursiveList, Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(zoomed(50));
    QWidget* viewport = course->RecursiveList->viewport();
    QWheelEvent wheel(QPointF(5, 5), viewport->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    QVERIFY(zoomed(67));
    platform::Zoom::SetPercent(1000);
    QVERIFY(zoomed(400));
}

// With Gleichlauf the other column goes to the partner of the current event as soon as it
// appears, and whenever Gleichlauf is ticked again: Kapital 1000/5/10, "Ebene 10 liefert 1050".
void CourseFormTest::followsAtOnce() {
    Compute(Form1->Button2, "1000", "5", Answer::Yes, "10");
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    QCOMPARE(QApplication::focusWidget(), course->RecursiveList);
    Press(*course, *course->RecursivePanel, "Right 12");
    QCOMPARE(Highlighted(*course->RecursiveList), QStringList{"Ebene 10 liefert 1050"});
    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QCOMPARE(Highlighted(*course->IterativeList), QStringList{"Schritt 1: K = 1050"});
    QCOMPARE(Bold(*course->IterativeList), QStringList{"Schritt 1: K = 1050"});
    course->PaceCheck->click();
    Press(*course, *course->RecursivePanel, "End");
    QCOMPARE(Highlighted(*course->IterativeList), QStringList{"Schritt 1: K = 1050"});
    course->PaceCheck->click();
    QCOMPARE(Highlighted(*course->IterativeList),
             QStringList{Styled("Schritt 10: K = 1628,89462677744")});
}

// The window opens at the first event of its course, its list focused on the first line, and
// "Vergleichen" shows the other course, with Gleichlauf at the partner of that first event where
// it has one, else at its own first; a new result while the window is open, stepped, starts
// again at the first.
void CourseFormTest::opensAtFirstEvent_data() {
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("otherShown");
    QTest::addColumn<int>("otherEvent");

    // The way down has no partner in the loop; the loop's start holds the base case's value.
    QTest::newRow("Kapital from the recursion") << Answer::Yes << "Rekursiv"
                                                << "Ebene 1: KapitalRek(10; 1000; 5)"
                                                << "KapitalIter(10; 1000; 5)" << 0;
    QTest::newRow("Kapital from the loop") << Answer::No << "Iterativ"
                                           << "KapitalIter(10; 1000; 5)"
                                           << "Ebene 11 liefert 1000" << 11;
}

void CourseFormTest::opensAtFirstEvent() {
    QFETCH(Answer, answer);
    QFETCH(QString, column);
    QFETCH(QString, first);
    QFETCH(QString, otherShown);
    QFETCH(int, otherEvent);

    Compute(Form1->Button2, "1000", "5", answer, "10");
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    const QWidget* panel = Panel(*course, column);
    const QWidget* other = Panel(*course, column == "Rekursiv" ? "Iterativ" : "Rekursiv");
    const auto atFirst = [](const QWidget& shown, const QString& line) {
        return Named<QSlider>(shown, "Schritt")->value() == 1 &&
               Highlighted(*ListOf(shown)) == QStringList{Styled(line)} &&
               !Named(shown, "Zurück: Schritt zurück")->isEnabled() &&
               Named(shown, "Weiter: Schritt vor")->isEnabled();
    };
    QVERIFY(atFirst(*panel, first));
    QCOMPARE(QApplication::focusWidget(), ListOf(*panel));
    QCOMPARE(ListOf(*panel)->currentItem()->text(), Styled(first));
    QVERIFY(other->isHidden());

    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QVERIFY(atFirst(*panel, first));
    QCOMPARE(Named<QSlider>(*other, "Schritt")->value(), otherEvent + 1);
    QCOMPARE(Highlighted(*ListOf(*other)), QStringList{Styled(otherShown)});

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QVERIFY(!atFirst(*panel, first));
    Compute(Form1->Button2, "1000", "5", answer, "10");
    QVERIFY(atFirst(*panel, first));
    QVERIFY(other->isHidden());
}

// What a screen reader finds in each column after "Vergleichen": one control of each name.
void CourseFormTest::accessibleNames_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");

    for (const QString column : {"Rekursiv", "Iterativ"})
        for (const QString& name :
             {"Stapel " + column, "Programm " + column, QString("Schritt"),
              QString("Zurück: Schritt zurück"), QString("Weiter: Schritt vor")})
            QTest::newRow(qPrintable(column + ": " + name)) << column << name;
}

void CourseFormTest::accessibleNames() {
    QFETCH(QString, column);
    QFETCH(QString, name);

    TCourseForm* course = OpenAndCompare(Form1->Button2, "1000", "5", Answer::Yes, "10");
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    const QWidget* control = Named(*Panel(*course, column), name);
    QVERIFY(control != nullptr);
    QVERIFY(control->isVisible());
}

// The pictures and the slider tell in words what they show, and tell it anew at each step, the
// other column's with Gleichlauf too: Kapital 1000/5/10, End in the recursion.
void CourseFormTest::picturesDescribeTheStep_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before"); // the description begins so
    QTest::addColumn<QString>("after");

    // clang-format off
    QTest::newRow("the recursion's stack") << "Rekursiv" << "Stapel Rekursiv"
        << "Schritt 1 von 22: Ebene 1: KapitalRek(10; 1000; 5); 1\u00a0Ebene auf dem Stapel. Oben: KapitalRek  n = 10"
        << "Schritt 22 von 22: Ebene 1 liefert 1628,89462677744 als Ergebnis; 1\u00a0Ebene auf dem Stapel. Oben: KapitalRek  n = 10";
    QTest::newRow("the recursion's program") << "Rekursiv" << "Programm Rekursiv"
        << "Zeile 3: K := KapitalRek(n − 1, K0, p)" << "Zeile 4: liefere K · p / 100 + K";
    QTest::newRow("the recursion's slider") << "Rekursiv" << "Schritt"
        << "Schritt 1 von 22: Ebene 1: KapitalRek(10; 1000; 5)" << "Schritt 22 von 22: Ebene 1 liefert 1628,89462677744";
    QTest::newRow("the loop's stack") << "Iterativ" << "Stapel Iterativ"
        << "Schritt 1 von 11: Aufruf KapitalIter(10; 1000; 5). Oben: KapitalIter  Jahr = 0  K = 1000"
        << "Schritt 11 von 11: Durchlauf 10: K = 1628,89462677744. Oben: KapitalIter  Jahr = 10  K = 1628,89462677744";
    QTest::newRow("the loop's program") << "Iterativ" << "Programm Iterativ"
        << "Zeile 2: K := K0" << "Zeile 4: K := K · p / 100 + K";
    QTest::newRow("the loop's slider") << "Iterativ" << "Schritt"
        << "Schritt 1 von 11: Aufruf KapitalIter(10; 1000; 5)" << "Schritt 11 von 11: Durchlauf 10: K = 1628,89462677744";
    // clang-format on
}

void CourseFormTest::picturesDescribeTheStep() {
    QFETCH(QString, column);
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, after);

    TCourseForm* course = OpenAndCompare(Form1->Button2, "1000", "5", Answer::Yes, "10");
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    const QWidget* panel = Panel(*course, column);
    const QString first = Description(*panel, name);
    QVERIFY2(first.startsWith(Styled(before)), qPrintable(first));
    course->RecursiveList->setFocus();
    QTRY_VERIFY(course->RecursiveList->hasFocus());
    QTest::keyClick(course->RecursiveList, Qt::Key_End);
    const QString last = Description(*panel, name);
    QVERIFY2(last.startsWith(Styled(after)), qPrintable(last));
}

// "Bild kopieren" puts the pictures of both columns on the clipboard, one below the other.
void CourseFormTest::copyPicture() {
    TCourseForm* course = OpenAndCompare(Form1->Button2, "1000", "5", Answer::Yes, "10");
    QVERIFY(course != nullptr);
    const auto close = qScopeGuard([course] { course->close(); });
    QGuiApplication::clipboard()->clear();
    course->CopyPictureButton->click();
    const QImage image = QGuiApplication::clipboard()->image();
    QVERIFY(!image.isNull());
    int height = 0;
    for (const QString column : {"Rekursiv", "Iterativ"})
        for (const QString picture : {"Stapel ", "Programm "})
            height += Named(*Panel(*course, column), picture + column)->height();
    QVERIFY2(image.height() >= height * image.devicePixelRatio(),
             qPrintable(QString("%1 pixels for pictures of %2").arg(image.height()).arg(height)));
    QVERIFY(course->CopyConfirmation->isVisible());
}

// "Neue Aufgabe" by keyboard: fresh inputs in the exercise's fields, computed as its button does,
// the question answered; the course of the way chosen at its first event, "Vorhersagen" on and
// the focus in its list.
void CourseFormTest::newTask_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs"); // A, B, C of the computation before
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("column");
    QTest::newRow("Kapital Ja") << "Button2" << QStringList{"1000", "5", "10"} << Answer::Yes
                                << "Rekursiv";
    QTest::newRow("ggT Nein") << "Button3" << QStringList{"12", "18", ""} << Answer::No
                              << "Iterativ";
    QTest::newRow("Palindrom Ja") << "Button4" << QStringList{"abc", "", ""} << Answer::Yes
                                  << "Rekursiv";
    QTest::newRow("Hofstadter Q") << "Button1" << QStringList{"10", "", ""} << Answer::Yes
                                  << "Rekursiv";
}

void CourseFormTest::newTask() {
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(Answer, answer);
    QFETCH(QString, column);
    const funktionen::Exercise& exercise = funktionen::ExerciseOf(button.toStdString());
    Compute(Form1->findChild<platform::TButton*>(button), inputs[0], inputs[1], Answer::Yes,
            inputs[2]);
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    QWidget* panel = Panel(*course, column);
    auto* prediction = panel->findChild<PredictionPanel*>();
    const auto close = qScopeGuard([course, prediction] {
        prediction->SetOn(false);
        course->close();
    });
    course->NewTaskButton->setFocus();
    ScriptedUser user(answer);
    QTest::keyClick(course->NewTaskButton, Qt::Key_Space);

    QCOMPARE(user.BoxLines(),
             exercise.HasTwins() ? QStringList{"Nachfrage: Rekursiv berechnen?"} : QStringList{});
    funktionen::Inputs read;
    std::size_t integers = 0;
    std::size_t reals = 0;
    for (const funktionen::FieldRead& field : exercise.reads) {
        const std::string text = (field.field == 'A'   ? Form1->Edit1
                                  : field.field == 'B' ? Form1->Edit2
                                                       : Form1->Edit3)
                                     ->Text();
        switch (field.reading) {
        case funktionen::Reading::AsInteger:
            read.integers[integers++] = platform::StrToInt(text);
            break;
        case funktionen::Reading::AsReal:
            read.reals[reals++] = platform::StrToFloat(text, platform::DecimalSeparator());
            break;
        case funktionen::Reading::AsText:
            read.text = platform::Text(text);
            break;
        }
    }
    const funktionen::Way way =
        column == "Rekursiv" ? funktionen::Way::Recursive : funktionen::Way::Iterative;
    QCOMPARE(Form1->Edit4->Text(),
             funktionen::ResultText(exercise.Of(way).compute(read), platform::DecimalSeparator()));
    QVERIFY(!panel->isHidden());
    QVERIFY(Panel(*course, column == "Rekursiv" ? "Iterativ" : "Rekursiv")->isHidden());
    QCOMPARE(Named<QSlider>(*panel, "Schritt")->value(), 1);
    QVERIFY(prediction->IsOn());
    // The window is active again once the question's box has gone.
    QVERIFY(QTest::qWaitForWindowActive(course));
    QCOMPARE(QApplication::focusWidget(), ListOf(*panel));
}

// Both columns shown, with their results: no control of the window's description, nor of either
// column's prediction panel, stands over another or beyond its form.
void CourseFormTest::controlsApartAndInside() {
    Compute(Form1->Button4, "abc");
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QVERIFY(!course->IterativePanel->isHidden());
    course->layout()->activate();
    VERIFY_CONTROLS_APART(*course, "windows/CourseForm.ui");
    const QList<PredictionPanel*> panels = course->findChildren<PredictionPanel*>();
    QCOMPARE(panels.size(), 2);
    for (const PredictionPanel* panel : panels)
        VERIFY_CONTROLS_APART(*panel, "windows/PredictionPanel.ui");
    course->close();
}

// Each exercise's course answered through the keyboard, every question with the answer the
// course writes: right at the first try each, the event shown after it, and at the end a summary
// of no mistakes.
void CourseFormTest::everyQuestionAnsweredAsShown_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("inputs"); // A, B, C
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("column");
    QTest::newRow("Kapital Ja") << "Button2" << QStringList{"1000", "5", "10"} << Answer::Yes
                                << "Rekursiv";
    QTest::newRow("Kapital Nein") << "Button2" << QStringList{"1000", "5", "10"} << Answer::No
                                  << "Iterativ";
    QTest::newRow("ggT Ja") << "Button3" << QStringList{"-4", "6", ""} << Answer::Yes << "Rekursiv";
    QTest::newRow("ggT Nein") << "Button3" << QStringList{"12", "18", ""} << Answer::No
                              << "Iterativ";
    QTest::newRow("Palindrom Ja") << "Button4" << QStringList{"abc", "", ""} << Answer::Yes
                                  << "Rekursiv";
    QTest::newRow("Palindrom Nein")
        << "Button4" << QStringList{"abc", "", ""} << Answer::No << "Iterativ";
    QTest::newRow("Hofstadter Q") << "Button1" << QStringList{"7", "", ""} << Answer::Yes
                                  << "Rekursiv";
    QTest::newRow("Kapital deep") << "Button2" << QStringList{"1000", "5", "100000"} << Answer::Yes
                                  << "Rekursiv";
}

void CourseFormTest::everyQuestionAnsweredAsShown() {
    QFETCH(QString, button);
    QFETCH(QStringList, inputs);
    QFETCH(Answer, answer);
    QFETCH(QString, column);
    Compute(Form1->findChild<platform::TButton*>(button), inputs[0], inputs[1], answer, inputs[2]);
    TCourseForm* course = OpenCourse();
    QVERIFY(course != nullptr);
    QWidget* panel = Panel(*course, column);
    auto* prediction = panel->findChild<PredictionPanel*>();
    const auto close = qScopeGuard([course, prediction] {
        prediction->SetOn(false);
        course->close();
    });
    prediction->PredictCheck->setFocus();
    QTest::keyClick(prediction->PredictCheck, Qt::Key_Space);
    QVERIFY(prediction->IsOn());
    ListOf(*panel)->setFocus();
    const auto* stepping = panel->findChild<CourseColumn*>();
    const std::vector<funktionen::CourseEvent>& events = stepping->Steps().events;
    std::int64_t asked = 0;
    for (std::size_t event = 1; event < events.size(); ++event) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        if (events[event].question) {
            QCOMPARE(stepping->Event(), event - 1);
            QCOMPARE(QApplication::focusWidget(), prediction->Answer);
            QCOMPARE(prediction->Answer->accessibleName(),
                     QString::fromStdString(events[event].question->text));
            // Typed character by character, as a keyboard layout delivers „, “ and −.
            for (const QChar typed : QString::fromStdString(events[event].question->shown)) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
                QApplication::sendEvent(prediction->Answer, &press);
            }
            QTest::keyClick(prediction->Answer, Qt::Key_Return);
            ++asked;
        }
        QVERIFY2(stepping->Event() == event, qPrintable(prediction->FeedbackLine->Caption()));
    }
    QVERIFY(asked > 0);
    QCOMPARE(prediction->TallyLine->Caption(),
             QString::fromStdString(funktionen::TallyLine(asked, asked)));
    QCOMPARE(prediction->SummaryLine->Caption(), QString("Fehler nach Art: keine"));
}

int main(int argc, char** argv) {
    return RunWithApplication<CourseFormTest>(argc, argv);
}

#include "test_courseform.moc"
