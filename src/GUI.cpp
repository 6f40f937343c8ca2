#include "GUI.h"

#include "funktionen.h"
#include "platform/core/convert.h"
#include "platform/qt/Announcement.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

using platform::Application;
using platform::Compute;
using platform::CountToStr;
using platform::DecimalSeparator;
using platform::DurationToStr;
using platform::Effort;
using platform::FloatToStr;
using platform::IntToStr;
using platform::StrToFloat;
using platform::StrToInt;
using Outcome = TCourseForm::Outcome;

TForm1* Form1 = nullptr;

platform::Real Real1 = 0;
platform::Real Real2 = 0;
platform::Integer Int1 = 0;
platform::Integer Int2 = 0;
platform::Text Text1;

namespace {

// Asked only once every field has been converted; only Yes selects the recursive routine.
bool RecursiveWanted() {
    return Application->MessageBox("Rekursiv berechnen?", "Nachfrage",
                                   platform::MB_YESNO | platform::MB_DEFBUTTON1) == platform::IDYES;
}

// How a result came about, in Label6, so that the two ways can be compared. The line breaks
// only at the blanks between its items: within one, the spaces are no-break ones.
std::string RecursionCost(const Effort& effort) {
    return "Rekursiv: " + CountToStr(effort.tally.levels, "Ebene", "Ebenen") + ", " +
           CountToStr(effort.tally.calls, "Aufruf", "Aufrufe") + ", " +
           DurationToStr(effort.time, DecimalSeparator());
}

std::string LoopCost(const Effort& effort) {
    return "Iterativ: " + CountToStr(effort.tally.steps, "Schritt", "Schritte") + ", " +
           DurationToStr(effort.time, DecimalSeparator());
}

std::string RoutineCost(bool recursive, const Effort& effort) {
    return recursive ? RecursionCost(effort) : LoopCost(effort);
}

std::string HofstadterCost(const Effort& effort) {
    const std::int64_t withoutTable = effort.tally.callsWithoutTable;
    const std::string plain =
        withoutTable == platform::Tally::CountLimit
            ? "mehr\u00a0als\u00a0" +
                  platform::PowerOfTenToStr(static_cast<platform::Real>(withoutTable),
                                            DecimalSeparator()) +
                  "\u00a0Aufrufe"
            : CountToStr(withoutTable, "Aufruf", "Aufrufe");
    return RecursionCost(effort) + "; ohne\u00a0Tabelle: " + plain;
}

// A text result as the "Ablauf" window shows it: its first characters, then its length.
std::string ShownText(const platform::Text& text) {
    constexpr std::size_t Shown = platform::Course::ShownCharacters;
    if (text.size() <= Shown)
        return std::string(text.utf8());
    platform::Text head;
    for (std::size_t position = 1; position <= Shown; ++position)
        head.AppendCharacter(text, position);
    return std::string(head.utf8()) + "… (" +
           CountToStr(static_cast<std::int64_t>(text.size()), "Zeichen", "Zeichen") + ")";
}

// A screen reader hears the new result and its cost, the focus staying where it is.
void AnnounceResult(QWidget& window, const std::string& shown, const std::string& cost) {
    platform::Announce(window, "Ergebnis: " + shown + ". " + cost);
}

} // namespace

// Each handler copies the module's variables into locals before Compute and hands the routine
// only those: the routine runs on the worker thread, and the module's variables belong to the
// main thread, which may still dispatch messages while it waits.

TForm1::TForm1(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
}

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
    Int1 = StrToInt(Edit1->Text());
    const platform::Integer n = Int1;
    const auto q = Compute(n, [n] { return funktionen::HofstadterQ(n); });
    const std::string result = IntToStr(q.result);
    ShowResult(
        {.recursive = true, .outcome = {platform::Text(result), result, q.effort}, .rerun = {}},
        HofstadterCost(q.effort));
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) {
    Real1 = StrToFloat(Edit1->Text(), DecimalSeparator());
    Real2 = StrToFloat(Edit2->Text(), DecimalSeparator());
    Int1 = StrToInt(Edit3->Text());
    const bool recursive = RecursiveWanted();
    const platform::Integer years = Int1;
    const platform::Real K0 = Real1;
    const platform::Real p = Real2;
    ComputeAndShow(recursive, [years, K0, p](bool rek) {
        const auto K = Compute(years, [=] {
            return rek ? funktionen::KapitalRek(years, K0, p)
                       : funktionen::KapitalIter(years, K0, p);
        });
        const std::string result = FloatToStr(K.result, DecimalSeparator());
        return Outcome{platform::Text(result), result, K.effort};
    });
}

void TForm1::Button3Click([[maybe_unused]] QObject* Sender) {
    Int1 = StrToInt(Edit1->Text());
    Int2 = StrToInt(Edit2->Text());
    const bool recursive = RecursiveWanted();
    const platform::Integer a = Int1;
    const platform::Integer b = Int2;
    ComputeAndShow(recursive, [a, b](bool rek) {
        const auto ggT =
            Compute([=] { return rek ? funktionen::GgtRek(a, b) : funktionen::GgtIter(a, b); });
        const std::string result = IntToStr(ggT.result);
        return Outcome{platform::Text(result), result, ggT.effort};
    });
}

void TForm1::Button4Click([[maybe_unused]] QObject* Sender) {
    Text1 = platform::Text(Edit1->Text());
    const bool recursive = RecursiveWanted();
    ComputeAndShow(recursive, [s = Text1](bool rek) {
        auto palindrome = Compute([rek, &s] {
            return rek ? funktionen::PalindromRek(s, platform::Text())
                       : funktionen::PalindromIter(s);
        });
        std::string shown = ShownText(palindrome.result);
        return Outcome{std::move(palindrome.result), std::move(shown), palindrome.effort};
    });
}

// "Ablauf": the course of the last computation, in a window of its own that blocks nothing.
void TForm1::Button5Click([[maybe_unused]] QObject* Sender) {
    if (courseForm_ == nullptr)
        Application->CreateForm(courseForm_);
    courseForm_->Open(last_, *this);
}

// The way the user chose.
void TForm1::ComputeAndShow(bool recursive, TCourseForm::Rerun rerun) {
    Outcome outcome = rerun(recursive);
    const std::string cost = RoutineCost(recursive, outcome.effort);
    ShowResult({.recursive = recursive, .outcome = std::move(outcome), .rerun = std::move(rerun)},
               cost);
}

// The result into Edit4, its cost into Label6, both to a screen reader; an open "Ablauf" window
// shows the new course at once.
void TForm1::ShowResult(TCourseForm::Computation computation, const std::string& cost) {
    Edit4->SetText(computation.outcome.result);
    Label6->SetCaption(cost);
    AnnounceResult(*this, computation.outcome.shown, cost);
    last_ = std::move(computation);
    Button5->setEnabled(true);
    if (courseForm_ != nullptr && courseForm_->isVisible())
        courseForm_->ShowCourse(last_);
}
