#include "CourseForm.h"
#include "GUI.h"
#include "platform/qt/CentreOver.h"

#include "AnnouncementSpy.h"
#include "CourseWindow.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

// Fills A and B, clicks the button and answers the question.
void Compute(platform::TButton* button, const QString& a, const QString& b = {},
             Answer answer = Answer::Yes) {
    Form1->Edit1->SetText(a.toStdString());
    Form1->Edit2->SetText(b.toStdString());
    ScriptedUser user(answer);
    button->click();
}

QString Shown(const QRect& rect) {
    return QString("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Whether the course window lies whole within the screen's available area, its frame
// included, clear of the main window.
bool WholeBeside(const TCourseForm& course, QString& seen) {
    const QRect area = course.screen()->availableGeometry();
    const QRect frame = course.frameGeometry();
    const QRect owner = Form1->frameGeometry();
    seen = "course " + Shown(frame) + ", main window " + Shown(owner) + ", area " + Shown(area);
    return area.contains(frame) && !frame.intersects(owner);
}

// Opens the course of a computation and compares it with the other way's.
TCourseForm* OpenAndCompare(platform::TButton* button, const QString& a, const QString& b = {},
                            Answer answer = Answer::Yes) {
    Compute(button, a, b, answer);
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
    void placeBeside_data();
    void placeBeside();
    void resultsReachable_data();
    void resultsReachable();
    void copyConfirmed();
    void hiddenColumnExposesNothing_data();
    void hiddenColumnExposesNothing();
    void heard_data();
    void heard();
};

void CourseFormTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void CourseFormTest::init() {
    ResetForm(*Form1);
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
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0;
    QTest::newRow("1920x1080 at twice the scale") << QSize(960, 540) << 2.0;
    QTest::newRow("1600x1200 at twice the scale") << QSize(800, 600) << 2.0;
}

// Palindrom of 24 "W", "Ablauf", "Vergleichen": the results are the widest the window shows.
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
    QTRY_VERIFY2_WITH_TIMEOUT(WholeBeside(*course, seen), qPrintable(seen), 30000);

    {
        ScriptedUser user(Answer::Yes);
        course->CompareButton->click();
    }
    QVERIFY(!course->IterativePanel->isHidden());
    course->layout()->activate();
    QTRY_VERIFY2_WITH_TIMEOUT(WholeBeside(*course, seen), qPrintable(seen), 30000);
    QCOMPARE(Form1->frameGeometry(), owner);
    course->close();
}

void CourseFormTest::placeBeside_data() {
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("keep");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("placed");

    // A window of 642x465 with its frame that can be narrowed to 480, beside the main window
    // where each screen puts it.
    const QRect design(776, 226, 295, 233);
    const QRect fields(809, 274, 210, 134);
    const QPoint left(-47, 0); // the main window 729 wide on 1024, moved left by the overhang
    // clang-format off
    QTest::newRow("1920x1080: right") << design << fields << QRect(0, 0, 1920, 1080) << QRect(1071, 226, 642, 465);
    QTest::newRow("just room on the right") << design << fields << QRect(0, 0, 1713, 1080) << QRect(1071, 226, 642, 465);
    QTest::newRow("1280x1024: left, the right too narrow") << design << fields << QRect(0, 0, 1280, 1024) << QRect(134, 226, 642, 465);
    QTest::newRow("1024x768: left") << design.translated(left) << fields.translated(left) << QRect(0, 0, 1024, 768) << QRect(87, 226, 642, 465);
    QTest::newRow("800x600: left, narrowed and up") << QRect(505, 226, 295, 233) << QRect(538, 274, 210, 134) << QRect(0, 0, 800, 600) << QRect(0, 135, 505, 465);
    QTest::newRow("960x540: left and up") << QRect(665, 226, 295, 233) << QRect(698, 274, 210, 134) << QRect(0, 0, 960, 540) << QRect(23, 75, 642, 465);
    QTest::newRow("a second screen's area: left within it") << design.translated(1920, 0) << fields.translated(1920, 0) << QRect(1920, 0, 1280, 1024) << QRect(2054, 226, 642, 465);
    QTest::newRow("no room beside it: beside its fields") << QRect(460, 226, 295, 233) << QRect(540, 274, 210, 134) << QRect(0, 0, 755, 600) << QRect(0, 135, 540, 465);
    QTest::newRow("no room beside the fields: over it, within the area") << QRect(345, 226, 295, 233) << QRect(378, 274, 210, 134) << QRect(0, 0, 640, 480) << QRect(0, 15, 640, 465);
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

int main(int argc, char** argv) {
    return RunWithApplication<CourseFormTest>(argc, argv);
}

#include "test_courseform.moc"
