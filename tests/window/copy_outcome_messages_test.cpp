// The messages that name what became of each VirtualStore copy, at a load and at the end of a save:
// each copy on a line of its own with its path, what became of it, why, and what to do.
#include <windows.h>

#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "expected_file_bytes.h"
#include "messages.h"

namespace trovix {
namespace {

const std::wstring File = L"C:\\Program Files\\Gra\\qb_e.pab.wpc";
const std::wstring Copy = L"C:\\Users\\Druga\\AppData\\Local\\VirtualStore\\Program Files\\Gra\\qb_e.pab.wpc";
const SavePlan Plan = BuildSavePlan(testing_support::ZooVioletYellow);

struct OutcomeCase {
    const char* Name;
    CopyReport Report;
    std::wstring AtSave;  // the copy's line in the save's message, after its path
    std::wstring Advice;  // what to do, in both messages (empty: nothing to do)
    BoxIcon Icon;         // of the save's message
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.Name; }

const StepFailure ReadOnly{.Step = StepStage::Open, .WriteIndex = 0, .Error = {FailureReason::ReadOnly, 5}};
const std::wstring LoadTheCopy = L"kliknij \u201EWczytaj plik\u201D i wybierz w\u0142a\u015Bnie jego.";

const OutcomeCase Cases[] = {
    {"Saved", {.Path = Copy, .Outcome = CopyOutcome::Saved}, L"zapisano.", L"", BoxIcon::Warning},
    {"Declined",
     {.Path = Copy, .Outcome = CopyOutcome::Declined},
     L"nie zapisano: odpowiedziano \u201ENie\u201D na pytanie o t\u0119 kopi\u0119.",
     L"",
     BoxIcon::Warning},
    {"NotTheGameFile",
     {.Path = Copy, .Outcome = CopyOutcome::NotTheGameFile},
     L"nie zapisano: ta kopia nie wygl\u0105da na plik qb_e.pab.wpc z gry",
     LoadTheCopy,
     BoxIcon::Warning},
    {"Failed",
     {.Path = Copy, .Outcome = CopyOutcome::Failed, .Failure = ReadOnly},
     L"nie zapisano: Plik ma ustawiony atrybut \u201ETylko do odczytu\u201D.",
     L"odznacz pole \u201ETylko do odczytu\u201D",
     BoxIcon::Error},
    {"LeadsOutsideTheStore",
     {.Path = Copy, .Outcome = CopyOutcome::Skipped, .Skip = CopySkip::LeadsOutsideTheStore},
     L"pomini\u0119to: droga do tego pliku prowadzi przez dowi\u0105zanie lub punkt po\u0142\u0105czenia poza folder "
     L"VirtualStore",
     LoadTheCopy,
     BoxIcon::Warning},
    {"HardLinked",
     {.Path = Copy, .Outcome = CopyOutcome::Skipped, .Skip = CopySkip::HardLinked},
     L"pomini\u0119to: ten plik ma wi\u0119cej ni\u017C jedn\u0105 nazw\u0119 (twarde dowi\u0105zanie)",
     LoadTheCopy,
     BoxIcon::Warning},
    {"SameFile",
     {.Path = Copy, .Outcome = CopyOutcome::Skipped, .Skip = CopySkip::SameFile},
     L"pomini\u0119to: to ten sam plik co plik w folderze gry albo kopia wymieniona wy\u017Cej",
     L"Nic nie trzeba robi\u0107.",
     BoxIcon::Warning},
    {"CannotBeOpened",
     {.Path = Copy,
      .Outcome = CopyOutcome::Skipped,
      .Skip = CopySkip::CannotBeOpened,
      .Error = {FailureReason::InUse, ERROR_SHARING_VIOLATION}},
     L"pomini\u0119to: nie mo\u017Cna go otworzy\u0107. Plik jest u\u017Cywany przez inny program",
     L"Zamknij program, kt\u00F3ry go u\u017Cywa",
     BoxIcon::Error},
};

class CopyOutcomeMessages : public testing::TestWithParam<OutcomeCase> {};

TEST_P(CopyOutcomeMessages, NameTheCopyWhatBecameOfItAndWhatToDo) {
    const OutcomeCase& c = GetParam();
    const std::wstring saved = SaveOutcomesMessage(File, true, {c.Report}, Plan, Host::Windows);
    EXPECT_EQ(saved.rfind(L"Plik w folderze gry zosta\u0142 zapisany:\n" + File + L"\n\n", 0), 0u) << saved;
    EXPECT_NE(saved.find(L"\n" + Copy + L"\n\u2013 " + c.AtSave), std::wstring::npos) << saved;
    EXPECT_NE(saved.find(c.Advice), std::wstring::npos) << saved;
    EXPECT_EQ(SaveOutcomesIcon({c.Report}), c.Icon);
    if (c.Report.Outcome == CopyOutcome::Saved || c.Report.Outcome == CopyOutcome::Declined) return;
    // At the load the same reason, as the start of a line: saves will not write the copy.
    const std::wstring loaded = CopiesLeftAtLoadMessage({c.Report}, Host::Windows);
    std::wstring why = c.AtSave.substr(c.AtSave.find(L": ") + 2);
    why[0] = static_cast<wchar_t>(std::towupper(why[0]));
    EXPECT_NE(loaded.find(L"\n" + Copy + L"\n\u2013 " + why), std::wstring::npos) << loaded;
    EXPECT_NE(loaded.find(c.Advice), std::wstring::npos) << loaded;
    EXPECT_NE(loaded.find(L"Plik i pozosta\u0142e kopie zosta\u0142y wczytane"), std::wstring::npos) << loaded;
}

INSTANTIATE_TEST_SUITE_P(Table, CopyOutcomeMessages, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// With the copies alone saved, the file is said to be as it was; a failed write says what it left.
TEST(CopyOutcomeMessages, TheCopiesAloneLeaveTheFileAndAHalfWriteIsNamed) {
    const StepFailure halfway{.Step = StepStage::Write,
                              .WriteIndex = 1,
                              .Error = {FailureReason::DiskFull, ERROR_DISK_FULL},
                              .LengthRestored = true,
                              .OriginalLength = 2700000};
    const std::wstring text = SaveOutcomesMessage(
        File, false, {{.Path = Copy, .Outcome = CopyOutcome::Failed, .Failure = halfway}}, Plan, Host::Windows);
    EXPECT_EQ(text.rfind(L"Plik w folderze gry zosta\u0142 taki, jaki by\u0142 (zapisywane s\u0105 tylko kopie):\n", 0),
              0u)
        << text;
    EXPECT_NE(text.find(L"Cz\u0119\u015B\u0107 zmian zosta\u0142a ju\u017C zapisana w pliku: Przedmioty"),
              std::wstring::npos)
        << text;
    EXPECT_TRUE(text.ends_with(L"tam, gdzie kopii nie zapisano, nie zobaczy zmian.")) << text;
}

}  // namespace
}  // namespace trovix
