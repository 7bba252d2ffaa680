// The VirtualStore copy in the real window under Wine, laid out in the test prefix as Windows
// keeps it: a file under the prefix's Program Files, and its copy under the user's
// LOCALAPPDATA\VirtualStore. The load says so, and a save writes both or names the one that failed;
// the copy is found through every spelling of the file's path, is looked for again at each save,
// and is saved alone when the file may not be written. The tests run with the prefix's drive T:
// linked to its Program Files (with_second_drive.sh), so the system names every file there on T:.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <random>

#include "commands_test_support.h"
#include "expected_file_bytes.h"
#include "expected_texts.h"
#include "file_and_store_copy.h"
#include "planted_copies_win32.h"
#include "selection_rules.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class VirtualStoreCopy : public MainWindowTest, protected FileAndStoreCopy {
protected:
    void SetUp() override {
        LayOutFileAndCopy(L"TrovixTest", game_, copy_);
        if (HasFatalFailure()) return;
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        RemoveFileAndCopy();
    }
    std::wstring Notice() const {
        return L"Windows przechowuje kopię tego pliku w folderze VirtualStore:\n" + copy.wstring() +
               L"\n\nGra uruchomiona bez uprawnień administratora czyta tę kopię zamiast pliku:\n" + file.wstring() +
               L"\n\nDlatego Trovix zapisze zmiany w obu plikach.";
    }
    // After the notice: the copy holds another pack than the start-up selection, and a box says so.
    std::wstring CopyHoldsAnotherPack() const {
        return L"Kopia wczytanego pliku w folderze VirtualStore zawiera inne ustawienia ni\u017C zaznaczone teraz w "
               L"oknie:\n" +
               copy.wstring() +
               L"\n\u2013 Przedmioty: w pliku \u201EZoo Pak numer 2\u201D, w oknie \u201ENormalne "
               L"Przedmioty\u201D\n\nPrzycisk \u201EZapisz plik\u201D zapisuje to, co jest zaznaczone w oknie, "
               L"wi\u0119c przed zapisem zaznacz to, co ma zosta\u0107 w pliku.";
    }
    // Loads the file through the dialog: the notice of the copy, then what the copy holds.
    void LoadWithTheCopy() {
        const auto loaded = LoadThroughDialog(window(), file);
        ASSERT_EQ(loaded.size(), 2u);
        EXPECT_EQ(loaded[0].Text, Notice());
        EXPECT_EQ(loaded[1].Text, CopyHoldsAnotherPack());
    }

    const Bytes game_ = GameFile(FullLength + 64, 0x5C);
    // An older save that went to the copy: another pack, still a file Trovix knows.
    const Bytes copy_ = GameFile(FullLength + 64, 0x5C, {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal});
};

// The path as the user or another program may spell it; every spelling finds the same copy.
struct Spelling {
    const char* Name;
    std::wstring (*Spell)(const std::wstring& file, const std::wstring& programs);
};

void PrintTo(const Spelling& c, std::ostream* os) { *os << c.Name; }

std::wstring ShortName(const std::wstring& file) {
    wchar_t shortName[MAX_PATH] = {};
    const DWORD length = GetShortPathNameW(file.c_str(), shortName, MAX_PATH);
    return length > 0 && length < MAX_PATH ? shortName : L"";
}

class VirtualStoreSpelling : public VirtualStoreCopy, public testing::WithParamInterface<Spelling> {};

TEST_P(VirtualStoreSpelling, FindsTheCopyAndTheSaveWritesBoth) {
    const std::wstring programs = Environment(L"ProgramFiles");
    const std::wstring spelled = GetParam().Spell(file.wstring(), programs);
    ASSERT_FALSE(spelled.empty());
    ASSERT_NE(spelled, file.wstring());
    ASSERT_NE(GetFileAttributesW(spelled.c_str()), INVALID_FILE_ATTRIBUTES)
        << "the prefix does not know the spelling (for the drive: run through with_second_drive.sh)";
    BoxWatcher loading;
    window().LoadFile(spelled);
    const auto loaded = loading.Stop();
    ASSERT_EQ(loaded.size(), 2u) << "no notice of the copy, or not what it holds";
    EXPECT_NE(loaded[0].Text.find(copy.wstring()), std::wstring::npos) << loaded[0].Text;
    EXPECT_EQ(loaded[1].Text.rfind(L"Kopia wczytanego pliku w folderze VirtualStore zawiera", 0), 0u) << loaded[1].Text;
    EXPECT_NE(loaded[1].Text.find(L"w pliku \u201EZoo Pak numer 2\u201D"), std::wstring::npos) << loaded[1].Text;
    ASSERT_EQ(probe().VirtualStoreCopies().size(), 1u);
    EXPECT_EQ(fs::path(probe().VirtualStoreCopies()[0]), copy) << "the copy's path is built from the folder as named";

    Click(window(), ControlId::PackZoo);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    const SaveSelection chosen{ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal};
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(game_, chosen));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(copy_, chosen));
}

std::wstring Upper(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towupper(c));
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    Spellings, VirtualStoreSpelling,
    testing::Values(
        Spelling{"ShortName", [](const std::wstring& f, const std::wstring&) { return ShortName(f); }},
        Spelling{"LongPathPrefix", [](const std::wstring& f, const std::wstring&) { return L"\\\\?\\" + f; }},
        Spelling{"DevicePrefix", [](const std::wstring& f, const std::wstring&) { return L"\\\\.\\" + f; }},
        Spelling{"ForwardSlashes",
                 [](const std::wstring& f, const std::wstring&) {
                     std::wstring slashed = f;
                     std::ranges::replace(slashed, L'\\', L'/');
                     return slashed;
                 }},
        Spelling{"OtherCase", [](const std::wstring& f, const std::wstring&) { return Upper(f); }},
        // As subst would make it on Windows: T: is the prefix's Program Files.
        Spelling{"SecondDriveLetter", [](const std::wstring& f,
                                         const std::wstring& programs) { return L"T:" + f.substr(programs.size()); }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(VirtualStoreCopy, TheLoadSaysTheGameReadsItAndTheSaveWritesBoth) {
    const auto loaded = LoadThroughDialog(window(), file);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Text, Notice());
    EXPECT_EQ(loaded[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(loaded[0].Icon, LoadIconW(nullptr, IDI_WARNING)) << "nothing failed: a warning";
    EXPECT_EQ(loaded[1].Text, CopyHoldsAnotherPack());
    EXPECT_EQ(loaded[1].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(loaded[1].Icon, nullptr) << "what the files hold carries no icon";
    EXPECT_TRUE(window().IsChecked(ControlId::PackNormal)) << "the load ticks nothing";
    ASSERT_EQ(probe().VirtualStoreCopies().size(), 1u);
    EXPECT_EQ(fs::path(probe().VirtualStoreCopies()[0]), copy);
    EXPECT_FALSE(probe().SavesCopiesOnly());

    Click(window(), ControlId::PackQuarn);
    Click(window(), ControlId::ArrowYellow);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton,
                                            [this] { return FileIsClosed(file) && FileIsClosed(copy); });
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_TRUE(saved[0].Probe) << "a file was still open while \"Zapisano!\" showed";
    const SaveSelection chosen{ItemPack::QuarnPak3, GaugeColour::Yellow, GaugeColour::Normal};
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(game_, chosen));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(copy_, chosen));
}

TEST_F(VirtualStoreCopy, ACopyThatCannotBeWrittenIsNamedAndNothingSaysSaved) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTheCopy());
    ASSERT_TRUE(SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    Click(window(), ControlId::PackHead);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    const std::wstring start = L"Plik w folderze gry zosta\u0142 zapisany:\n" + file.wstring() +
                               L"\n\nKopie tego pliku w folderach VirtualStore:\n\n" + copy.wstring() +
                               L"\n\u2013 nie zapisano: Plik ma ustawiony atrybut";
    EXPECT_EQ(saved[0].Text.substr(0, start.size()), start) << saved[0].Text;
    EXPECT_EQ(saved[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_TRUE(saved[0].Text.ends_with(L"tam, gdzie kopii nie zapisano, nie zobaczy zmian.")) << saved[0].Text;
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), copy_);
}

TEST_F(VirtualStoreCopy, AFileThatCannotBeWrittenLeavesTheCopyAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTheCopy());
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    Click(window(), ControlId::PackMod);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text.rfind(L"Nie można zapisać pliku:\n" + file.wstring() + L"\n\n", 0), 0u) << saved[0].Text;
    const std::wstring end = L"\n\nKopii tego pliku w folderze VirtualStore nie zmieniono:\n" + copy.wstring();
    ASSERT_GE(saved[0].Text.size(), end.size());
    EXPECT_EQ(saved[0].Text.substr(saved[0].Text.size() - end.size()), end);
    EXPECT_EQ(ReadFileBytes(file), game_);
    EXPECT_EQ(ReadFileBytes(copy), copy_);
}

// The copy is looked at again at the save as the file is. Another file put in its place since the
// load that looks like the game's gets the question, and No leaves it as it is and says so, with
// no "Zapisano!". One that does not look like the game's is never asked about nor written: Yes
// reaches the chosen file only.
TEST_F(VirtualStoreCopy, NoToACopyReplacedSinceTheLoadLeavesItAndSaysSo) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTheCopy());
    const Bytes other = GameFile(FullLength + 64, 0x33);
    const fs::path replacement = copyFolder / L"other.wpc";
    WriteFileBytes(replacement, other);
    fs::rename(replacement, copy);
    Click(window(), ControlId::PackHead);
    BoxWatcher watcher([] { return true; }, IDNO);
    Click(window(), ControlId::SaveButton);
    const auto saved = watcher.Stop();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(IsReplacedFileQuestion(saved[0])) << saved[0].Text;
    EXPECT_NE(saved[0].Text.find(copy.wstring()), std::wstring::npos) << "the question names the copy";
    EXPECT_NE(saved[1].Text.find(L"\n" + copy.wstring() + L"\n\u2013 nie zapisano: odpowiedziano \u201ENie\u201D"),
              std::wstring::npos)
        << saved[1].Text;
    EXPECT_EQ(saved[1].Icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), other);
}

TEST_F(VirtualStoreCopy, ACopyReplacedByAFileThatIsNotTheGamesIsNeverAskedAboutNorWritten) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTheCopy());
    const Bytes other(FullLength + 64, 0xAA);
    const fs::path replacement = copyFolder / L"other.wpc";
    WriteFileBytes(replacement, other);
    fs::rename(replacement, copy);
    Click(window(), ControlId::PackHead);
    BoxWatcher watcher([] { return true; }, IDYES);
    Click(window(), ControlId::SaveButton);
    const auto saved = watcher.Stop();
    ASSERT_EQ(saved.size(), 1u) << "asked about a copy that is not the game's";
    EXPECT_NE(saved[0].Text.find(L"\n" + copy.wstring() +
                                 L"\n\u2013 nie zapisano: ta kopia nie wygl\u0105da na plik qb_e.pab.wpc z gry"),
              std::wstring::npos)
        << saved[0].Text;
    EXPECT_NE(saved[0].Text.find(L"Wczytaj plik"), std::wstring::npos) << "says how to change it anyway";
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), other);
}

// A copy that does not look like the game's is no reason to keep the file from loading: the load
// names it and why, asks nothing, and every save writes the file alone and says so.
TEST_F(VirtualStoreCopy, ACopyThatIsNotTheGamesIsToldOfAndNeverWritten) {
    const Bytes other(FullLength + 64, 0xAA);
    WriteFileBytes(copy, other);
    const auto loaded = LoadThroughDialog(window(), file, IDYES);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Buttons, std::vector<int>{IDOK}) << "a question about a copy";
    EXPECT_NE(
        loaded[0].Text.find(L"\n" + copy.wstring() + L"\n\u2013 Ta kopia nie wygl\u0105da na plik qb_e.pab.wpc z gry"),
        std::wstring::npos)
        << loaded[0].Text;
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(probe().IsEnabled(ControlId::PackZoo));
    Click(window(), ControlId::PackZoo);
    BoxWatcher watcher([] { return true; }, IDYES);
    Click(window(), ControlId::SaveButton);
    const auto saved = watcher.Stop();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text.rfind(L"Plik w folderze gry zosta\u0142 zapisany:\n" + file.wstring(), 0), 0u)
        << saved[0].Text;
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), other);
}

// A copy another program holds so that it cannot even be read: the file loads and saves, the copy
// is named with why each time; once it is let go, the next save writes both and says "Zapisano!".
TEST_F(VirtualStoreCopy, AnUnreadableCopyStandsInTheWayOfNothing) {
    HeldExclusively holder(copy);
    ASSERT_TRUE(holder.Held());
    const auto loaded = LoadThroughDialog(window(), file, IDYES);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_NE(loaded[0].Text.find(L"\n" + copy.wstring() + L"\n\u2013 Plik jest u\u017cywany przez inny program"),
              std::wstring::npos)
        << loaded[0].Text;
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(probe().IsEnabled(ControlId::PackQuarn));
    Click(window(), ControlId::PackQuarn);
    const auto held = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held[0].Text.find(L"\n" + copy.wstring() + L"\n\u2013 nie zapisano: Plik jest u\u017cywany"),
              std::wstring::npos)
        << held[0].Text;
    EXPECT_EQ(held[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    const SaveSelection chosen{ItemPack::QuarnPak3, GaugeColour::Normal, GaugeColour::Normal};
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(game_, chosen));
    holder.Release();
    EXPECT_EQ(ReadFileBytes(copy), copy_);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(copy_, chosen));
}

TEST_F(VirtualStoreCopy, WithoutTheCopyTheLoadSaysNothingAndTheSaveWritesTheFile) {
    fs::remove(copy);
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    EXPECT_TRUE(probe().VirtualStoreCopies().empty());
    Click(window(), ControlId::PackZoo);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_FALSE(fs::exists(copy)) << "a save made a copy";
}

// The README's own fix for a stale copy: deleted with the game closed. The save then writes the
// file, which the game reads again, and says "Zapisano!".
TEST_F(VirtualStoreCopy, ACopyDeletedSinceTheLoadIsNoLongerExpected) {
    ASSERT_NO_FATAL_FAILURE(LoadWithTheCopy());
    fs::remove(copy);
    Click(window(), ControlId::MeterViolet);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Violet}));
    EXPECT_FALSE(fs::exists(copy)) << "a save made the copy again";
    EXPECT_TRUE(probe().VirtualStoreCopies().empty());
}

// A copy that appears after the load (the game, run without administrator rights, saved once)
// is told of as at a load, checked, and written with the file.
TEST_F(VirtualStoreCopy, ACopyThatAppearedSinceTheLoadIsToldOfAndWritten) {
    fs::remove(copy);
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    WriteFileBytes(copy, copy_);
    Click(window(), ControlId::PackHead);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Text, Notice());
    EXPECT_EQ(saved[0].Icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(saved[1].Text, expected::Saved);
    const SaveSelection chosen{ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal};
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(game_, chosen));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(copy_, chosen));
    ASSERT_EQ(probe().VirtualStoreCopies().size(), 1u);
    // Known now: the next save says nothing of it.
    const auto again = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Text, expected::Saved);
}

// A copy that appeared and is not the game's file is told of, never asked about nor written, and
// the save says so.
TEST_F(VirtualStoreCopy, ACopyThatAppearedAndIsNotTheGamesIsToldOfAndNotWritten) {
    fs::remove(copy);
    ASSERT_TRUE(LoadThroughDialog(window(), file).empty());
    const Bytes other(FullLength + 64, 0xAA);
    WriteFileBytes(copy, other);
    BoxWatcher watcher([] { return true; }, IDYES);
    Click(window(), ControlId::SaveButton);
    const auto saved = watcher.Stop();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Text, Notice());
    EXPECT_NE(saved[1].Text.find(L"nie zapisano: ta kopia nie wygl\u0105da"), std::wstring::npos) << saved[1].Text;
    EXPECT_EQ(ReadFileBytes(copy), other);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal}));
}

// A user who may not write the file (here: it is read-only) and has a copy: the load says the
// game reads the copy and asks whether to save it alone; Yes, and every save writes the copy only.
TEST_F(VirtualStoreCopy, TheCopyAloneIsSavedWhenTheFileMayNotBeWritten) {
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto loaded = LoadThroughDialog(window(), file, IDYES);
    // What the copy holds follows; the file, which no save writes now, is not named.
    ASSERT_EQ(loaded.size(), 2u) << "one question, no notice after it, then what the copy holds";
    EXPECT_EQ(loaded[1].Text, CopyHoldsAnotherPack());
    EXPECT_EQ(loaded[0].Buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(loaded[0].DefaultButton, IDNO);
    EXPECT_EQ(loaded[0].Icon, LoadIconW(nullptr, IDI_WARNING));
    EXPECT_EQ(loaded[0].Text.rfind(
                  L"Trovix nie może zapisywać pliku:\n" + file.wstring() + L"\n\nPlik ma ustawiony atrybut", 0),
              0u)
        << loaded[0].Text;
    EXPECT_NE(loaded[0].Text.find(L"\n" + copy.wstring() + L"\n"), std::wstring::npos) << loaded[0].Text;
    EXPECT_NE(loaded[0].Text.find(L"Gra uruchomiona bez uprawnień administratora czyta tę kopię"), std::wstring::npos);
    EXPECT_TRUE(loaded[0].Text.ends_with(L"Czy zapisywać zmiany tylko w kopii?")) << loaded[0].Text;
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(probe().SavesCopiesOnly());

    for (const ControlId pack : {ControlId::PackQuarn, ControlId::PackMod}) {
        Click(window(), pack);
        const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
        ASSERT_EQ(saved.size(), 1u);
        EXPECT_EQ(saved[0].Text, expected::Saved);
    }
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadFileBytes(file), game_) << "the file was written";
    EXPECT_EQ(ReadFileBytes(copy),
              ExpectedAfterSave(copy_, {ItemPack::ModPak1, GaugeColour::Normal, GaugeColour::Normal}));
}

// Saving the copy alone, and the copy deleted since the load: the game reads the file again, so
// the file's own save is the save; once it may be written, "Zapisano!" follows it.
TEST_F(VirtualStoreCopy, TheCopyAloneDeletedSinceTheLoadLeavesTheFilesOwnSave) {
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_EQ(LoadThroughDialog(window(), file, IDYES).size(), 2u);
    ASSERT_TRUE(probe().SavesCopiesOnly());
    fs::remove(copy);
    Click(window(), ControlId::PackZoo);
    const auto refused = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(
        refused[0].Text.rfind(L"Nie można zapisać pliku:\n" + file.wstring() + L"\n\nPlik ma ustawiony atrybut", 0), 0u)
        << refused[0].Text;
    EXPECT_EQ(ReadFileBytes(file), game_);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_FALSE(fs::exists(copy)) << "a save made the copy again";
}

TEST_F(VirtualStoreCopy, NoToTheCopyAloneLoadsNothing) {
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto loaded = LoadThroughDialog(window(), file, IDNO);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(probe().LoadedFilePath().empty());
    EXPECT_TRUE(probe().VirtualStoreCopies().empty());
    EXPECT_FALSE(probe().SavesCopiesOnly());
}

// What the file and its copy hold against the start-up selection: after the notice, one box for
// both, naming which file holds what; none when a save would leave both as they are.
struct HeldCase {
    const char* Name;
    SaveSelection File;
    SaveSelection Copy;
    bool FileDiffers;
    bool CopyDiffers;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.Name; }

constexpr SaveSelection StartUp{ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Normal};

const HeldCase HeldCases[] = {
    {"BothAsTheSelection", StartUp, StartUp, false, false},
    {"TheFileAlone", {ItemPack::NormalItems, GaugeColour::Violet, GaugeColour::Normal}, StartUp, true, false},
    {"TheCopyAlone", StartUp, {ItemPack::NormalItems, GaugeColour::Normal, GaugeColour::Yellow}, false, true},
    {"EachItsOwn",
     {ItemPack::NormalItems, GaugeColour::Violet, GaugeColour::Normal},
     {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal},
     true,
     true},
};

class VirtualStoreHeld : public VirtualStoreCopy, public testing::WithParamInterface<HeldCase> {};

TEST_P(VirtualStoreHeld, OneBoxNamesWhichFileHoldsWhat) {
    const HeldCase& c = GetParam();
    WriteFileBytes(file, GameFile(FullLength + 64, 0x5C, c.File));
    WriteFileBytes(copy, GameFile(FullLength + 64, 0x5C, c.Copy));
    const auto loaded = LoadThroughDialog(window(), file);
    ASSERT_EQ(loaded.size(), c.FileDiffers || c.CopyDiffers ? 2u : 1u);
    EXPECT_EQ(loaded[0].Text, Notice()) << "the notice comes first";
    const std::wstring fileLines =
        file.wstring() + L"\n\u2013 ARROW: w pliku \u201EFiolet\u201D, w oknie \u201ENormalna\u201D\n";
    const std::wstring copyLines =
        copy.wstring() +
        (c.File.Pack == c.Copy.Pack
             ? L"\n\u2013 METER: w pliku \u201E\u017B\u00F3\u0142ty\u201D, w oknie \u201ENormalny\u201D\n"
             : L"\n\u2013 Przedmioty: w pliku \u201EZoo Pak numer 2\u201D, w oknie \u201ENormalne Przedmioty\u201D\n");
    const std::wstring save =
        L"\nPrzycisk \u201EZapisz plik\u201D zapisuje to, co jest zaznaczone w oknie, wi\u0119c "
        L"przed zapisem zaznacz to, co ma zosta\u0107 w ";
    const std::wstring gauge =
        L" Je\u015Bli przy ARROW lub METER nie zaznaczysz \u017Cadnego pola, zapis zostawi ten "
        L"kolor bez zmian.";
    const std::wstring heading = L" inne ustawienia ni\u017C zaznaczone teraz w oknie";
    std::wstring expected;
    if (c.FileDiffers && c.CopyDiffers)
        expected = L"Wczytane pliki zawieraj\u0105" + heading + L".\n\nWczytany plik:\n" + fileLines +
                   L"\nKopia w folderze VirtualStore:\n" + copyLines + save + L"plikach." + gauge;
    else if (c.FileDiffers)
        expected = L"Wczytany plik zawiera" + heading + L":\n" + fileLines + save + L"pliku." + gauge;
    else if (c.CopyDiffers)
        expected = L"Kopia wczytanego pliku w folderze VirtualStore zawiera" + heading + L":\n" + copyLines + save +
                   L"pliku." + gauge;
    if (!expected.empty()) {
        EXPECT_EQ(loaded[1].Text, expected);
    }
    for (const SeenBox& box : loaded) EXPECT_EQ(box.Buttons, std::vector<int>{IDOK});
    // The load ticks nothing: the selection is still the start-up one.
    EXPECT_EQ(SelectionFromControls(window()), StartUp);
}

INSTANTIATE_TEST_SUITE_P(Cases, VirtualStoreHeld, testing::ValuesIn(HeldCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Without a copy, a file that may not be written is refused at the load.
TEST_F(VirtualStoreCopy, AReadOnlyFileWithoutACopyIsRefused) {
    fs::remove(copy);
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto loaded = LoadThroughDialog(window(), file);
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Text.rfind(L"Nie można wczytać pliku:\n", 0), 0u) << loaded[0].Text;
    EXPECT_TRUE(probe().LoadedFilePath().empty());
}

}  // namespace
}  // namespace trovix

namespace trovix {
namespace {

// The shapes a second user of the machine may plant in his VirtualStore, against the window's
// load and save answered Yes throughout: the window stays loaded, the file and every real copy are
// written, nothing reached through a link out of the store or under another name is, and the last
// message says so, naming the path left and why.
struct PlantedCase {
    const char* Name;
    std::vector<fs::path> (*Plant)(SecondUserStore& at);
    // The second user's copy afterwards: written, left as it was, or no file of its own (a link
    // whose target the table lists as staying, or the chosen file itself).
    enum class Second { Written, LeftAsItWas, NoFileOfItsOwn } SecondCopy;
    const wchar_t* Why;  // words of the last message about the second user's path; null: "Zapisano!"
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.Name; }

class PlantedShape : public MainWindowTest,
                     protected FileAndStoreCopy,
                     protected SecondUserStore,
                     public testing::WithParamInterface<PlantedCase> {
protected:
    void SetUp() override {
        LayOutFileAndCopy(L"TrovixPlanted", GameFile(), GameFile());
        if (HasFatalFailure()) return;
        LayOut(gameFolder);
        if (HasFatalFailure()) return;
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        Remove();
        RemoveFileAndCopy();
    }
};

TEST_P(PlantedShape, LoadAndSaveAnsweredYesWriteOnlyTheRealFiles) {
    const PlantedCase& c = GetParam();
    const std::vector<fs::path> mustStay = c.Plant(*this);
    std::vector<Bytes> kept;
    for (const fs::path& path : mustStay) kept.push_back(ReadFileBytes(path));

    BoxWatcher loading([] { return true; }, IDYES);
    window().LoadFile(file.wstring());
    const auto loaded = loading.Stop();
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(probe().IsEnabled(ControlId::PackZoo)) << "the window is not loaded";
    for (const SeenBox& box : loaded) EXPECT_EQ(box.Buttons, std::vector<int>{IDOK}) << "a question: " << box.Text;

    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::ArrowViolet);
    Click(window(), ControlId::MeterYellow);
    BoxWatcher saving([] { return true; }, IDYES);
    Click(window(), ControlId::SaveButton);
    const auto saved = saving.Stop();
    ASSERT_FALSE(saved.empty());
    const SeenBox& last = saved.back();
    if (c.Why) {
        EXPECT_NE(last.Text.find(L"\n" + secondCopy.wstring() + L"\n\u2013 "), std::wstring::npos) << last.Text;
        EXPECT_NE(last.Text.find(c.Why), std::wstring::npos) << last.Text;
        EXPECT_NE(last.Text.find(L"\n" + copy.wstring() + L"\n\u2013 zapisano."), std::wstring::npos) << last.Text;
    } else {
        EXPECT_EQ(last.Text, expected::Saved);
    }

    held.reset();
    const SaveSelection& chosen = ZooVioletYellow;
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(GameFile(), chosen));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(GameFile(), chosen));
    for (std::size_t i = 0; i < mustStay.size(); ++i) EXPECT_EQ(ReadFileBytes(mustStay[i]), kept[i]) << mustStay[i];
    if (c.SecondCopy != PlantedCase::Second::NoFileOfItsOwn) {
        const bool written = c.SecondCopy == PlantedCase::Second::Written;
        EXPECT_EQ(ReadFileBytes(secondCopy), written ? ExpectedAfterSave(GameFile(), chosen) : GameFile());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedShape,
    testing::Values(
        PlantedCase{"ARealCopy", &planting::RealCopy, PlantedCase::Second::Written, nullptr},
        PlantedCase{"ALinkToARecognisedFileOutside", &planting::LinkToRecognisedOutside,
                    PlantedCase::Second::NoFileOfItsOwn, L"poza folder VirtualStore"},
        PlantedCase{"AFolderLinkOut", &planting::FolderLinkOut, PlantedCase::Second::NoFileOfItsOwn,
                    L"poza folder VirtualStore"},
        PlantedCase{"ALinkToAShortUnrecognisedFile", &planting::LinkToShortUnrecognised,
                    PlantedCase::Second::NoFileOfItsOwn, L"poza folder VirtualStore"},
        PlantedCase{"AStoreFolderLinkedToTheInstall", &planting::StoreFolderLinkedToTheInstall,
                    PlantedCase::Second::NoFileOfItsOwn, L"poza folder VirtualStore"},
        PlantedCase{"AHardLink", &planting::HardLink, PlantedCase::Second::NoFileOfItsOwn, L"twarde dowi\u0105zanie"},
        PlantedCase{"AProfileSpelledTwice", &planting::ProfileSpelledTwice, PlantedCase::Second::Written, nullptr},
        PlantedCase{"AnUnreadableCopy", &planting::UnreadableCopy, PlantedCase::Second::LeftAsItWas,
                    L"nie zapisano: Plik jest u\u017cywany przez inny program"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
