#include "GUI.h"
#include "platform/qt/TApplication.h"
#include "windows/CourseForm.h"
#include "windows/GrowthForm.h"

#include "CourseWindow.h"
#include "FormState.h"
#include "RunWithApplication.h"
#include "ScriptedUser.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitized = true;
#elif defined(__has_feature)
constexpr bool AddressSanitized = __has_feature(address_sanitizer);
#else
constexpr bool AddressSanitized = false;
#endif

// The address space capped, for the scope, at what the process has now and `headroom` more.
class AddressSpaceCap {
public:
    explicit AddressSpaceCap(rlim_t headroom) {
        getrlimit(RLIMIT_AS, &before_);
        rlimit cap = before_;
        cap.rlim_cur = VirtualSize() + headroom;
        capped_ = VirtualSize() > 0 && setrlimit(RLIMIT_AS, &cap) == 0;
        // An emulator such as qemu-user accepts the cap but keeps it from the process.
        void* beyond = mmap(nullptr, 2 * headroom, PROT_NONE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        enforced_ = beyond == MAP_FAILED;
        if (!enforced_)
            munmap(beyond, 2 * headroom);
    }
    ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &before_); }
    AddressSpaceCap(const AddressSpaceCap&) = delete;
    AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
    bool Capped() const { return capped_; }
    bool Enforced() const { return enforced_; }

private:
    static rlim_t VirtualSize() {
        QFile statm("/proc/self/statm");
        if (!statm.open(QIODevice::ReadOnly))
            return 0;
        const auto pages = statm.readAll().split(' ').first().toULongLong();
        return static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    }

    rlimit before_{};
    bool capped_ = false;
    bool enforced_ = false;
};

QString Result() {
    return QString::fromStdString(Form1->Edit4->Text());
}

} // namespace

// Memory running out, in a process of its own: the computation thread, created at the first
// computation, lives on, so only the first computation of a process needs room for its stack.
class MemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void outOfMemory_data();
    void outOfMemory();
    void closedWhileActiveKeepsNoConnection();
};

void MemoryTest::initTestCase() {
    QVERIFY(CreateAndShowForm(Form1));
}

void MemoryTest::outOfMemory_data() {
    QTest::addColumn<bool>("threadBefore");
    QTest::addColumn<QString>("a");
    QTest::addColumn<int>("headroomMiB");
    // The first computation's thread reserves a 1 GiB stack. This row must come first.
    QTest::newRow("no room for the thread") << false << "10" << 512;
    // A stack kept from a computation before: the thread needs no room, the table of 10^8
    // terms (381 MiB) does.
    QTest::newRow("no room for the table") << true << "100000000" << 256;
}

// Either way the error box says so and the window is as before: no progress window stays.
void MemoryTest::outOfMemory() {
    if (AddressSanitized)
        QSKIP("AddressSanitizer reserves its memory up front, beyond any cap");
    QFETCH(bool, threadBefore);
    QFETCH(QString, a);
    QFETCH(int, headroomMiB);
    ResetForm(*Form1);
    if (threadBefore) {
        Form1->Edit1->SetText("10");
        Form1->Button1->click();
        QCOMPARE(Result(), QString("6"));
        Form1->Edit4->SetText(Untouched.toStdString());
    }
    Form1->Edit1->SetText(a.toStdString());
    ScriptedUser user(Answer::Yes);
    {
        const AddressSpaceCap cap(static_cast<rlim_t>(headroomMiB) << 20);
        QVERIFY(cap.Capped());
        if (!cap.Enforced())
            QSKIP("the address space cap is not enforced here (an emulator)");
        Form1->Button1->click();
    }
    QCOMPARE(user.BoxLines(), QStringList{ErrorBox("Out of memory.")});
    QVERIFY(!user.ProgressShown());
    QCOMPARE(Result(), Untouched);
    QVERIFY(Form1->isEnabled());

    Form1->Edit1->SetText("10");
    Form1->Button1->click();
    QCOMPARE(Result(), QString("6"));
}

// Qt connects the window it activates to the application and undoes that as it activates
// another; a kept window closed while active must not hold the connection when it is shown
// again, or each showing adds one: the question's box, "Ablauf" and "Wachstum" in a user's
// cycles of Kapital, Ja, Ablauf, Vergleichen, Wachstum and closing both.
void MemoryTest::closedWhileActiveKeepsNoConnection() {
    constexpr int Cycles = 20;
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        ResetForm(*Form1);
        Form1->Edit1->SetText("1000");
        Form1->Edit2->SetText("5");
        Form1->Edit3->SetText("100");
        {
            ScriptedUser user(Answer::Yes);
            Form1->Button2->click();
        }
        TCourseForm* course = OpenCourse();
        QVERIFY(course != nullptr);
        {
            ScriptedUser user(Answer::Yes);
            course->CompareButton->click();
        }
        {
            ScriptedUser user(Answer::Yes);
            course->GrowthButton->click();
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TGrowthForm*>(window) != nullptr)
                window->close();
        course->close();
    }
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        if (handle == nullptr || handle == QGuiApplication::focusWindow())
            continue;
        // Disconnecting what is not connected does nothing and says so.
        QVERIFY2(!QObject::disconnect(handle, SIGNAL(focusObjectChanged(QObject*)), qApp,
                                      SLOT(_q_updateFocusObject(QObject*))),
                 qPrintable(window->objectName()));
    }
}

int main(int argc, char** argv) {
    return RunWithApplication<MemoryTest>(argc, argv);
}

#include "test_memory.moc"
