// "Wczytaj plik" on the real window, through the real open dialog: a chosen file moves the window
// to Loaded and is kept as LoadedFilePath; a cancel or a file that cannot be written changes
// nothing; the file itself is never touched.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class LoadClick : public FormTest {
protected:
    // Not loaded: the eleven choices greyed, the heading and description hidden.
    void ExpectNotLoaded() {
        EXPECT_TRUE(form().LoadedFilePath.empty());
        for (const ControlId id : Options) EXPECT_FALSE(form().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_FALSE(form().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_FALSE(form().IsVisible(ControlId::Label4));
        EXPECT_FALSE(form().IsVisible(ControlId::Label5));
    }
    void ExpectLoaded(const fs::path& path) {
        EXPECT_EQ(form().LoadedFilePath, path.wstring());
        for (const ControlId id : Options) EXPECT_TRUE(form().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_TRUE(form().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_TRUE(form().IsVisible(ControlId::Label4));
        EXPECT_TRUE(form().IsVisible(ControlId::Label5));
    }
    fs::path MakeFile(const fs::path& name, std::size_t length = 100) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, Bytes(length, 0x5C));
        return path;
    }

    TempDir dir;
};

TEST_F(LoadClick, AChosenFileIsLoadedAndLeftAsItWas) {
    const fs::path file = MakeFile("qb_e.pab.wpc", 3000);
    const auto writeTime = fs::last_write_time(file);
    EXPECT_TRUE(LoadThroughDialog(form(), file).empty());
    ExpectLoaded(file);
    EXPECT_EQ(ReadFileBytes(file), Bytes(3000, 0x5C));
    EXPECT_EQ(fs::last_write_time(file), writeTime);
    // The choices keep their start-up values.
    EXPECT_TRUE(form().IsChecked(ControlId::Option1));
    EXPECT_TRUE(form().IsChecked(ControlId::Check3));
    EXPECT_TRUE(form().IsChecked(ControlId::Check2));
    EXPECT_FALSE(form().IsVisible(ControlId::Label6));
}

// Records each control that is enabled, in the order it happens.
LRESULT CALLBACK RecordEnabling(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id, DWORD_PTR log) {
    if (message == WM_ENABLE && wParam) reinterpret_cast<std::vector<ControlId>*>(log)->push_back(static_cast<ControlId>(id));
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(LoadClick, EnablesTheChoicesInTheirOrder) {
    const ControlId expected[] = {ControlId::Option1, ControlId::Option2, ControlId::Option3, ControlId::Option4,
                                  ControlId::Option5, ControlId::Check3,  ControlId::Check4,  ControlId::Check5,
                                  ControlId::Check2,  ControlId::Check7,  ControlId::Check8};
    std::vector<ControlId> enabled;
    for (const ControlId id : expected)
        ASSERT_TRUE(SetWindowSubclass(form().Control(id), RecordEnabling, static_cast<UINT_PTR>(id),
                                      reinterpret_cast<DWORD_PTR>(&enabled)));
    LoadThroughDialog(form(), MakeFile("qb_e.pab.wpc"));
    for (const ControlId id : expected) RemoveWindowSubclass(form().Control(id), RecordEnabling, static_cast<UINT_PTR>(id));
    EXPECT_EQ(enabled, std::vector<ControlId>(std::begin(expected), std::end(expected)));
}

TEST_F(LoadClick, ACancelledFirstLoadChangesNothing) {
    EXPECT_TRUE(LoadThroughDialog(form(), {}).empty());
    ExpectNotLoaded();
}

TEST_F(LoadClick, ACancelledLaterLoadKeepsTheEarlierFile) {
    const fs::path file = MakeFile("first.wpc");
    LoadThroughDialog(form(), file);
    EXPECT_TRUE(LoadThroughDialog(form(), {}).empty());
    ExpectLoaded(file);
}

TEST_F(LoadClick, ASecondLoadKeepsTheChoicesMade) {
    LoadThroughDialog(form(), MakeFile("first.wpc"));
    Click(form(), ControlId::Option3);
    Click(form(), ControlId::Check8);
    const fs::path second = MakeFile(fs::path(u8"Gra łyżwy żółw") / "qb_e.pab.wpc");
    EXPECT_TRUE(LoadThroughDialog(form(), second).empty());
    ExpectLoaded(second);
    EXPECT_TRUE(form().IsChecked(ControlId::Option3));
    EXPECT_TRUE(form().IsChecked(ControlId::Check8));
    EXPECT_FALSE(form().IsChecked(ControlId::Check2));
    EXPECT_TRUE(form().IsVisible(ControlId::Label6));
    EXPECT_EQ(form().Caption(ControlId::Label5), L"Chcesz mieć prawdziwe zoo, co? W pakiecie jest ptak, pies i rekin.");
}

TEST_F(LoadClick, AnyNameAndAnEmptyFileAreTaken) {
    const fs::path file = MakeFile("backup.bin", 0);
    EXPECT_TRUE(LoadThroughDialog(form(), file).empty());
    ExpectLoaded(file);
    EXPECT_EQ(fs::file_size(file), 0u);
}

// A file the save could not write is refused at once, with one box that names it; the window
// (and an earlier file) stay as they were.
TEST_F(LoadClick, AReadOnlyFileIsRefusedWithAMessage) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(form(), earlier);
    const fs::path file = MakeFile("qb_e.pab.wpc");
    MarkedReadOnly readOnly(file);
    ASSERT_TRUE(readOnly.Marked());
    const auto boxes = LoadThroughDialog(form(), file);
    readOnly.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"Tylko do odczytu"), std::wstring::npos) << boxes[0].Text;
    ExpectLoaded(earlier);
}

TEST_F(LoadClick, AFileHeldByTheGameIsRefusedWithAMessage) {
    const fs::path file = MakeFile("qb_e.pab.wpc");
    HeldByTheGame game(file);
    ASSERT_TRUE(game.Held());
    const auto boxes = LoadThroughDialog(form(), file);
    game.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    ExpectNotLoaded();
}

// The dialog's library is loaded on the click; when the system cannot give it, one box says which
// library and what to do, and the window stays as it was.
TEST_F(LoadClick, ADialogLibraryThatCannotBeLoadedIsReportedInABox) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(form(), earlier);
    form().CommonDialog1.Library = L"trovix-no-such-dialog.dll";
    const auto boxes = ClickAndCollectBoxes(form(), ControlId::Command1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"trovix-no-such-dialog.dll"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"okna wyboru pliku"), std::wstring::npos) << boxes[0].Text;
    ExpectLoaded(earlier);
}

}  // namespace
}  // namespace trovix
