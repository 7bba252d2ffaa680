// ChooseFile over the real open dialog of the Wine prefix, driven from a second thread.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "choose_file.h"
#include "dialog_driver.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// As the load command sets it up.
const std::wstring Filter = L"qb_e.pab.wpc (*.wpc)|*.wpc|";
constexpr std::uint32_t FileMustExist = 0x1000;

TEST(DialogFilterList, BarsBecomeNulsAndTheListEndsWithAnEmptyString) {
    using namespace std::string_literals;
    EXPECT_EQ(DialogFilterList(Filter), L"qb_e.pab.wpc (*.wpc)\0*.wpc\0\0"s);
    EXPECT_EQ(DialogFilterList(L"A|*.a|B|*.b"), L"A\0*.a\0B\0*.b\0\0"s);
    EXPECT_EQ(DialogFilterList(L""), L""s);
}

class ChooseFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner_ = CreateWindowExW(0, L"STATIC", L"MainWindow", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 400,
                                 300, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
        GetCurrentDirectoryW(MAX_PATH, savedDirectory_);
        for (const wchar_t* name : {L"qb_e.pab.wpc", L"kopia.wpc", L"notatki.txt", L"dane.bin"})
            WriteFileBytes(dir_ / name, Bytes(16, 0x42));
        fs::create_directory(dir_ / "zapis");
        offer_ = {Filter, dir_.Path().wstring()};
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
    FileChoiceOffer offer_;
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

TEST_F(ChooseFileTest, ShowsTheFilterTheStartingFolderAndOnlyWpcFiles) {
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 3);
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.FilterCount, 1);
    EXPECT_EQ(seen.FilterText, L"qb_e.pab.wpc (*.wpc)");
    EXPECT_EQ(seen.Folder, dir_.Path().wstring());
    // Files by the filter; folders are always listed so the user can move about.
    EXPECT_EQ(seen.Names, (std::set<std::wstring>{L"kopia.wpc", L"qb_e.pab.wpc", L"zapis"}));
    EXPECT_FALSE(seen.OwnerEnabled) << "the dialog must be modal to its owner";
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Cancelled);
    EXPECT_TRUE(IsWindowEnabled(owner_));
}

TEST_F(ChooseFileTest, OkGivesTheFullPath) {
    DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"qb_e.pab.wpc"); });
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Chosen);
    EXPECT_EQ(result.ErrorCode, 0u);
    EXPECT_EQ(result.Path, (dir_ / L"qb_e.pab.wpc").wstring());
}

// The dialog makes the chosen file's folder the working folder; the system would then hold that
// folder (the game's) in use while Trovix runs. After a choice or a cancel it is the one before.
TEST_F(ChooseFileTest, TheWorkingFolderIsTheOneBeforeTheDialog) {
    TempDir elsewhere;
    ASSERT_TRUE(SetCurrentDirectoryW(elsewhere.Path().c_str()));
    for (const bool choose : {true, false}) {
        DialogDriver driver(owner_, [choose](HWND dialog) {
            if (choose)
                ChooseName(dialog, L"qb_e.pab.wpc");
            else
                PressButton(dialog, IDCANCEL);
        });
        const auto result = ChooseFile(owner_, offer_);
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(result.Outcome, choose ? ChoiceOutcome::Chosen : ChoiceOutcome::Cancelled);
        EXPECT_EQ(fs::current_path(), elsewhere.Path()) << (choose ? "after a choice" : "after a cancel");
    }
    SetCurrentDirectoryW(savedDirectory_);
}

// With the load's flags the dialog offers no "Open as read-only": the save writes anyway.
TEST_F(ChooseFileTest, TheLoadsFlagsOfferNoReadOnlyOpen) {
    constexpr int ReadOnlyBox = 1040;  // chx1
    for (const auto& [flags, offered] : {std::pair{FileMustExist, true}, std::pair{FileDialogMaking{}.Flags, false}}) {
        bool visible = !offered;
        DialogDriver driver(owner_, [&](HWND dialog) {
            const HWND box = GetDlgItem(dialog, ReadOnlyBox);
            visible = box != nullptr && IsWindowVisible(box);
            PressButton(dialog, IDCANCEL);
        });
        (void)ChooseFile(owner_, offer_, {.Flags = flags});
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(visible, offered) << "flags 0x" << std::hex << flags;
    }
}

TEST_F(ChooseFileTest, CancelGivesAnEmptyName) {
    DialogDriver driver(owner_, [](HWND dialog) { PressButton(dialog, IDCANCEL); });
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Cancelled);
    EXPECT_EQ(result.ErrorCode, 0u);
    EXPECT_EQ(result.Path, L"");
}

// Every load asks again: a second showing after a choice has the same filter and folder, and a
// cancel then gives no name from the first.
TEST_F(ChooseFileTest, ASecondShowingIsLikeTheFirstAndACancelAfterAChoiceGivesNoName) {
    {
        DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"kopia.wpc"); });
        const auto result = ChooseFile(owner_, offer_);
        ASSERT_EQ(result.Outcome, ChoiceOutcome::Chosen);
        ASSERT_TRUE(driver.Found());
        EXPECT_EQ(result.Path, (dir_ / L"kopia.wpc").wstring());
    }
    SetCurrentDirectoryW(savedDirectory_);
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 3);
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ChooseFile(owner_, offer_);
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Cancelled);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.FilterText, L"qb_e.pab.wpc (*.wpc)");
    EXPECT_EQ(seen.Folder, dir_.Path().wstring());
    EXPECT_EQ(result.Path, L"");
}

TEST_F(ChooseFileTest, ATypedNameWithAnotherExtensionIsTaken) {
    DialogDriver driver(owner_, [](HWND dialog) { ChooseName(dialog, L"notatki.txt"); });
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Chosen);
    EXPECT_EQ(result.Path, (dir_ / L"notatki.txt").wstring());
}

// Flags 0x1000: a name that does not exist is refused by the dialog, which stays open.
TEST_F(ChooseFileTest, AMissingFileCannotBeChosen) {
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
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_TRUE(refusalShown);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Cancelled);
    EXPECT_EQ(result.Path, L"");
    EXPECT_FALSE(fs::exists(dir_ / "brak.wpc"));
}

TEST_F(ChooseFileTest, AUnicodeFolderWorks) {
    const fs::path folder = dir_ / L"Gry \u0141\u00F3d\u017A \u017C\u00F3\u0142w";  // Łódź żółw
    ASSERT_TRUE(fs::create_directory(folder));
    WriteFileBytes(folder / L"qb_e.pab.wpc", Bytes(4, 1));
    offer_.StartFolder = folder.wstring();
    Seen seen;
    DialogDriver driver(owner_, [&](HWND dialog) {
        seen = Look(dialog, 1);
        ChooseName(dialog, L"qb_e.pab.wpc");
    });
    const auto result = ChooseFile(owner_, offer_);
    ASSERT_TRUE(driver.Found());
    EXPECT_EQ(seen.Folder, folder.wstring());
    EXPECT_EQ(seen.Names, std::set<std::wstring>{L"qb_e.pab.wpc"});
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Chosen);
    EXPECT_EQ(result.Path, (folder / L"qb_e.pab.wpc").wstring());
}

// A dialog that cannot be made is told apart from a cancel: a dialog template is asked for
// (flag 0x40) that the program does not have.
TEST_F(ChooseFileTest, AFailureIsNotACancel) {
    bool shown = false;
    DialogDriver driver(owner_, [&](HWND dialog) {  // only if the system shows one after all
        shown = true;
        PressButton(dialog, IDCANCEL);
    });
    const auto result = ChooseFile(owner_, offer_, {.Flags = FileMustExist | OFN_ENABLETEMPLATE});
    EXPECT_FALSE(driver.Found());
    EXPECT_FALSE(shown);
    EXPECT_EQ(result.Outcome, ChoiceOutcome::Failed);
    EXPECT_EQ(result.ErrorCode, static_cast<std::uint32_t>(CDERR_FINDRESFAILURE));
    EXPECT_EQ(result.Path, L"");
}

// The dialog's library is loaded when the dialog is first wanted. A library the system cannot
// load, or one without the dialog's functions, is told apart from a failed dialog and a cancel.
TEST_F(ChooseFileTest, ALibraryThatCannotGiveTheDialogIsUnavailable) {
    EXPECT_EQ(FileDialogMaking{}.Library, L"comdlg32.dll");
    EXPECT_EQ(FileDialogMaking{}.Flags, 0x1000u | 0x4u) << "OFN_FILEMUSTEXIST | OFN_HIDEREADONLY";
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
        const auto result = ChooseFile(owner_, offer_, {.Library = c.Library});
        EXPECT_FALSE(driver.Found()) << c.Library;
        EXPECT_FALSE(shown) << c.Library;
        EXPECT_EQ(result.Outcome, ChoiceOutcome::Unavailable) << c.Library;
        EXPECT_EQ(result.ErrorCode, c.Error) << c.Library;
        EXPECT_EQ(result.Path, L"") << c.Library;
    }
}

}  // namespace
}  // namespace trovix
