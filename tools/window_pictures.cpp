// Pictures of the windows beside the main one for the README, as a user gets them: after
// "Kapital" with A 1000, B 5, C 10000 computed recursively, its "Ablauf" window after
// "Vergleichen" three steps on (without "Vorhersagen", which would stop at each question, and
// without "Einpassen"), and the "Wachstum" window once its series are measured. Each window is
// grabbed as Qt paints it, without a frame. Used by scripts/screenshot.sh.
// Usage: window_pictures <Ablauf.png> <Wachstum.png>

#include "GUI.h"
#include "platform/qt/TApplication.h"
#include "windows/CourseForm.h"
#include "windows/GrowthForm.h"

#include "InstantAnswer.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

template <class Form> Form* Shown() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Form*>(window); form != nullptr && form->isVisible())
            return form;
    return nullptr;
}

bool Saved(QWidget* window, const char* path) {
    if (window == nullptr || !window->grab().save(QString::fromLocal8Bit(path))) {
        std::fprintf(stderr, "window_pictures: cannot take %s\n", path);
        return false;
    }
    return true;
}

bool TakePictures(char** paths) {
    Form1->Edit1->SetText("1000");
    Form1->Edit2->SetText("5");
    Form1->Edit3->SetText("10000");
    Form1->Button2->click();
    if (!QTest::qWaitFor([] { return !Form1->Edit4->Text().empty(); }, 30000))
        return false;
    Form1->Button5->click();
    auto* course = Shown<TCourseForm>();
    if (course == nullptr)
        return false;
    for (auto* predict : course->findChildren<QCheckBox*>("PredictCheck"))
        predict->setChecked(false);
    course->CompareButton->click();
    // The pictures at their own size, not fitted into the column's room.
    course->FitCheck->setChecked(false);
    course->resize(1200, 680);
    // Three steps on in the recursion's column, as "Weiter ▶" takes them.
    QPushButton* next = nullptr;
    for (auto* button : course->findChildren<QPushButton*>())
        if (next == nullptr && button->text() == QString::fromUtf8("Weiter ▶"))
            next = button;
    if (next == nullptr)
        return false;
    for (int step = 0; step < 3; ++step)
        next->click();
    QTest::qWait(200);
    if (!Saved(course, paths[0]))
        return false;
    course->GrowthButton->click();
    auto* growth = Shown<TGrowthForm>();
    if (growth == nullptr || !QTest::qWaitFor([growth] { return !growth->Measuring(); }, 120000))
        return false;
    QTest::qWait(200);
    return Saved(growth, paths[1]);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "Usage: window_pictures <Ablauf.png> <Wachstum.png>\n");
        return 2;
    }
    platform::TApplication application(argv);
    platform::Application->Initialize();
    platform::Application->CreateForm(Form1);
    InstantAnswer answer;
    QApplication::instance()->installEventFilter(&answer);
    int status = 1;
    QTimer::singleShot(0, [argv, &status] {
        status = TakePictures(argv + 1) ? 0 : 1;
        QApplication::closeAllWindows();
        QApplication::quit();
    });
    platform::Application->Run();
    return status;
}
