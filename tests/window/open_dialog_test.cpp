// ShowOpenDialog over the real open dialog of the Wine prefix, driven from a second thread.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "dialog_driver.h"
#include "open_dialog.h"
#include "starting_folder.h"
#include "system_library.h"
#include "test_files.h"
#include "window_test_seams.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

constexpr std::uint32_t FileMustExist = 0x1000;

// The load's filter is the list the dialog takes: a description and a pattern, each ended by a
// NUL, and an empty string after them.
TEST(LoadFilter, IsOneKindOfFileInTheDialogsOwnForm) {
    using namespace std::string_literals;
    EXPECT_EQ(std::wstring(LoadFilter, std::size(LoadFilter)), L"qb_e.pab.wpc (*.wpc)\0*.wpc\0\0"s);
}

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"MainWindow", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        GetCurrentDirectoryW(MAX_PATH, savedDirectory_);
        for (const wchar_t* name : {L"qb_e.pab.wpc", L"kopia.wpc", L"notatki.txt", L"dane.bin"})
            WriteFileBytes(dir_ / name, Bytes(16, 0x42));
        fs::create_directory(dir_ / "zapis");
        request_ = {.Filter = LoadFilter, .StartFolder = dir_.Path().wstring()};
    }
    void TearDown() override {
        // The dialog makes the chosen folder current (no OFN_NOCHANGEDIR); give it back so the
        // temporary folder can go.
        SetCurrentDirectoryW(savedDirectory_);
        DestroyWindow(owner_);
    }

    TempDir dir_;
    HWND owner_ = nullptr;
    wchar_t savedDirectory_[MAX_PATH] = {};
    OpenDialogRequest request_;
};

// What the dialog shows, read while it is open.
struct Seen {
    int FilterCount = -1;
    std::wstring FilterText;
    std::wstring Folder;
    std::set<std::wstring> Names;
    bool OwnerEnabled = true;
};

Seen Look(HWND dialog, int expectedNames) {
    Seen seen;
    seen.FilterCount = ComboCount(dialog);
    seen.FilterText = ComboText(dialog, 0);
    seen.Folder = FolderShown(dialog);
    seen.Names = ListedNames(dialog, expectedNames);
    seen.OwnerEnabled = IsWindowEnabled(GetWindow(dialog, GW_OWNER));
    return seen;
}

TEST_F(OpenDialogTest, ShowsTheFilterTheStartingFolderAndOnlyWpcFiles) {
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 3);
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.FilterCount, 1);
    EXPECT_EQ(seen.FilterText, L"qb_e.pab.wpc (*.wpc)");
    EXPECT_EQ(seen.Folder, dir_.Path().wstring());
    // Files by the filter; folders are always listed so the user can move about.
    EXPECT_EQ(seen.Names, (std::set<std::wstring>{L"kopia.wpc", L"qb_e.pab.wpc", L"zapis"}));
    EXPECT_FALSE(seen.OwnerEnabled) << "the dialog must be modal to its owner";
    EXPECT_EQ(result.Outcome, DialogOutcome::Cancelled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(OpenDialogTest, OkGivesTheFullPath) {
    DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"qb_e.pab.wpc"); });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, DialogOutcome::Chosen);
    EXPECT_EQ(result.SystemCode, 0u);
    EXPECT_EQ(result.Path, (dir_ / L"qb_e.pab.wpc").wstring());
}

// The dialog makes the chosen file's folder the working folder; the system would then hold that
// folder (the game's) in use while Trovix runs. After a pick or a cancel it is the one before.
TEST_F(OpenDialogTest, TheWorkingFolderIsTheOneBeforeTheDialog) {
    TempDir elsewhere;
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.Path().c_str()));
    for (const bool choose : {true, false}) {
        DialogDriver driver(owner_, [choose](HWND dialog) {
            if (choose)
                ChooseName(dialog, L"qb_e.pab.wpc");
            else
                PressButton(dialog, IDCANCEL);
        });
        const auto result = ShowOpenDialog(owner_, request_);
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(result.Outcome, choose ? DialogOutcome::Chosen : DialogOutcome::Cancelled);
        EXPECT_EQ(fs::current_path(), elsewhere.Path()) << (choose ? "after a pick" : "after a cancel");
    }
    SetCurrentDirectoryW(savedDirectory_);
}

// The load's dialog offers no "Open as read-only": the save writes anyway. The system's dialog
// shown without the program's flags has the box, so the look would see it.
TEST_F(OpenDialogTest, OffersNoReadOnlyOpen) {
    constexpr int ReadOnlyBox = 1040;  // chx1
    using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);
    const auto systemDialog =
        FindFunction<GetOpenFileNameFunction>(LoadSystemLibrary(OpenDialogLibrary), "GetOpenFileNameW");
    ASSERT_NE(systemDialog, nullptr);
    for (const bool programs : {false, true}) {
        bool visible = programs;
        DialogDriver driver(owner_, [&](HWND dialog) {
            const HWND box = GetDlgItem(dialog, ReadOnlyBox);
            visible = box != nullptr && IsWindowVisible(box);
            PressButton(dialog, IDCANCEL);
        });
        if (programs) {
            (void)ShowOpenDialog(owner_, request_);
        } else {
            std::vector<wchar_t> name(MAX_PATH, L'\0');
            OPENFILENAMEW plain{};
            plain.lStructSize = sizeof plain;
            plain.hwndOwner = owner_;
            plain.lpstrFilter = LoadFilter;
            plain.lpstrFile = name.data();
            plain.nMaxFile = static_cast<DWORD>(name.size());
            plain.lpstrInitialDir = request_.StartFolder.c_str();
            plain.Flags = FileMustExist;
            (void)systemDialog(&plain);
        }
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(visible, !programs) << (programs ? "the load's dialog"
                                                   : "the system's dialog with no flags but 0x1000");
    }
}

TEST_F(OpenDialogTest, CancelGivesAnEmptyName) {
    DialogDriver driver(owner_, [](HWND dialog) { PressButton(dialog, IDCANCEL); });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, DialogOutcome::Cancelled);
    EXPECT_EQ(result.SystemCode, 0u);
    EXPECT_EQ(result.Path, L"");
}

// Every load asks again: a second showing after a pick has the same filter and folder, and a
// cancel then gives no name from the first.
TEST_F(OpenDialogTest, ASecondShowingIsLikeTheFirstAndACancelAfterAPickGivesNoName) {
    {
        DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"kopia.wpc"); });
        const auto result = ShowOpenDialog(owner_, request_);
        ASSERT_EQ(result.Outcome, DialogOutcome::Chosen);
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(result.Path, (dir_ / L"kopia.wpc").wstring());
    }
    SetCurrentDirectoryW(savedDirectory_);
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 3);
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ShowOpenDialog(owner_, request_);
    EXPECT_EQ(result.Outcome, DialogOutcome::Cancelled);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.FilterText, L"qb_e.pab.wpc (*.wpc)");
    EXPECT_EQ(seen.Folder, dir_.Path().wstring());
    EXPECT_EQ(result.Path, L"");
}

TEST_F(OpenDialogTest, ATypedNameWithAnotherExtensionIsTaken) {
    DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"notatki.txt"); });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, DialogOutcome::Chosen);
    EXPECT_EQ(result.Path, (dir_ / L"notatki.txt").wstring());
}

// Flags 0x1000: a name that does not exist is refused by the dialog, which stays open.
TEST_F(OpenDialogTest, AMissingFileCannotBeChosen) {
    bool refusalShown = false;
    bool stayedOpen = false;
    DialogDriver driver(owner_, [&](HWND dialog) {
        ChooseName(dialog, L"brak.wpc");
        HWND refusal = nullptr;
        refusalShown = WaitFor(
            [&] { return (refusal = FindDialogOf(GetWindowThreadProcessId(dialog, nullptr), dialog)) != nullptr; });
        if (refusalShown) PressButton(refusal, IDOK);
        WaitFor([&] { return !IsWindow(refusal); });
        stayedOpen = IsWindowVisible(dialog);
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_TRUE(refusalShown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result.Outcome, DialogOutcome::Cancelled);
    EXPECT_EQ(result.Path, L"");
    EXPECT_FALSE(fs::exists(dir_ / "brak.wpc"));
}

TEST_F(OpenDialogTest, AUnicodeFolderWorks) {
    const fs::path folder = dir_ / L"Gry \u0141\u00F3d\u017A \u017C\u00F3\u0142w";  // Łódź żółw
    ASSERT_TRUE(fs::create_directory(folder));
    WriteFileBytes(folder / L"qb_e.pab.wpc", Bytes(4, 1));
    request_.StartFolder = folder.wstring();
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 1);
        ChooseName(dialog, L"qb_e.pab.wpc");
    });
    const auto result = ShowOpenDialog(owner_, request_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.Folder, folder.wstring());
    EXPECT_EQ(seen.Names, std::set<std::wstring>{L"qb_e.pab.wpc"});
    EXPECT_EQ(result.Outcome, DialogOutcome::Chosen);
    EXPECT_EQ(result.Path, (folder / L"qb_e.pab.wpc").wstring());
}

// The dialog's library is loaded when the dialog is first wanted. A library the system cannot
// load, or one without the dialog's functions, is told apart from a failed dialog and a cancel.
TEST_F(OpenDialogTest, ALibraryThatCannotGiveTheDialogIsUnavailable) {
    EXPECT_EQ(std::wstring(OpenDialogLibrary), L"comdlg32.dll");
    const struct {
        const wchar_t* Library;
        std::uint32_t Error;
    } cases[] = {
        {L"trovix-no-such-dialog.dll", ERROR_MOD_NOT_FOUND},
        {L"version.dll", ERROR_PROC_NOT_FOUND},  // a system library, but not the dialog's
    };
    for (const auto& c : cases) {
        bool shown = false;
        DialogDriver driver(owner_, [&](HWND dialog) {
            shown = true;
            PressButton(dialog, IDCANCEL);
        });
        WindowTestSeams seams;
        seams.PutInPlaceOf(OpenDialogLibrary, c.Library);
        const auto result = ShowOpenDialog(owner_, request_);
        EXPECT_FALSE(driver.Found()) << c.Library;
        EXPECT_FALSE(shown) << c.Library;
        EXPECT_EQ(result.Outcome, DialogOutcome::Unavailable) << c.Library;
        EXPECT_EQ(result.SystemCode, c.Error) << c.Library;
        EXPECT_EQ(result.Path, L"") << c.Library;
    }
}

}  // namespace
}  // namespace trovix
