// Measures a click until its result is shown, in the program's own window and in a minimal Qt
// window that does the same: the same fields, the question "Rekursiv berechnen?" where the
// program asks it, answered at once with its default (Yes) in both, the routine called directly
// on the window's thread, the result and a line with its duration set and painted. The two take
// turns, 20 runs each; printed are the ratios real / minimal (min, median, max) per button. Run
// it under X, e.g. `scripts/with-xvfb.sh build/release/tools/click_to_result` (README, Speed).

#include "GUI.h"
#include "funktionen.h"
#include "platform/qt/TApplication.h"

#include "InstantAnswer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 20;

struct Case {
    const char* button; // the program's
    QString a, b, c;
    std::function<QString(const QString&, const QString&, const QString&)> routine;
    bool asks;
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"Button1", "100000", "", "",
         [](const QString& a, const QString&, const QString&) {
             return QString::number(funktionen::HofstadterQ(a.toInt()));
         },
         false},
        {"Button2", "1000", "5", "10000",
         [](const QString& a, const QString& b, const QString& c) {
             return QString::number(funktionen::KapitalRek(c.toInt(), a.toDouble(), b.toDouble()),
                                    'g', 15);
         },
         true},
        {"Button3", "1836311903", "1134903170", "",
         [](const QString& a, const QString& b, const QString&) {
             return QString::number(funktionen::GgtRek(a.toInt(), b.toInt()));
         },
         true},
        {"Button4", QString(1000, QChar(0xE4)), "", "",
         [](const QString& a, const QString&, const QString&) {
             const platform::Text s(a.toStdString());
             return QString::fromStdString(
                 std::string(funktionen::PalindromRek(s, platform::Text()).utf8()));
         },
         true},
    };
    return cases;
}

// The least a Qt window does for the same click: the result, and under it how long the routine
// took, as the program's line under the result says.
class MinimalWindow : public QWidget {
public:
    MinimalWindow() {
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit* field : {&a_, &b_, &c_, &result_})
            layout->addWidget(field);
        // Of a fixed size, as the program's is placed: its text does not move the others.
        cost_.setFixedSize(260, 16);
        layout->addWidget(&cost_);
        layout->addWidget(&button_);
        connect(&button_, &QPushButton::clicked, this, [this] {
            if (case_->asks)
                QMessageBox::question(this, "Nachfrage", "Rekursiv berechnen?");
            QElapsedTimer timer;
            timer.start();
            result_.setText(case_->routine(a_.text(), b_.text(), c_.text()));
            cost_.setText(QString::number(static_cast<double>(timer.nsecsElapsed()) / 1e6) + " ms");
        });
    }
    void Prepare(const Case& next) {
        case_ = &next;
        a_.setText(next.a);
        b_.setText(next.b);
        c_.setText(next.c);
        result_.clear();
    }
    QPushButton& Button() { return button_; }
    QLineEdit& Result() { return result_; }

private:
    const Case* case_ = nullptr;
    QLineEdit a_, b_, c_, result_;
    QLabel cost_;
    QPushButton button_{"Los"};
};

// From the click until the result field has painted its new text.
double ClickMilliseconds(QWidget& button, QWidget& result) {
    QElapsedTimer timer;
    timer.start();
    QTest::mouseClick(&button, Qt::LeftButton);
    result.repaint();
    QApplication::processEvents();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Real(const Case& next) {
    Form1->Edit1->SetText(next.a.toStdString());
    Form1->Edit2->SetText(next.b.toStdString());
    Form1->Edit3->SetText(next.c.toStdString());
    Form1->Edit4->SetText("");
    auto* button = Form1->findChild<QWidget*>(next.button);
    return ClickMilliseconds(*button, *Form1->Edit4);
}

double Minimal(MinimalWindow& window, const Case& next) {
    window.Prepare(next);
    return ClickMilliseconds(window.Button(), window.Result());
}

} // namespace

int main(int /*argc*/, char** argv) {
    platform::TApplication application(argv);
    platform::Application->Initialize();
    platform::Application->CreateForm(Form1);
    Form1->show();
    MinimalWindow minimal;
    minimal.show();
    if (!QTest::qWaitForWindowExposed(Form1) || !QTest::qWaitForWindowExposed(&minimal))
        return 1;
    InstantAnswer answer;
    QApplication::instance()->installEventFilter(&answer);
    std::printf("%-8s %10s %10s %8s %8s %8s\n", "button", "real ms", "minimal ms", "x min",
                "x median", "x max");
    for (const Case& next : Cases()) {
        // One of each first: the first computation creates the thread, and so on.
        Real(next);
        Minimal(minimal, next);
        std::vector<double> real, plain, ratios;
        for (int run = 0; run < Runs; ++run) {
            real.push_back(Real(next));
            plain.push_back(Minimal(minimal, next));
            ratios.push_back(real.back() / plain.back());
        }
        for (auto* times : {&real, &plain, &ratios})
            std::sort(times->begin(), times->end());
        std::printf("%-8s %10.3f %10.3f %8.2f %8.2f %8.2f\n", next.button, real[Runs / 2],
                    plain[Runs / 2], ratios.front(), ratios[Runs / 2], ratios.back());
    }
    return 0;
}
