// The "Ablauf" window itself on a course of ten million levels, KapitalRek(9 999 999; 1; 0)
// recorded as a click records it and shown with the exercise's course. A step: the column's event
// set, its layout settled and its pictures painted, each event timed on its own (its fastest of
// eleven rounds), with the routine as its listing and as its Struktogramm; goal_ms, a frame's
// 16 ms, is the most ms_slowest_step may be. Opening: Open formatting the course into the
// window, shown and painted once, then hidden again, beside the same for a course of a thousand
// levels, which shows as many lines: x_min, x_median, x_max of the interleaved pairs' ratios,
// goal the most x_median may be, so that depth costs nothing.
// ms_open_3_levels is a short course's, with its few lines. An answer: with "Vorhersagen" on, each
// event that asks opened by "Weiter ▶", its right answer typed; timed is "Prüfen": the answer
// judged, the event shown, its layout settled and its pictures painted (fastest of eleven rounds
// each); goal_ms is the most ms_slowest_answer may be.

#include "funktionen.h"
#include "windows/CourseColumn.h"
#include "windows/CourseForm.h"
#include "windows/PredictionPanel.h"

#include "BigStack.h"
#include "Twins.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr funktionen::Integer TenMillionLevels = 9'999'999;

double Seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// KapitalRek(n; 1; 0) as the window receives it from a click answered Ja.
ExerciseRun Kapital(funktionen::Integer n) {
    std::unique_ptr<course::Record> course;
    RunOnComputationStack([&course, n] {
        course = testsupport::RecordedBy([n] { funktionen::KapitalRek(n, 1, 0); });
    });
    ExerciseRun run;
    run.exercise = &funktionen::KapitalExercise;
    run.way = funktionen::Way::Recursive;
    run.inputs.integers[0] = n;
    run.inputs.reals = {1, 0};
    run.outcome.abridged = funktionen::ResultText(funktionen::Real{1}, U',');
    run.outcome.result = platform::Text(run.outcome.abridged);
    run.outcome.effort.record = *course;
    return run;
}

// What a step changes is laid out before it is painted, as the event loop does.
void SettleLayout() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// The Ablauf window opened on `run` beside an owner of the main window's size, laid out.
struct OpenedCourse {
    explicit OpenedCourse(const ExerciseRun& run) {
        owner.resize(300, 230);
        owner.show();
        form.Open(run, owner);
        SettleLayout();
    }
    CourseColumn* Column() const { return form.RecursivePanel->findChild<CourseColumn*>(); }

    QWidget owner;
    TCourseForm form;
};

// With the routine shown as the choice "Darstellung" gives, `display`: "Programm" or
// "Struktogramm". The choice goes to a settings folder of the run's own.
void Step(benchmark::State& state, const QString& display) {
    const QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    OpenedCourse opened(Kapital(TenMillionLevels));
    TCourseForm& form = opened.form;
    CourseColumn* column = opened.Column();
    bool chosen = false;
    for (QRadioButton* choice : column->findChildren<QRadioButton*>())
        if (choice->text() == display) {
            choice->setChecked(true);
            chosen = true;
        }
    if (!chosen) {
        state.SkipWithError("no such choice of Darstellung");
        return;
    }
    SettleLayout();
    const auto events =
        static_cast<std::size_t>(form.RecursivePanel->findChild<QSlider*>()->maximum());
    QWidget* pictures = column->findChild<QScrollArea*>()->widget();
    // Room for the tallest event's pictures.
    QSize largest = pictures->size();
    for (std::size_t event = 0; event < events; ++event) {
        column->SetEvent(event);
        SettleLayout();
        largest = largest.expandedTo(pictures->size());
    }
    QImage image(largest * form.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(form.devicePixelRatio());
    const auto step = [&](std::size_t event) {
        column->SetEvent(event);
        SettleLayout();
        QPainter painter(&image);
        pictures->render(&painter);
    };
    std::vector<double> fastest(events, 1e9);
    for (auto _ : state)
        for (int round = 0; round < 11; ++round)
            for (std::size_t event = 0; event < events; ++event)
                fastest[event] = std::min(fastest[event], Seconds([&] { step(event); }));
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["events"] = static_cast<double>(events);
    state.counters["ms_median_step"] = sorted[sorted.size() / 2] * 1e3;
    state.counters["ms_slowest_step"] = sorted.back() * 1e3;
    state.counters["goal_ms"] = 16;
}

void AnswerTenMillionLevels(benchmark::State& state) {
    OpenedCourse opened(Kapital(TenMillionLevels));
    TCourseForm& form = opened.form;
    CourseColumn* column = opened.Column();
    PredictionPanel& prediction = column->Prediction();
    prediction.SetOn(true);
    QPushButton* forward = nullptr;
    for (QPushButton* button : form.RecursivePanel->findChildren<QPushButton*>())
        if (button->accessibleName() == "Weiter: Schritt vor")
            forward = button;
    const std::vector<funktionen::CourseEvent>& events = column->Steps().events;
    std::vector<std::size_t> asking;
    for (std::size_t event = 1; event < events.size(); ++event)
        if (events[event].question)
            asking.push_back(event);
    QWidget* pictures = column->findChild<QScrollArea*>()->widget();
    QImage image(pictures->size().expandedTo(QSize(2000, 4000)) * form.devicePixelRatio(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(form.devicePixelRatio());
    std::vector<double> fastest(asking.size(), 1e9);
    for (auto _ : state)
        for (int round = 0; round < 11; ++round) {
            prediction.Restart(events.size());
            for (std::size_t at = 0; at < asking.size(); ++at) {
                column->SetEvent(asking[at] - 1);
                forward->click();
                prediction.Answer->setText(
                    QString::fromStdString(events[asking[at]].question->shown));
                fastest[at] = std::min(fastest[at], Seconds([&] {
                                           prediction.CheckButton->click();
                                           SettleLayout();
                                           QPainter painter(&image);
                                           pictures->render(&painter);
                                       }));
                if (column->Event() != asking[at])
                    state.SkipWithError("the right answer did not show the event");
            }
        }
    std::vector<double> sorted = fastest;
    std::sort(sorted.begin(), sorted.end());
    state.counters["questions"] = static_cast<double>(asking.size());
    state.counters["ms_median_answer"] = sorted.empty() ? 0 : sorted[sorted.size() / 2] * 1e3;
    state.counters["ms_slowest_answer"] = sorted.empty() ? 0 : sorted.back() * 1e3;
    state.counters["goal_ms"] = 16;
}

void StepTenMillionLevels(benchmark::State& state) {
    Step(state, QStringLiteral("Programm"));
}

void StepTenMillionLevelsStruktogramm(benchmark::State& state) {
    Step(state, QStringLiteral("Struktogramm"));
}

void OpenTenMillionLevels(benchmark::State& state) {
    const ExerciseRun deep = Kapital(TenMillionLevels);
    const ExerciseRun thousand = Kapital(999);
    const ExerciseRun three = Kapital(2);
    QWidget owner;
    owner.resize(300, 230);
    owner.show();
    TCourseForm form;
    const auto open = [&form, &owner](const ExerciseRun& run) {
        form.Open(run, owner);
        SettleLayout();
        benchmark::DoNotOptimize(form.grab());
        form.hide();
    };
    // The first opening places the window; the ones timed find it placed.
    open(three);
    std::vector<double> ratios;
    double deepSeconds = 1e9;
    double thousandSeconds = 1e9;
    double threeSeconds = 1e9;
    for (auto _ : state) {
        for (int pair = 0; pair < 21; ++pair) {
            const double d = Seconds([&] { open(deep); });
            const double t = Seconds([&] { open(thousand); });
            deepSeconds = std::min(deepSeconds, d);
            thousandSeconds = std::min(thousandSeconds, t);
            threeSeconds = std::min(threeSeconds, Seconds([&] { open(three); }));
            ratios.push_back(d / t);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ms_open"] = deepSeconds * 1e3;
    state.counters["ms_open_1000_levels"] = thousandSeconds * 1e3;
    state.counters["ms_open_3_levels"] = threeSeconds * 1e3;
    state.counters["x_min"] = ratios.front();
    state.counters["x_median"] = ratios[ratios.size() / 2];
    state.counters["x_max"] = ratios.back();
    state.counters["goal"] = 1.1;
}

BENCHMARK(StepTenMillionLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StepTenMillionLevelsStruktogramm)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(AnswerTenMillionLevels)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenTenMillionLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
