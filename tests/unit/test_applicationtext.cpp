#include "platform/core/ApplicationText.h"

#include "NamedRows.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::PrintTo;
using testsupport::RowName;

struct Converted {
    const char* name;
    std::string from;
    std::string to;
};

class TitleFromPath : public testing::TestWithParam<Converted> {};

TEST_P(TitleFromPath, IsTheFileNameBeforeItsFirstDotLoweredAfterTheFirstCharacter) {
    EXPECT_EQ(platform::TitleFromPath(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    ApplicationText, TitleFromPath,
    testing::Values(Converted{"UpperCaseWithExtension", "DEMO.EXE", "Demo"},
                    Converted{"OurExecutable", "/usr/bin/Rekursion", "Rekursion"},
                    Converted{"FirstCharacterKeptLower", "/opt/rekursion", "rekursion"},
                    Converted{"SeveralDotsCutAtTheFirst", "My.App.Tar.GZ", "My"},
                    Converted{"DotsInTheDirectoryIgnored", "/opt/v1.2/PROG", "Prog"},
                    Converted{"MixedCaseLowered", "reKURSion.bin", "rekursion"},
                    Converted{"NonAsciiLowered", "/x/ÄRGER.EXE", "Ärger"},
                    Converted{"NonAsciiAfterTheFirstLowered", "/x/MÄRZ", "März"},
                    Converted{"HiddenFileName", "/x/.hidden", ""}, Converted{"Empty", "", ""}),
    RowName());

class ErrorBoxText : public testing::TestWithParam<Converted> {};

TEST_P(ErrorBoxText, EndsWithAPeriodWhenTheLastCharacterIsAbovePeriod) {
    EXPECT_EQ(platform::ErrorBoxText(GetParam().from), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(
    ApplicationText, ErrorBoxText,
    testing::Values(
        Converted{"LetterGetsAPeriod", "Floating point overflow", "Floating point overflow."},
        Converted{"PeriodStaysSingle", "Done.", "Done."},
        Converted{"ExclamationBelowPeriod", "Achtung!", "Achtung!"},
        Converted{"CommaBelowPeriod", "a,", "a,"}, Converted{"HyphenBelowPeriod", "a-", "a-"},
        Converted{"QuestionMarkAbovePeriod", "Rekursiv?", "Rekursiv?."},
        Converted{"SlashJustAbovePeriod", "a/", "a/."}, Converted{"Digit", "Error 7", "Error 7."},
        Converted{"QuoteOfAConversionError", "'' is not a valid integer value",
                  "'' is not a valid integer value."},
        Converted{"TrailingBlankBelowPeriod", "a ", "a "},
        Converted{"NonAsciiLetter", "Größe ä", "Größe ä."}, Converted{"EmptyStaysEmpty", "", ""}),
    RowName());

} // namespace
