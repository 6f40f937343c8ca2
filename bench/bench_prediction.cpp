#include "funktionen.h"
#include "funktionen/CourseSteps.h"
#include "funktionen/Prediction.h"

#include "course/Observers.h"
#include "course/Record.h"
#include "platform/core/convert.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Checking an answer to a question of a course ten million levels deep, recorded and told once
// as the window opens it: the question of level 2 on the way back, which has a model of each kind
// the way back knows.
const funktionen::Question& SecondLevelsQuestion() {
    static const funktionen::CourseSteps steps = [] {
        course::Record course;
        {
            const course::ThreadObservers watch({.record = &course});
            funktionen::KapitalRek(10'000'000, 1, 1E-6);
        }
        return funktionen::KapitalExercise.recursive.course(course, U',');
    }();
    return *steps.events[steps.events.size() - 2].question;
}

// What the learner typed, made from the question: the course is recorded on the benchmarks'
// big stack, not before.
enum class Answer { Right, WrongModel, Hint, Overlong };

std::string Typed(const funktionen::Question& question, Answer answer) {
    switch (answer) {
    case Answer::Right:
        return question.shown;
    case Answer::WrongModel:
        // The received value: the first model tried.
        return platform::FloatToStr(question.wrong.front().real, U',');
    case Answer::Hint:
        // No model: every one tried before the hint.
        return "12345,6";
    case Answer::Overlong:
        return std::string(5000, '9');
    }
    return {};
}

void JudgeAtTenMillionLevels(benchmark::State& state, Answer answer) {
    const funktionen::Question& question = SecondLevelsQuestion();
    const std::string typed = Typed(question, answer);
    for (auto _ : state)
        benchmark::DoNotOptimize(funktionen::Judge(question, typed, U','));
}

BENCHMARK_CAPTURE(JudgeAtTenMillionLevels, Right, Answer::Right)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JudgeAtTenMillionLevels, WrongModel, Answer::WrongModel)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JudgeAtTenMillionLevels, Hint, Answer::Hint)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(JudgeAtTenMillionLevels, Overlong, Answer::Overlong)
    ->Unit(benchmark::kMicrosecond);

} // namespace
