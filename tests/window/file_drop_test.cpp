// Files dropped on the real window (WM_DROPFILES with a drop made as the shell makes it): one
// file takes the same steps as one chosen in the dialog (the check, the question, the failure
// messages, LoadedFilePath); more than one loads nothing and says so.
#include <windows.h>

#include <shlobj.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "commands_test_support.h"
#include "dropped_files.h"
#include "expected_texts.h"
#include "messages.h"
#include "win32_file_holders.h"
#include "window_test_seams.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A drop as the shell hands it over: global memory with a DROPFILES header and the full paths,
// each ended by a NUL, then one more NUL. The window owns it once it is sent.
HDROP MakeDrop(const std::vector<fs::path>& paths) {
    std::wstring names;
    for (const fs::path& path : paths) names += path.wstring() + L'\0';
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GHND, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(memory));
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(), names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);
    return static_cast<HDROP>(memory);
}

class FileDrop : public MainWindowTest {
protected:
    std::vector<SeenBox> Drop(const std::vector<fs::path>& paths, int answer = IDOK) {
        BoxWatcher watcher([] { return true; }, answer);
        SendMessageW(window().Handle(), WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(paths)), 0);
        Pump(window());
        return watcher.Stop();
    }
    fs::path MakeFileOf(const fs::path& name, const Bytes& content) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, content);
        return path;
    }
    fs::path MakeGameFile(const fs::path& name) { return MakeFileOf(name, GameFile(FullLength + 64, 0x5C)); }
    bool Loaded() {
        return probe().IsEnabled(ControlId::PackZoo) && probe().IsEnabled(ControlId::MeterYellow) &&
               probe().IsVisible(ControlId::PackDescription);
    }

    TempDir dir;
};

TEST_F(FileDrop, TheWindowTakesDrops) {
    EXPECT_TRUE(GetWindowLongW(window().Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
}

// The shell's library costs every start that loads it: the window loads it on the first drop.
TEST_F(FileDrop, TheShellsLibraryIsLoadedOnTheFirstDropNotBefore) {
    if (GetModuleHandleW(L"shell32.dll") != nullptr) GTEST_SKIP() << "this test process had it loaded already";
    const fs::path file = MakeGameFile("qb_e.pab.wpc");
    EXPECT_EQ(GetModuleHandleW(L"shell32.dll"), nullptr) << "loaded with the window";
    EXPECT_TRUE(Drop({file}).empty());
    EXPECT_NE(GetModuleHandleW(L"shell32.dll"), nullptr);
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
}

TEST_F(FileDrop, OneGameFileIsLoadedWithNoBoxAndASaveWritesIt) {
    const fs::path file = MakeGameFile(fs::path(u8"Gra łyżwy") / "qb_e.pab.wpc");
    EXPECT_TRUE(Drop({file}).empty());
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(Loaded());
    EXPECT_EQ(ReadFileBytes(file), GameFile(FullLength + 64, 0x5C));
    Click(window(), ControlId::PackHead);
    const auto saved = ClickAndCollectBoxes(window(), ControlId::SaveButton);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Text, L"Zapisano!");
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(GameFile(FullLength + 64, 0x5C),
                                                     {ItemPack::HeadPak4, GaugeColour::Normal, GaugeColour::Normal}));
}

// The dialog's question, with the same answers.
TEST_F(FileDrop, AFileThatIsNotTheGamesIsAskedAbout) {
    const fs::path earlier = MakeGameFile("earlier.wpc");
    ASSERT_TRUE(Drop({earlier}).empty());
    const fs::path other = MakeFileOf("qb.pab.wpc", Bytes(FullLength + 64, 0xAA));
    auto boxes = Drop({other}, IDNO);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
    EXPECT_EQ(probe().LoadedFilePath(), earlier.wstring());
    boxes = Drop({other}, IDYES);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(IsNotTheGameFileQuestion(boxes[0])) << boxes[0].Text;
    EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes[1])) << boxes[1].Text;
    EXPECT_EQ(probe().LoadedFilePath(), other.wstring());
    EXPECT_EQ(ReadFileBytes(other), Bytes(FullLength + 64, 0xAA));
}

// A dropped file holding other settings than those ticked gets the same box as one chosen in the
// dialog, and the load ticks nothing.
TEST_F(FileDrop, AFileHoldingOtherSettingsIsToldOfAsInTheDialog) {
    const fs::path file = MakeFileOf(
        "qb_e.pab.wpc", GameFile(FullLength + 64, 0x5C, {ItemPack::ZooPak2, GaugeColour::Violet, GaugeColour::Yellow}));
    const auto boxes = Drop({file});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(IsHeldOtherThanTickedBox(boxes[0])) << boxes[0].Text;
    for (const wchar_t* held : {L"w pliku \u201EZoo Pak numer 2\u201D", L"w pliku \u201EFiolet\u201D",
                                L"w pliku \u201E\u017B\u00F3\u0142ty\u201D"})
        EXPECT_NE(boxes[0].Text.find(held), std::wstring::npos) << ::testing::PrintToString(held);
    EXPECT_EQ(probe().LoadedFilePath(), file.wstring());
    EXPECT_TRUE(window().IsChecked(ControlId::PackNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::ArrowNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterNormal));
}

TEST_F(FileDrop, AFileThatCannotBeReadGetsTheLoadsFailureMessage) {
    const fs::path file = MakeGameFile("qb_e.pab.wpc");
    HeldExclusively holder(file);
    ASSERT_TRUE(holder.Held());
    const auto boxes = Drop({file});
    holder.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, expected::LoadOfFileInUse(file.wstring()));
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_TRUE(probe().LoadedFilePath().empty());
    EXPECT_FALSE(Loaded());
}

TEST_F(FileDrop, AFolderIsTurnedAwayAsTheDialogsPickWouldBe) {
    const auto boxes = Drop({dir.Path()});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text.rfind(L"Nie można wczytać pliku:\n" + dir.Path().wstring(), 0), 0u) << boxes[0].Text;
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_FALSE(Loaded());
}

// Which of several was meant is not guessed: one warning, and the earlier file stays loaded.
TEST_F(FileDrop, SeveralFilesLoadNothingAndSaySo) {
    const fs::path earlier = MakeGameFile("earlier.wpc");
    ASSERT_TRUE(Drop({earlier}).empty());
    const fs::path first = MakeGameFile("a.wpc"), second = MakeGameFile("b.wpc"), third = MakeGameFile("c.wpc");
    for (const auto& files : {std::vector{first, second}, std::vector{first, second, third}}) {
        const auto boxes = Drop(files);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, TooManyFilesDroppedMessage(files.size()));
        EXPECT_EQ(boxes[0].Buttons, std::vector<int>{IDOK});
        EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_WARNING));
        EXPECT_EQ(probe().LoadedFilePath(), earlier.wstring());
    }
}

TEST_F(FileDrop, ALibraryThatCannotReadTheDropIsReportedInABox) {
    WindowTestSeams seams;
    seams.PutInPlaceOf(DropLibrary, L"trovix-no-such-shell.dll");
    const auto boxes = Drop({MakeGameFile("qb_e.pab.wpc")});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, DropUnavailableMessage(L"trovix-no-such-shell.dll", ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_FALSE(Loaded());
}

}  // namespace
}  // namespace trovix
