// A step through a course in the "Ablauf" window's column: the event set and the pictures of the
// step painted, as the screen repaints them. Beside it Qt's own list of the course's lines
// painted, the part of the column the step redraws that is not ours; goal_us is the most
// us_a_step may be, well under a frame of 16.7 ms.

#include "windows/CourseColumn.h"

#include "ColumnPanel.h"
#include "CourseFixtures.h"
#include "FastestSeconds.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QScrollArea>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchsupport::FastestSeconds;

// The deepest course a column shows: 21 boxes (the first and the last ten levels with the
// omitted ones between) and 45 events.
funktionen::CourseSteps DeepCourse() {
    funktionen::CourseSteps steps = fixtures::KapitalRecursive();
    std::vector<funktionen::StackBox> boxes;
    for (int level = 1; level <= 10; ++level)
        boxes.push_back(fixtures::Level(level, 10'000'000 - level));
    boxes.push_back(
        fixtures::MakeBox(funktionen::StackBox::Role::Omitted, "… 9 999 980 Ebenen ausgelassen …"));
    for (int level = 9'999'991; level <= 10'000'000; ++level)
        boxes.push_back(fixtures::Level(level, 10'000'000 - level));
    boxes.back().role = funktionen::StackBox::Role::Returning;
    boxes[boxes.size() - 2].role = funktionen::StackBox::Role::Receiving;
    steps.events.clear();
    steps.lines.clear();
    const funktionen::Tag parts[] = {funktionen::Tag::Call, funktionen::Tag::Base,
                                     funktionen::Tag::Return};
    for (std::size_t event = 0; event < 45; ++event) {
        steps.lines.push_back("Ebene " + std::to_string(event + 1) + " liefert 1628,89462677744");
        funktionen::CourseEvent shown = fixtures::MakeEvent(
            funktionen::CourseEvent::Kind::Return, event, parts[event % 3],
            "Schritt " + std::to_string(event + 1) + " von 45: 21 Ebenen auf dem Stapel");
        shown.stack = boxes;
        steps.events.push_back(shown);
    }
    return steps;
}

void Step(benchmark::State& state, const funktionen::CourseSteps& steps) {
    const ColumnPanel panel(QStringLiteral("Rekursiv"), nullptr);
    const std::unique_ptr<QWidget> owned(panel.panel);
    CourseColumn& column = *panel.column;
    column.Show(steps, QStringLiteral("1628,89462677744"));
    panel.panel->resize(500, 700);
    panel.panel->show();
    QWidget* pictures = column.findChild<QScrollArea*>()->widget();
    QImage image(pictures->size().expandedTo(panel.panel->size()) * column.devicePixelRatio(),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(column.devicePixelRatio());
    const auto paint = [&image](QWidget* widget) {
        QPainter painter(&image);
        widget->render(&painter);
    };
    std::size_t event = 0;
    std::vector<double> ratios;
    double stepSeconds = 1e9;
    for (auto _ : state) {
        for (int pair = 0; pair < 11; ++pair) {
            const double step = FastestSeconds([&] {
                event = (event + 1) % steps.events.size();
                column.SetEvent(event);
                paint(pictures);
            });
            stepSeconds = std::min(stepSeconds, step);
            ratios.push_back(step / FastestSeconds([&] { paint(column.List()); }));
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["us_a_step"] = stepSeconds * 1e6;
    state.counters["x_min"] = ratios.front();
    state.counters["x_median"] = ratios[ratios.size() / 2];
    state.counters["x_max"] = ratios.back();
    state.counters["goal_us"] = 2000;
}

void StepDeepRecursion(benchmark::State& state) {
    Step(state, DeepCourse());
}

void StepHofstadter(benchmark::State& state) {
    Step(state, fixtures::Hofstadter());
}

BENCHMARK(StepDeepRecursion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(StepHofstadter)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
