#include "GUI.h"

#include "funktionen.h"
#include "platform/core/convert.h"
#include "platform/qt/Computation.h"
#include "platform/qt/DecimalSeparator.h"
#include "platform/qt/TApplication.h"

#include <cstdint>
#include <string>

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

} // namespace

// Each handler copies the module's variables into locals before Compute and hands the routine
// only those: the routine runs on the computation thread, and the module's variables belong to the
// main thread, which may still dispatch messages while it waits.

TForm1::TForm1(QWidget* parent) : platform::TForm(parent) {
    setupUi(this);
}

void TForm1::Button1Click([[maybe_unused]] QObject* Sender) {
    Int1 = StrToInt(Edit1->Text());
    const platform::Integer n = Int1;
    const auto q = Compute(n, [n] { return funktionen::HofstadterQ(n); });
    Edit4->SetText(IntToStr(q.result));
    Label6->SetCaption(HofstadterCost(q.effort));
}

void TForm1::Button2Click([[maybe_unused]] QObject* Sender) {
    Real1 = StrToFloat(Edit1->Text(), DecimalSeparator());
    Real2 = StrToFloat(Edit2->Text(), DecimalSeparator());
    Int1 = StrToInt(Edit3->Text());
    const bool recursive = RecursiveWanted();
    const platform::Integer years = Int1;
    const platform::Real K0 = Real1;
    const platform::Real p = Real2;
    const auto K = Compute(years, [=] {
        return recursive ? funktionen::KapitalRek(years, K0, p)
                         : funktionen::KapitalIter(years, K0, p);
    });
    Edit4->SetText(FloatToStr(K.result, DecimalSeparator()));
    Label6->SetCaption(RoutineCost(recursive, K.effort));
}

void TForm1::Button3Click([[maybe_unused]] QObject* Sender) {
    Int1 = StrToInt(Edit1->Text());
    Int2 = StrToInt(Edit2->Text());
    const bool recursive = RecursiveWanted();
    const platform::Integer a = Int1;
    const platform::Integer b = Int2;
    const auto ggT =
        Compute([=] { return recursive ? funktionen::GgtRek(a, b) : funktionen::GgtIter(a, b); });
    Edit4->SetText(IntToStr(ggT.result));
    Label6->SetCaption(RoutineCost(recursive, ggT.effort));
}

void TForm1::Button4Click([[maybe_unused]] QObject* Sender) {
    Text1 = platform::Text(Edit1->Text());
    const bool recursive = RecursiveWanted();
    const platform::Text s = Text1;
    const auto palindrome = Compute([recursive, &s] {
        return recursive ? funktionen::PalindromRek(s, platform::Text())
                         : funktionen::PalindromIter(s);
    });
    Edit4->SetText(palindrome.result);
    Label6->SetCaption(RoutineCost(recursive, palindrome.effort));
}
