// The window's controls as the handlers use them, on Qt's offscreen platform: a label's caption
// beside Qt's own label, and the Palindrom button's path beside the least any Qt program does
// for the same result. Ratios as in the computation benchmarks: x_min, x_median, x_max of
// interleaved pairs; goal is the most x_median may be.

#include "funktionen.h"
#include "platform/core/Text.h"
#include "platform/qt/TEdit.h"
#include "platform/qt/TLabel.h"

#include "FastestSeconds.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using benchsupport::FastestSeconds;

// Runs `measured` and `baseline` in turn and reports the ratios of the pairs, and the fastest
// time of `measured`.
void Interleaved(benchmark::State& state, double goal, const std::function<void()>& measured,
                 const std::function<void()>& baseline) {
    std::vector<double> ratios;
    double measuredSeconds = 1e9;
    for (auto _ : state) {
        for (int pair = 0; pair < 11; ++pair) {
            const double m = FastestSeconds(measured);
            measuredSeconds = std::min(measuredSeconds, m);
            ratios.push_back(m / FastestSeconds(baseline));
        }
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["us_a_call"] = measuredSeconds * 1e6;
    state.counters["x_min"] = ratios.front();
    state.counters["x_median"] = ratios[ratios.size() / 2];
    state.counters["x_max"] = ratios.back();
    if (goal > 0)
        state.counters["goal"] = goal;
}

// A label's caption: us_a_call is the time of TLabel's, x its multiple of QLabel::setText's;
// goal_us is the most us_a_call may be. A cost line as Button2Click writes it, alternating so that
// every call changes the text.
const char* const Captions[] = {"Rekursiv: 1.000.001 Ebenen, 1.000.001 Aufrufe, 23,7 ms",
                                "Iterativ: 1.000.000 Schritte, 18,2 ms"};

void LabelCaption(benchmark::State& state) {
    QWidget window;
    platform::TLabel label(&window);
    QLabel plain(&window);
    window.show();
    int i = 0;
    Interleaved(
        state, 0, [&] { label.SetCaption(Captions[++i % 2]); },
        [&] { plain.setText(QString::fromUtf8(Captions[++i % 2])); });
    state.counters["goal_us"] = 5;
}

// ICU's grapheme iteration over the bytes, with an iterator kept from call to call.
std::size_t IcuCharacters(std::string_view utf8) {
    static const std::unique_ptr<icu::BreakIterator> breaks = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    }();
    UErrorCode status = U_ZERO_ERROR;
    UText text = UTEXT_INITIALIZER;
    utext_openUTF8(&text, utf8.data(), static_cast<int64_t>(utf8.size()), &status);
    breaks->setText(&text, status);
    std::size_t count = 0;
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE; end = breaks->next())
        ++count;
    utext_close(&text);
    return count;
}

std::string ThumbsUpWithSkinTones() {
    const char* const tones[] = {"\U0001F3FB", "\U0001F3FC", "\U0001F3FD", "\U0001F3FE",
                                 "\U0001F3FF"};
    std::string input;
    for (int i = 0; i < 2'500; ++i)
        input += std::string("\U0001F44D") + tones[i % 5];
    return input;
}

// Button4Click's path from field A's text to the result field, answered No: the text, its
// palindrome and the field's text set. Beside it: ICU's iteration over the result's 5000
// characters and Qt's own line edit taking the result.
void PalindromButton(benchmark::State& state) {
    QWidget window;
    platform::TEdit field(&window);
    QLineEdit plain(&window);
    window.show();
    const std::string input = ThumbsUpWithSkinTones();
    const platform::Text result = funktionen::PalindromIter(platform::Text(input));
    const QString shown =
        QString::fromUtf8(result.utf8().data(), static_cast<qsizetype>(result.utf8().size()));
    bool alternate = false;
    Interleaved(
        state, 2,
        [&] {
            // Every set changes the text, as a click after another does.
            alternate = !alternate;
            const platform::Text a(alternate ? std::string_view(input)
                                             : std::string_view(input).substr(8));
            field.SetText(funktionen::PalindromIter(a));
        },
        [&] {
            alternate = !alternate;
            benchmark::DoNotOptimize(IcuCharacters(result.utf8()));
            plain.setText(alternate ? shown : shown.mid(4));
        });
    // The parts of the baseline alone.
    const double icu =
        FastestSeconds([&] { benchmark::DoNotOptimize(IcuCharacters(result.utf8())); });
    const double qt = FastestSeconds([&] {
        alternate = !alternate;
        plain.setText(alternate ? shown : shown.mid(4));
    });
    state.counters["us_icu_alone"] = icu * 1e6;
    state.counters["us_qt_set_text"] = qt * 1e6;
}

BENCHMARK(LabelCaption)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PalindromButton)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
