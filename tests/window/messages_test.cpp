// The failure messages: each names the file, says what went wrong and gives the advice the user
// needs (the words a user must find in it are written out here).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_error.h"
#include "file_recogniser.h"
#include "messages.h"

namespace trovix {
namespace {

const std::wstring File = L"C:\\Gry\\\u0141\u00F3d\u017A\\qb_e.pab.wpc";  // C:\Gry\Łódź\qb_e.pab.wpc
// The start-up selection: the pack first, then the ARROW area, then the METER area (7 writes).
const SavePlan StartupPlan = BuildSavePlan({ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal});
constexpr std::uint64_t GameLength = 2700000;  // every area inside the file

struct MessageCase {
    const char* Name;
    FailureReason Reason;
    std::vector<std::wstring> Words;        // each must appear in the load and the save text, on either system
    bool RetryButton;                       // the text ends by naming the command's own button
    std::vector<std::wstring> WineWords{};  // only under Wine; none: the same text on either system
};

void PrintTo(const MessageCase& c, std::ostream* os) { *os << c.Name; }

class FailureMessage : public ::testing::TestWithParam<MessageCase> {};

void ExpectWords(const std::wstring& text, const std::vector<std::wstring>& words) {
    for (const auto& word : words)
        EXPECT_NE(text.find(word), std::wstring::npos) << "missing: " << ::testing::PrintToString(word);
}

TEST_P(FailureMessage, NamesTheFileAndSaysWhatToDo) {
    const auto& c = GetParam();
    const StepFailure failure{.Step = StepStage::Open, .WriteIndex = 0, .Error = {c.Reason, 5}};
    for (const Host host : {Host::Windows, Host::Wine}) {
        SCOPED_TRACE(host == Host::Wine ? "under Wine" : "on Windows");
        const std::wstring load = LoadFailureMessage(File, failure.Error, host);
        const std::wstring save = SaveFailureMessage(File, failure, StartupPlan, nullptr, host);

        EXPECT_EQ(load.rfind(L"Nie można wczytać pliku", 0), 0u);
        EXPECT_EQ(save.rfind(L"Nie można zapisać pliku", 0), 0u);
        ExpectWords(load, c.Words);
        ExpectWords(save, c.Words);
        ExpectWords(load, {File});
        ExpectWords(save, {File});
        if (c.RetryButton) {
            EXPECT_TRUE(load.ends_with(L"kliknij \u201EWczytaj plik\u201D.")) << ::testing::PrintToString(load);
            EXPECT_TRUE(save.ends_with(L"kliknij \u201EZapisz plik\u201D.")) << ::testing::PrintToString(save);
        }
        for (const auto& word : c.WineWords) {
            const bool expected = host == Host::Wine;
            EXPECT_EQ(load.find(word) != std::wstring::npos, expected) << ::testing::PrintToString(word);
            EXPECT_EQ(save.find(word) != std::wstring::npos, expected) << ::testing::PrintToString(word);
        }
    }
    if (c.WineWords.empty()) {
        EXPECT_EQ(LoadFailureMessage(File, failure.Error, Host::Wine),
                  LoadFailureMessage(File, failure.Error, Host::Windows));
        EXPECT_EQ(SaveFailureMessage(File, failure, StartupPlan, nullptr, Host::Wine),
                  SaveFailureMessage(File, failure, StartupPlan, nullptr, Host::Windows));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, FailureMessage,
    ::testing::Values(
        MessageCase{"ReadOnly",
                    FailureReason::ReadOnly,
                    {L"Tylko do odczytu", L"Właściwości", L"odznacz"},
                    true,
                    {L"w Linuksie (Trovix działa w Wine)", L"chmod u+w qb_e.pab.wpc"}},
        MessageCase{
            "AccessDenied", FailureReason::AccessDenied, {L"administrator", L"Uruchom jako administrator"}, false},
        MessageCase{"InUse", FailureReason::InUse, {L"używany przez inny program", L"Zamknij program", L"grę"}, true},
        MessageCase{
            "FolderMissing", FailureReason::FolderMissing, {L"Folder", L"nie istnieje", L"Wczytaj plik"}, false},
        MessageCase{"FileMissing", FailureReason::FileMissing, {L"nie istnieje", L"Wczytaj plik"}, false},
        MessageCase{"NotAFile", FailureReason::NotAFile, {L"folderu, a nie do pliku", L"Wczytaj plik"}, false},
        MessageCase{"DiskFull", FailureReason::DiskFull, {L"miejsca na dysku"}, true},
        MessageCase{"Other", FailureReason::Other, {L"kod 5"}, true},
        MessageCase{"SpecialFile", FailureReason::SpecialFile, {L"urządzenia lub potoku", L"Wczytaj plik"}, false},
        MessageCase{"FileAsFolder",
                    FailureReason::FileAsFolder,
                    {L"powinna być folderem, jest plikiem", L"Wczytaj plik"},
                    false},
        MessageCase{"ReadOnlyMedium",
                    FailureReason::ReadOnlyMedium,
                    {L"tylko do odczytu", L"zabezpieczenie przed zapisem"},
                    true},
        MessageCase{"Locked", FailureReason::Locked, {L"blokuje", L"Odblokuj"}, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// "Access denied" fitted to the program's elevation: without it, run it as administrator; with it,
// the causes that remain, under Windows' own labels.
struct ElevationCase {
    const char* Name;
    bool Elevated;
    std::vector<std::wstring> Words;      // each in the load's and the save's text, on either system
    std::vector<std::wstring> Absent;     // none of these in either
    std::vector<std::wstring> WineWords;  // only under Wine
};

void PrintTo(const ElevationCase& c, std::ostream* os) { *os << c.Name; }

const ElevationCase ElevationCases[] = {
    {"NotElevated",
     false,
     {L"bez uprawnień administratora", L"\u201EUruchom jako administrator\u201D"},
     {L"Tylko do odczytu", L"Kontrolowany dostęp do folderów", L"Zabezpieczenia"},
     {}},
    {"Elevated",
     true,
     {L"choć Trovix ma uprawnienia administratora", L"\u201ETylko do odczytu\u201D", L"\u201EWłaściwości\u201D",
      L"\u201EOgólne\u201D", L"uprawnienia pliku i jego folderu", L"\u201EZabezpieczenia\u201D",
      L"\u201EAdministratorzy\u201D", L"\u201EModyfikacja\u201D", L"\u201EKontrolowany dostęp do folderów\u201D",
      L"\u201EZabezpieczenia Windows\u201D", L"\u201EOchrona przed wirusami i zagrożeniami\u201D",
      L"\u201EZarządzaj ochroną przed oprogramowaniem wymuszającym okup\u201D", L"zezwól"},
     {L"Uruchom jako administrator", L"Zamknij Trovix"},
     {L"\n\u2013 w Linuksie (Trovix działa w Wine): czy masz prawo zapisu do pliku (sprawdzisz to w terminalu, "
      L"w folderze pliku, poleceniem ls -l qb_e.pab.wpc; swój plik zmienisz poleceniem chmod u+w qb_e.pab.wpc, a "
      L"plik innego użytkownika przejmiesz poleceniem sudo chown $USER qb_e.pab.wpc).\nPotem"}},
};

class AccessDeniedMessage : public ::testing::TestWithParam<ElevationCase> {};

TEST_P(AccessDeniedMessage, FitsTheProgramsElevation) {
    const auto& c = GetParam();
    FileError denied{FailureReason::AccessDenied, ERROR_ACCESS_DENIED};
    denied.Elevated = c.Elevated;
    const StepFailure failure{.Step = StepStage::Open, .WriteIndex = 0, .Error = denied};
    for (const Host host : {Host::Windows, Host::Wine}) {
        SCOPED_TRACE(host == Host::Wine ? "under Wine" : "on Windows");
        const std::wstring load = LoadFailureMessage(File, denied, host);
        const std::wstring save = SaveFailureMessage(File, failure, StartupPlan, nullptr, host);
        for (const std::wstring& text : {load, save}) {
            ExpectWords(text, c.Words);
            ExpectWords(text, {File});
            for (const auto& word : c.Absent)
                EXPECT_EQ(text.find(word), std::wstring::npos) << "present: " << ::testing::PrintToString(word);
            for (const auto& word : c.WineWords)
                EXPECT_EQ(text.find(word) != std::wstring::npos, host == Host::Wine) << ::testing::PrintToString(word);
        }
        if (c.Elevated) {
            // Nothing to restart: the advice ends with the command's own button.
            EXPECT_TRUE(load.ends_with(L"Potem ponownie kliknij \u201EWczytaj plik\u201D.")) << load;
            EXPECT_TRUE(save.ends_with(L"Potem ponownie kliknij \u201EZapisz plik\u201D.")) << save;
        }
    }
    if (c.WineWords.empty()) {
        EXPECT_EQ(LoadFailureMessage(File, denied, Host::Wine), LoadFailureMessage(File, denied, Host::Windows));
    }
}

// The read-only advice word for word, on Windows and under Wine side by side: under Wine it names
// the Linux way too, with the file's name as a shell takes it.
TEST(FailureMessages, TheReadOnlyAdviceOnWindowsAndUnderWine) {
    const std::wstring windows =
        L"Kliknij plik prawym przyciskiem myszy, wybierz \u201EWłaściwości\u201D, odznacz pole \u201ETylko do "
        L"odczytu\u201D, kliknij OK i ponownie kliknij \u201EWczytaj plik\u201D.";
    const std::wstring wine =
        L"Kliknij plik prawym przyciskiem myszy, wybierz \u201EWłaściwości\u201D, odznacz pole \u201ETylko do "
        L"odczytu\u201D i kliknij OK; w Linuksie (Trovix działa w Wine) nadaj sobie prawo zapisu do pliku: w "
        L"terminalu, w folderze pliku, wpisz chmod u+w ";
    const std::wstring again = L". Potem ponownie kliknij \u201EWczytaj plik\u201D.";
    struct AdviceCase {
        std::wstring File;
        Host Host;
        std::wstring Advice;  // the text's last paragraph
    };
    const AdviceCase cases[] = {
        {File, Host::Windows, windows},
        {File, Host::Wine, wine + L"qb_e.pab.wpc" + again},
        {L"Z:\\home\\gracz\\gra\\qb e (kopia).wpc", Host::Windows, windows},
        {L"Z:\\home\\gracz\\gra\\qb e (kopia).wpc", Host::Wine, wine + L"'qb e (kopia).wpc'" + again},
        {L"Z:\\home\\gracz\\gra\\Ola's.wpc", Host::Wine, wine + L"'Ola'\\''s.wpc'" + again},
        {L"Z:\\home\\gracz\\gra\\-stary.wpc", Host::Wine, wine + L"./-stary.wpc" + again},
        {L"Z:\\home\\gracz\\gra\\\u017C\u00F3\u0142w.wpc", Host::Wine, wine + L"\u017C\u00F3\u0142w.wpc" + again},
    };
    for (const AdviceCase& c : cases) {
        const std::wstring load = LoadFailureMessage(c.File, {FailureReason::ReadOnly, ERROR_ACCESS_DENIED}, c.Host);
        EXPECT_TRUE(load.ends_with(L"\n\n" + c.Advice)) << ::testing::PrintToString(load);
    }
}

INSTANTIATE_TEST_SUITE_P(Elevation, AccessDeniedMessage, ::testing::ValuesIn(ElevationCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// An unforeseen error carries the system's own words for its code, with no line break after them.
TEST(FailureMessages, OtherIncludesTheSystemsOwnMessage) {
    const std::wstring expected = SystemErrorText(ERROR_NOT_SUPPORTED);
    ASSERT_FALSE(expected.empty());
    EXPECT_NE(expected.back(), L'\n');
    EXPECT_NE(expected.back(), L'\r');
    EXPECT_NE(expected, SystemErrorText(ERROR_ACCESS_DENIED)) << "the words are the code's own";
    // A code the system has no words for (an application's own, bit 29) gives none, and the text
    // then stops at the code.
    constexpr std::uint32_t OwnCode = 0x20001234;
    EXPECT_EQ(SystemErrorText(OwnCode), L"");
    ExpectWords(LoadFailureMessage(File, {FailureReason::Other, OwnCode}, Host::Windows), {L"(kod 536875572)."});
    const StepFailure failure{StepStage::Write, 0, {FailureReason::Other, ERROR_NOT_SUPPORTED}};
    ExpectWords(SaveFailureMessage(File, failure, StartupPlan, nullptr, Host::Windows), {expected, L"kod 50", File});
    ExpectWords(LoadFailureMessage(File, failure.Error, Host::Windows), {expected, L"kod 50", File});
}

TEST(FailureMessages, NoFileLoadedAsksToLoadOneFirst) {
    const std::wstring text = NoFileLoadedMessage();
    ExpectWords(text, {L"Nie wczytano", L"Najpierw", L"\u201EWczytaj plik\u201D"});
    // A save with no path is that case.
    EXPECT_EQ(
        SaveFailureMessage(L"", {.Step = StepStage::Validate, .WriteIndex = 0, .Error = {FailureReason::EmptyPath}},
                           StartupPlan, nullptr, Host::Windows),
        text);
    ExpectWords(LoadFailureMessage(L"", {FailureReason::EmptyPath}, Host::Windows), {L"Nie wybrano", L"Wczytaj plik"});
}

TEST(FailureMessages, ASaveThatStoppedHalfwaySaysSo) {
    const StepFailure partly{StepStage::Write, 2, {FailureReason::DiskFull, ERROR_DISK_FULL}, false};
    ExpectWords(SaveFailureMessage(File, partly, StartupPlan, nullptr, Host::Windows),
                {L"Część zmian", L"długości pliku"});
    const StepFailure first{StepStage::Write, 0, {FailureReason::DiskFull, ERROR_DISK_FULL}};
    const std::wstring text = SaveFailureMessage(File, first, StartupPlan, nullptr, Host::Windows);
    EXPECT_EQ(text.find(L"Część zmian"), std::wstring::npos);
    EXPECT_EQ(text.find(L"długości"), std::wstring::npos);
    ExpectWords(
        SaveFailureMessage(
            File, {.Step = StepStage::Close, .WriteIndex = StartupPlan.size(), .Error = {FailureReason::Other, 5}},
            StartupPlan, nullptr, Host::Windows),
        {L"mogły nie zostać"});
}

// A failed write names each area the writes left changed, and how, as trovix-cli does: also the
// area of the failed write when only some of its bytes landed (a disk that filled up midway).
TEST(FailureMessages, AFailedWriteNamesTheAreasItLeftChanged) {
    struct WrittenCase {
        std::size_t WriteIndex;
        std::uint32_t PartWritten;
        std::uint64_t OriginalLength;
        const wchar_t* Areas;  // null: no area changed, and the text says none was
    };
    const WrittenCase cases[] = {
        {0, 0, GameLength, nullptr},
        {0, 2, GameLength, L"Przedmioty \u2013 częściowo, ARROW \u2013 bez zmian, METER \u2013 bez zmian"},
        {0, 4, GameLength, L"Przedmioty \u2013 w całości, ARROW \u2013 bez zmian, METER \u2013 bez zmian"},
        {2, 1, GameLength, L"Przedmioty \u2013 w całości, ARROW \u2013 częściowo, METER \u2013 bez zmian"},
        {6, 3, GameLength, L"Przedmioty \u2013 w całości, ARROW \u2013 w całości, METER \u2013 częściowo"},
        // A short file cut back to its length keeps nothing of the writes beyond its end.
        {3, 0, 16, nullptr},
    };
    for (const WrittenCase& c : cases) {
        StepFailure failure{StepStage::Write, c.WriteIndex, {FailureReason::DiskFull, ERROR_DISK_FULL}};
        failure.PartWritten = c.PartWritten;
        failure.OriginalLength = c.OriginalLength;
        const std::wstring text = SaveFailureMessage(File, failure, StartupPlan, nullptr, Host::Windows);
        SCOPED_TRACE(::testing::Message() << "write " << c.WriteIndex << ", " << c.PartWritten << " bytes landed");
        if (c.Areas)
            ExpectWords(text, {L"Część zmian została już zapisana w pliku: " + std::wstring(c.Areas) + L"."});
        else
            EXPECT_EQ(text.find(L"Część zmian"), std::wstring::npos) << ::testing::PrintToString(text);
        ExpectWords(text, {L"Na dysku zabrakło wolnego miejsca.", File});
    }
    // Bytes written that equal what the file already held change nothing: the area is as it was.
    const std::vector<std::uint8_t> normalPack = SettingBytes(FileArea::Pack, ItemPack::NormalItems);
    FileFindings before{GameLength, {}};
    for (std::size_t a = 0; a < FileAreas.size(); ++a) before.Areas[a] = {FileAreas[a], AreaContent::Unknown, {}, {}};
    before.Areas[0].Bytes = normalPack;
    StepFailure failure{StepStage::Write, 1, {FailureReason::DiskFull, ERROR_DISK_FULL}};
    failure.OriginalLength = GameLength;
    EXPECT_EQ(SaveFailureMessage(File, failure, StartupPlan, &before, Host::Windows).find(L"Część zmian"),
              std::wstring::npos);
}

// Every step a save can fail at, with the length given back or not: never the success text,
// always the file, and the state the failure left.
TEST(FailureMessages, EveryFailedStepOfASaveSaysWhatItLeft) {
    struct StepCase {
        StepStage Step;
        std::size_t WriteIndex;
        bool LengthRestored;
        std::vector<std::wstring> Words;
        std::vector<std::wstring> Absent;
        std::uint32_t PartWritten = 0;  // bytes of the failed write that reached the file
    };
    const StepCase cases[] = {
        {StepStage::Open, 0, true, {}, {L"Część zmian", L"długoś"}},
        {StepStage::Write, 0, true, {}, {L"Część zmian", L"długoś"}},
        // The first write failed after 2 of its 4 bytes: its area is partly written.
        {StepStage::Write, 0, true, {L"Część zmian"}, {L"długoś"}, 2},
        {StepStage::Write, 3, true, {L"Część zmian"}, {L"długoś"}},
        {StepStage::Write, 6, false, {L"Część zmian", L"Nie udało się też przywrócić pierwotnej długości"}, {}},
        {StepStage::Flush, 7, true, {L"mogły nie zostać", L"pierwotną długość"}, {L"Nie udało"}},
        {StepStage::Flush, 7, false, {L"mogły nie zostać", L"Nie udało się też przywrócić"}, {}},
        {StepStage::Close, 7, true, {L"mogły nie zostać", L"pierwotną długość"}, {L"Nie udało"}},
        {StepStage::Close, 7, false, {L"mogły nie zostać", L"Nie udało się też przywrócić"}, {}},
    };
    for (const StepCase& c : cases) {
        StepFailure failure{c.Step, c.WriteIndex, {FailureReason::Other, ERROR_IO_DEVICE}, c.LengthRestored};
        failure.PartWritten = c.PartWritten;
        failure.OriginalLength = GameLength;
        const std::wstring text = SaveFailureMessage(File, failure, StartupPlan, nullptr, Host::Windows);
        SCOPED_TRACE(static_cast<int>(c.Step));
        EXPECT_EQ(text.rfind(L"Nie można zapisać pliku", 0), 0u);
        EXPECT_EQ(text.find(L"Zapisano"), std::wstring::npos);
        ExpectWords(text, {File, L"kod 1117", L"Zapisz plik"});
        ExpectWords(text, c.Words);
        for (const auto& word : c.Absent)
            EXPECT_EQ(text.find(word), std::wstring::npos) << ::testing::PrintToString(word);
    }
}

TEST(FailureMessages, DialogFailureGivesTheCode) {
    ExpectWords(DialogFailureMessage(0x3003), {L"okna wyboru pliku", L"0x3003"});
}

TEST(FailureMessages, AMissingDialogLibraryIsNamedWithTheSystemsReasonAndWhatToDo) {
    ASSERT_FALSE(SystemErrorText(ERROR_MOD_NOT_FOUND).empty());
    ExpectWords(DialogUnavailableMessage(L"comdlg32.dll", ERROR_MOD_NOT_FOUND),
                {L"okna wyboru pliku", L"comdlg32.dll", L"126", SystemErrorText(ERROR_MOD_NOT_FOUND),
                 L"Uruchom Trovix ponownie", L"zainstaluj ponownie"});
}

// The question about a file that is not the game's, from findings made by hand.
FileFindings TooShort(std::uint64_t length) {
    return {length,
            {RecogniseArea(FileAreas[0], {}), RecogniseArea(FileAreas[1], {}), RecogniseArea(FileAreas[2], {})}};
}

// A short file: how long it is, and that a save lengthens it to the end of the last area.
TEST(NotTheGameFileQuestion, CountsTheBytesOfAShortFileInPolish) {
    const std::pair<std::uint64_t, const wchar_t*> counts[] = {
        {0, L"Plik ma 0 bajtów,"},     {1, L"Plik ma 1 bajt,"},
        {2, L"Plik ma 2 bajty,"},      {4, L"Plik ma 4 bajty,"},
        {5, L"Plik ma 5 bajtów,"},     {12, L"Plik ma 12 bajtów,"},
        {14, L"Plik ma 14 bajtów,"},   {22, L"Plik ma 22 bajty,"},
        {112, L"Plik ma 112 bajtów,"}, {1397591, L"Plik ma 1397591 bajtów,"}};
    for (const auto& [length, words] : counts) {
        const std::wstring text = NotTheGameFileQuestion(File, TooShort(length));
        ExpectWords(text, {words, L"a plik gry ma ich co najmniej 2613936.",
                           L"Zapis wydłuży go do 2613936 bajtów, dopisując zera.", File});
    }
}

TEST(NotTheGameFileQuestion, NamesKnownSettingsByTheWindowsCaptions) {
    const std::uint8_t zoo[] = {0x9E, 0xF4, 0x8C, 0x62};
    const std::uint8_t unknown[] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    const std::uint8_t part[] = {0x17, 0x6B};
    const FileFindings findings{
        2700000,
        {RecogniseArea(FileAreas[0], zoo), RecogniseArea(FileAreas[1], unknown), RecogniseArea(FileAreas[2], part)}};
    const std::wstring text = NotTheGameFileQuestion(File, findings);
    ExpectWords(
        text, {L"\u2013 Przedmioty: \u201EZoo Pak numer 2\u201D \u2013 w porządku.\n",
               L"\u2013 ARROW: nieznana wartość (bajty: AA\u00A0AA\u00A0AA\u00A0AA\u00A0AA\u00A0AA\u00A0AA\u00A0AA).\n",
               L"\u2013 METER: niepełne \u2013 plik kończy się w środku tego miejsca (bajtów jest 2 z 8: "
               L"17\u00A06B).\n",
               L"może go uszkodzić", L"Czy mimo to wczytać ten plik?"});
}

// Windows labels the questions' buttons in its own language (Yes and No on an English Windows):
// each text ends in the question itself, about the step it is asked at, and names neither button,
// whatever the file held.
TEST(NotTheGameFileQuestion, AsksAYesNoQuestionAndNamesNoButton) {
    const std::uint8_t unknown[] = {0x3E, 0x59, 0x90, 0x74};
    const FileFindings cases[] = {
        TooShort(0),
        TooShort(1397591),
        {2700000,
         {RecogniseArea(FileAreas[0], unknown), RecogniseArea(FileAreas[1], {}), RecogniseArea(FileAreas[2], {})}},
    };
    const std::pair<AskedAt, const wchar_t*> questions[] = {
        {AskedAt::Load, L"\n\nCzy mimo to wczytać ten plik?"},
        {AskedAt::Save, L"\n\nCzy mimo to zapisać zmiany w tym pliku?"}};
    for (const auto& [asked, question] : questions) {
        for (const FileFindings& findings : cases) {
            const std::wstring text = NotTheGameFileQuestion(File, findings, asked);
            EXPECT_TRUE(text.ends_with(question)) << ::testing::PrintToString(text);
            for (const wchar_t* button : {L"\u201ENie\u201D", L"\u201ETak\u201D", L"Nie\u201D", L"Tak", L"Yes",
                                          L"\"No\"", L"Wybierz", L"Kliknij"})
                EXPECT_EQ(text.find(button), std::wstring::npos) << ::testing::PrintToString(button);
            // The path and the game's folder each stand on a line of their own.
            EXPECT_NE(text.find(L":\n" + File + L"\n"), std::wstring::npos);
            EXPECT_NE(text.find(L"\nGame\\data\\pak\n"), std::wstring::npos);
            // A question at a save is about saving only.
            if (asked == AskedAt::Save) {
                EXPECT_EQ(text.find(L"wczyta"), std::wstring::npos) << ::testing::PrintToString(text);
            }
        }
    }
}

// Another file in place of the loaded one, that looks like the game's: the save's question says
// it was replaced and that it looks like the game's file, lists what each area holds, and never
// says it does not look like it.
TEST(ReplacedFileQuestion, SaysTheFileWasReplacedAndLooksLikeTheGames) {
    const std::array<std::vector<std::uint8_t>, 3> bytes{SettingBytes(FileArea::Pack, ItemPack::ZooPak2),
                                                         SettingBytes(FileArea::Arrow, GaugeColour::Normal),
                                                         SettingBytes(FileArea::Meter, GaugeColour::Yellow)};
    const std::wstring text = ReplacedFileQuestion(File, RecogniseAreas(2700000, bytes, {}));
    ExpectWords(text, {L"zastąpiony innym", L":\n" + File + L"\n", L"wygląda na plik qb_e.pab.wpc z gry",
                       L"\u201EZoo Pak numer 2\u201D \u2013 w porządku.", L"\u201EŻółty\u201D \u2013 w porządku."});
    EXPECT_EQ(text.find(L"nie wygląda"), std::wstring::npos);
    EXPECT_EQ(text.find(L"wczytać"), std::wstring::npos);
    EXPECT_TRUE(text.ends_with(L"\n\nCzy zapisać zmiany w tym pliku?")) << ::testing::PrintToString(text);
}

// The file may not be written, and a copy the game reads exists: the question says why, that the
// game started without administrator rights reads the copy, how to change the file itself, and
// asks whether to save the copy alone.
TEST(CopiesOnlyQuestion, SaysTheGameReadsTheCopyAndHowToChangeTheFile) {
    const std::wstring copy = L"C:\\Users\\Gracz\\AppData\\Local\\VirtualStore\\Gry\\qb_e.pab.wpc";
    const std::wstring denied = CopiesOnlyQuestion(File, {FailureReason::AccessDenied, 5}, {copy}, Host::Windows);
    ExpectWords(denied, {L":\n" + File + L"\n", L"bez uprawnień administratora", L"\n" + copy + L"\n",
                         L"czyta tę kopię zamiast pliku", L"Uruchom jako administrator",
                         L"Plik w folderze gry zostanie taki, jaki jest."});
    EXPECT_TRUE(denied.ends_with(L"\n\nCzy zapisywać zmiany tylko w kopii?")) << ::testing::PrintToString(denied);
    const std::wstring readOnly =
        CopiesOnlyQuestion(File, {FailureReason::ReadOnly, 5}, {copy, copy + L"2"}, Host::Windows);
    ExpectWords(readOnly, {L"Tylko do odczytu", L"czyta te kopie", L"\n" + copy + L"\n" + copy + L"2\n",
                           L"Aby zmienić ten plik w folderze gry: kliknij plik prawym przyciskiem myszy, wybierz "
                           L"\u201EWłaściwości\u201D, odznacz pole \u201ETylko do odczytu\u201D, kliknij OK i"});
    EXPECT_TRUE(readOnly.ends_with(L"\n\nCzy zapisywać zmiany tylko w kopiach?")) << ::testing::PrintToString(readOnly);
    // Under Wine, beside it: the Linux way as well.
    const std::wstring readOnlyUnderWine =
        CopiesOnlyQuestion(File, {FailureReason::ReadOnly, 5}, {copy, copy + L"2"}, Host::Wine);
    ExpectWords(readOnlyUnderWine,
                {L"Aby zmienić ten plik w folderze gry: kliknij plik prawym przyciskiem myszy, wybierz "
                 L"\u201EWłaściwości\u201D, odznacz pole \u201ETylko do odczytu\u201D i kliknij OK; w Linuksie (Trovix "
                 L"działa w Wine) nadaj sobie prawo zapisu do pliku: w terminalu, w folderze pliku, wpisz chmod u+w "
                 L"qb_e.pab.wpc. Potem"});
    EXPECT_TRUE(readOnlyUnderWine.ends_with(L"\n\nCzy zapisywać zmiany tylko w kopiach?"));
}

// What the loaded files hold other than the selection: one file inline; several each under its own
// label, the copies by their folder; the gauges' note only where a gauge differs.
TEST(HeldOtherThanTickedMessage, NamesWhichFileHoldsWhat) {
    const std::wstring copy = L"C:\\Users\\Gracz\\AppData\\Local\\VirtualStore\\Gry\\qb_e.pab.wpc";
    const AreaDifference zoo{RecogniseArea(FileAreas[0], SettingBytes(FileArea::Pack, ItemPack::ZooPak2)),
                             ItemPack::HeadPak4};
    const std::uint8_t unknown[] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    const AreaDifference arrow{RecogniseArea(FileAreas[1], unknown), GaugeColour::Yellow};
    const std::wstring ending =
        L"\nPrzycisk \u201EZapisz plik\u201D zapisuje to, co jest zaznaczone w oknie, więc "
        L"przed zapisem zaznacz to, co ma zostać w ";
    const std::wstring gauges =
        L" Jeśli przy ARROW lub METER nie zaznaczysz żadnego pola, zapis zostawi ten kolor "
        L"bez zmian.";
    const std::wstring zooLine =
        L"\u2013 Przedmioty: w pliku \u201EZoo Pak numer 2\u201D, w oknie \u201EHead Pak "
        L"numer 4\u201D\n";
    const std::wstring arrowLine = L"\u2013 ARROW: w pliku nieznana wartość, w oknie \u201EŻółta\u201D\n";
    EXPECT_EQ(HeldOtherThanTickedMessage({{File, false, {zoo}}}),
              L"Wczytany plik zawiera inne ustawienia niż zaznaczone teraz w oknie:\n" + File + L"\n" + zooLine +
                  ending + L"pliku.");
    EXPECT_EQ(HeldOtherThanTickedMessage({{copy, true, {arrow}}}),
              L"Kopia wczytanego pliku w folderze VirtualStore zawiera inne ustawienia niż zaznaczone teraz w "
              L"oknie:\n" +
                  copy + L"\n" + arrowLine + ending + L"pliku." + gauges);
    EXPECT_EQ(HeldOtherThanTickedMessage({{copy, true, {zoo}}, {copy + L"2", true, {zoo, arrow}}}),
              L"Wczytane pliki zawierają inne ustawienia niż zaznaczone teraz w oknie.\n\nKopia w folderze "
              L"VirtualStore:\n" +
                  copy + L"\n" + zooLine + L"\nKopia w folderze VirtualStore:\n" + copy + L"2\n" + zooLine + arrowLine +
                  ending + L"plikach." + gauges);
}

// A byte value never breaks across lines: its bytes are joined by no-break spaces.
TEST(NotTheGameFileQuestion, KeepsEachByteValueOnOneLine) {
    const std::uint8_t unknown[] = {0x3E, 0x59, 0x90, 0x74};
    const FileFindings findings{
        2700000,
        {RecogniseArea(FileAreas[0], unknown), RecogniseArea(FileAreas[1], {}), RecogniseArea(FileAreas[2], {})}};
    const std::wstring text = NotTheGameFileQuestion(File, findings);
    ExpectWords(text, {L"(bajty: 3E\u00A059\u00A090\u00A074)"});
    EXPECT_EQ(text.find(L"3E 59"), std::wstring::npos);
}

TEST(FailureMessages, AFailureCarriesTheErrorIconAndAMissingFileAWarning) {
    for (const FailureReason reason : {FailureReason::ReadOnly, FailureReason::AccessDenied, FailureReason::InUse,
                                       FailureReason::FileMissing, FailureReason::DiskFull, FailureReason::Other})
        EXPECT_EQ(FailureIcon({reason, 5}), BoxIcon::Error) << static_cast<int>(reason);
    // No file given: nothing has failed yet, the user is asked to load one first.
    EXPECT_EQ(FailureIcon({FailureReason::EmptyPath}), BoxIcon::Warning);
}

TEST(FailureMessages, ManyFilesDroppedCountsThemInPolishAndSaysHowToLoadOne) {
    const std::pair<std::size_t, const wchar_t*> counts[] = {{2, L"naraz 2 pliki,"},
                                                             {4, L"naraz 4 pliki,"},
                                                             {5, L"naraz 5 plików,"},
                                                             {12, L"naraz 12 plików,"},
                                                             {22, L"naraz 22 pliki,"}};
    for (const auto& [count, words] : counts)
        ExpectWords(TooManyFilesDroppedMessage(count), {words, L"Nic nie zostało wczytane", L"Wczytaj plik"});
}

TEST(FailureMessages, AMissingDropLibraryIsNamedWithWhatToDo) {
    ExpectWords(DropUnavailableMessage(L"shell32.dll", ERROR_MOD_NOT_FOUND),
                {L"upuszczonego pliku", L"shell32.dll", L"126", SystemErrorText(ERROR_MOD_NOT_FOUND), L"Wczytaj plik"});
}

}  // namespace
}  // namespace trovix
