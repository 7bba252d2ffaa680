// The VirtualStore copy in the real window under Wine, laid out in the test prefix as Windows
// keeps it: a file under the prefix's Program Files, and its copy under the user's
// LOCALAPPDATA\VirtualStore. The load says so, and a save writes both or names the one that failed.
#include <gtest/gtest.h>

#include <random>

#include "commands_test_support.h"
#include "expected_layout.h"
#include "expected_texts.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::wstring Environment(const wchar_t* name) {
    wchar_t value[32768] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 32768);
    return length > 0 && length < 32768 ? value : L"";
}

class VirtualStoreCopy : public MainWindowTest {
protected:
    void SetUp() override {
        const std::wstring programs = Environment(L"ProgramFiles");
        const std::wstring local = Environment(L"LOCALAPPDATA");
        ASSERT_FALSE(programs.empty() || local.empty()) << "no ProgramFiles or LOCALAPPDATA in the prefix";
        ASSERT_EQ(programs.substr(1, 2), L":\\");
        const std::wstring game = L"TrovixTest " + std::to_wstring(std::random_device{}());
        gameFolder = fs::path(programs) / game;
        copyFolder = fs::path(local) / L"VirtualStore" / programs.substr(3) / game;
        file = gameFolder / L"qb_e.pab.wpc";
        copy = copyFolder / L"qb_e.pab.wpc";
        fs::create_directories(gameFolder);
        fs::create_directories(copyFolder);
        WriteFileBytes(file, game_);
        WriteFileBytes(copy, copy_);
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        std::error_code ignored;
        SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
        fs::remove_all(gameFolder, ignored);
        fs::remove_all(copyFolder, ignored);
    }
    std::wstring Notice() const {
        return L"Windows przechowuje kopię tego pliku w folderze VirtualStore:\n" + copy.wstring() +
               L"\n\nGra uruchomiona bez uprawnień administratora czyta tę kopię zamiast pliku:\n" + file.wstring() +
               L"\n\nDlatego Trovix zapisze zmiany w obu plikach.";
    }

    const Bytes game_ = GameFile(FullLength + 64, 0x5C);
    // An older save that went to the copy: another pack, still a file Trovix knows.
    const Bytes copy_ = GameFile(FullLength + 64, 0x5C, {ItemPack::ZooPak2, GaugeColour::Normal, GaugeColour::Normal});
    fs::path gameFolder, copyFolder, file, copy;
};

TEST_F(VirtualStoreCopy, TheLoadSaysTheGameReadsItAndTheSaveWritesBoth) {
    const auto loaded = LoadThroughDialog(window(), file);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].Text, Notice());
    EXPECT_EQ(loaded[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(loaded[0].Icon, LoadIconW(nullptr, IDI_WARNING)) << "nothing failed: a warning";
    ASSERT_EQ(window().VirtualStoreCopies().size(), 1u);
    EXPECT_EQ(fs::path(window().VirtualStoreCopies()[0]), copy);
    EXPECT_FALSE(window().SavesCopiesOnly());

    Click(window(), ControlId::PackQuarn);
    Click(window(), ControlId::ArrowYellow);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton,
                                            [this] { return FileIsClosed(file) && FileIsClosed(copy); });
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_TRUE(saved[0].Probe) << "a file was still open while \"Zapisano!\" showed";
    const PatchSelection chosen{ItemPack::QuarnPak3, GaugeColour::Yellow, GaugeColour::Normal};
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(game_, chosen));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(copy_, chosen));
}

TEST_F(VirtualStoreCopy, ACopyThatCannotBeWrittenIsNamedAndNothingSaysSaved) {
    ASSERT_EQ(LoadThroughDialog(window(), file).size(), 1u);
    ASSERT_TRUE(SetFileAttributesW(copy.c_str(), FILE_ATTRIBUTE_READONLY));
    Click(window(), ControlId::PackHead);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    const std::wstring start =
        L"Plik w folderze gry został zapisany, ale jego kopii w folderze VirtualStore nie udało się zapisać. Gra "
        L"uruchomiona bez uprawnień administratora czyta tę kopię, więc nie zobaczy zmian.\n\nNie można zapisać "
        L"pliku:\n" +
        copy.wstring() + L"\n\nPlik ma ustawiony atrybut";
    EXPECT_EQ(saved[0].Text.substr(0, start.size()), start) << saved[0].Text;
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), copy_);
}

TEST_F(VirtualStoreCopy, AFileThatCannotBeWrittenLeavesTheCopyAndSaysSo) {
    ASSERT_EQ(LoadThroughDialog(window(), file).size(), 1u);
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

// The copy is checked again at the save as the file is: another file put in its place since the
// load gets the question, and No leaves it as it is and says so, with no "Zapisano!".
TEST_F(VirtualStoreCopy, NoToACopyReplacedSinceTheLoadLeavesItAndSaysSo) {
    ASSERT_EQ(LoadThroughDialog(window(), file).size(), 1u);
    const Bytes other(FullLength + 64, 0xAA);
    const fs::path replacement = copyFolder / L"other.wpc";
    WriteFileBytes(replacement, other);
    fs::rename(replacement, copy);
    Click(window(), ControlId::PackHead);
    BoxWatcher watcher([] { return true; }, IDNO);
    Click(window(), ControlId::SaveButton);
    const auto saved = watcher.Stop();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(saved[0])) << saved[0].Text;
    EXPECT_NE(saved[0].Text.find(copy.wstring()), std::wstring::npos) << "the question names the copy";
    EXPECT_EQ(saved[1].Text,
              L"Plik w folderze gry został zapisany, ale jego kopii w folderze VirtualStore nie zapisano. Gra "
              L"uruchomiona bez uprawnień administratora czyta tę kopię, więc nie zobaczy zmian:\n" +
                  copy.wstring());
    EXPECT_EQ(ReadFileBytes(file),
              ExpectedAfterSave(game_, {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
    EXPECT_EQ(ReadFileBytes(copy), other);
}

TEST_F(VirtualStoreCopy, NoToACopyThatIsNotTheGamesLoadsNothing) {
    WriteFileBytes(copy, Bytes(FullLength + 64, 0xAA));
    const auto loaded = LoadThroughDialog(window(), file, IDNO);
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(loaded[0])) << loaded[0].Text;
    EXPECT_NE(loaded[0].Text.find(copy.wstring()), std::wstring::npos) << "the question names the copy";
    EXPECT_TRUE(window().LoadedFilePath().empty());
    EXPECT_TRUE(window().VirtualStoreCopies().empty());
}

TEST_F(VirtualStoreCopy, WithoutTheCopyTheLoadSaysNothingAndTheSaveWritesTheFile) {
    fs::remove(copy);
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    EXPECT_TRUE(window().VirtualStoreCopies().empty());
    Click(window(), ControlId::PackZoo);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, expected::Saved);
    EXPECT_FALSE(fs::exists(copy)) << "a save made a copy";
}

}  // namespace
}  // namespace trovix
