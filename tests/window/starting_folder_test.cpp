// The load command's starting folder: the game's registry value when it names an existing folder
// short enough for the dialog, else the usual install folder of the game when it exists, else
// none. Real registry, real folders.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialog_driver.h"
#include "starting_folder.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const char InstallKey[] = "SOFTWARE\\Aspyr\\Tony Hawk's American Wasteland\\Install";
const char MakerKey[] = "SOFTWARE\\Aspyr";
const std::wstring DataFolder = L"\\Aspyr Media, Inc\\THAW\\Game\\data\\pak";

// Sets "Save Path" of the game's key (32-bit view) for one test and puts everything back after:
// the keys it had to create are removed again.
class SavePathValue {
public:
    explicit SavePathValue(const std::optional<std::string>& text) {
        HKEY probe = nullptr;
        makerExisted_ =
            RegOpenKeyExA(HKEY_LOCAL_MACHINE, MakerKey, 0, KEY_READ | KEY_WOW64_32KEY, &probe) == ERROR_SUCCESS;
        if (probe) RegCloseKey(probe);
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, InstallKey, 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_32KEY, nullptr,
                            &key_, nullptr) != ERROR_SUCCESS)
            throw std::runtime_error("cannot create the install key");
        char old[2048];
        DWORD size = sizeof old;
        if (RegQueryValueExA(key_, "Save Path", nullptr, &oldType_, reinterpret_cast<BYTE*>(old), &size) ==
            ERROR_SUCCESS)
            old_ = std::string(old, size);
        if (text)
            RegSetValueExA(key_, "Save Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(text->c_str()),
                           static_cast<DWORD>(text->size() + 1));
        else
            RegDeleteValueA(key_, "Save Path");
    }
    ~SavePathValue() {
        if (old_)
            RegSetValueExA(key_, "Save Path", 0, oldType_, reinterpret_cast<const BYTE*>(old_->data()),
                           static_cast<DWORD>(old_->size()));
        else
            RegDeleteValueA(key_, "Save Path");
        RegCloseKey(key_);
        if (!makerExisted_) RegDeleteTreeA(HKEY_LOCAL_MACHINE, MakerKey);
    }
    SavePathValue(const SavePathValue&) = delete;
    SavePathValue& operator=(const SavePathValue&) = delete;

private:
    HKEY key_ = nullptr;
    bool makerExisted_ = false;
    DWORD oldType_ = 0;
    std::optional<std::string> old_;
};

// Points one environment variable elsewhere (or removes it) for one test.
class EnvironmentOverride {
public:
    EnvironmentOverride(const wchar_t* name, const std::optional<std::wstring>& value) : name_(name) {
        wchar_t old[32768];
        const DWORD length = GetEnvironmentVariableW(name, old, 32768);
        if (length > 0 && length < 32768) old_ = std::wstring(old, length);
        SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
    }
    ~EnvironmentOverride() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

struct DefaultCase {
    const char* Name;
    bool X86Set;      // the variable exists (64-bit Windows)
    bool X86Folder;   // the game's folder exists under it
    bool MainFolder;  // ... under %ProgramFiles%
    int Expected;     // 0: none, 1: under %ProgramFiles(x86)%, 2: under %ProgramFiles%
};

void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.Name; }

class DefaultStartingFolderTest : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultStartingFolderTest, IsTheFirstExistingInstallFolder) {
    const auto& c = GetParam();
    TempDir dir;
    const std::wstring x86 = (dir / L"Program Files (x86)").wstring();
    const std::wstring main = (dir / L"Program Files").wstring();
    fs::create_directories(x86);
    fs::create_directories(main);
    if (c.X86Folder) fs::create_directories(x86 + DataFolder);
    if (c.MainFolder) fs::create_directories(main + DataFolder);
    EnvironmentOverride x86Variable(L"ProgramFiles(x86)", c.X86Set ? std::optional(x86) : std::nullopt);
    EnvironmentOverride mainVariable(L"ProgramFiles", main);

    const std::wstring expected = c.Expected == 1 ? x86 + DataFolder : c.Expected == 2 ? main + DataFolder : L"";
    EXPECT_EQ(DefaultStartingFolder(), expected);
    EXPECT_EQ(StartingFolder(L""), expected);
    // A registry text that names no folder falls back as a missing one does.
    EXPECT_EQ(StartingFolder(L"D:\\Gry\\Zapis"), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DefaultStartingFolderTest,
                         ::testing::Values(DefaultCase{"BothExist", true, true, true, 1},
                                           DefaultCase{"Only32BitProgramFiles", true, true, false, 1},
                                           DefaultCase{"OnlyProgramFiles", true, false, true, 2},
                                           DefaultCase{"No32BitVariable", false, true, true, 2},
                                           DefaultCase{"Neither", true, false, false, 0},
                                           DefaultCase{"NoVariableNoFolder", false, false, false, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// What the registry's text may be, and the starting folder each gives: the text itself only for an
// existing folder of fewer than MAX_PATH characters.
struct RegistryTextCase {
    const char* Name;
    std::wstring (*Text)(const fs::path& dir);
    bool Kept;  // the text is the starting folder; else the default is
};

void PrintTo(const RegistryTextCase& c, std::ostream* os) { *os << c.Name; }

class StartingFolderFromRegistry : public ::testing::TestWithParam<RegistryTextCase> {};

TEST_P(StartingFolderFromRegistry, IsAnExistingFolderShortEnoughForTheDialog) {
    TempDir dir;
    fs::create_directories(dir / L"Zapis");
    WriteFileBytes(dir / L"plik.wpc", Bytes(4, 0));
    const std::wstring main = (dir / L"Program Files").wstring();
    fs::create_directories(main + DataFolder);
    EnvironmentOverride x86Variable(L"ProgramFiles(x86)", std::nullopt);
    EnvironmentOverride mainVariable(L"ProgramFiles", main);
    const std::wstring text = GetParam().Text(dir.Path());
    EXPECT_EQ(StartingFolder(text), GetParam().Kept ? text : main + DataFolder);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartingFolderFromRegistry,
    ::testing::Values(
        RegistryTextCase{"ExistingFolder", [](const fs::path& d) { return (d / L"Zapis").wstring(); }, true},
        RegistryTextCase{"ExistingFolderWithBackslash",
                         [](const fs::path& d) { return (d / L"Zapis").wstring() + L"\\"; }, true},
        RegistryTextCase{"MissingFolder", [](const fs::path& d) { return (d / L"Brak").wstring(); }, false},
        RegistryTextCase{"AFile", [](const fs::path& d) { return (d / L"plik.wpc").wstring(); }, false},
        RegistryTextCase{"Empty", [](const fs::path&) { return std::wstring(); }, false},
        // An existing folder named past MAX_PATH characters, through "." parts.
        RegistryTextCase{"LongPathToAnExistingFolder",
                         [](const fs::path& d) {
                             std::wstring text = d.wstring();
                             while (text.size() < MAX_PATH) text += L"\\.";
                             return text + L"\\Zapis";
                         },
                         false},
        RegistryTextCase{"ThousandCharacters", [](const fs::path&) { return L"C:\\" + std::wstring(997, L'x'); },
                         false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(DefaultStartingFolder, AFileOfThatNameIsNoFolder) {
    TempDir dir;
    const std::wstring main = (dir / L"Program Files").wstring();
    fs::create_directories(main + L"\\Aspyr Media, Inc\\THAW\\Game\\data");
    WriteFileBytes(main + DataFolder, Bytes(1, 0));
    EnvironmentOverride x86Variable(L"ProgramFiles(x86)", std::nullopt);
    EnvironmentOverride mainVariable(L"ProgramFiles", main);
    EXPECT_EQ(DefaultStartingFolder(), L"");
}

// The game's own key, read the way the load command reads it.
TEST(ReadSavePath, ReadsTheGamesInstallKey) {
    const SavePathValue value(std::string("C:\\Gry\\THAW\\Save\\"));
    EXPECT_EQ(ReadSavePath(), L"C:\\Gry\\THAW\\Save\\");
}

TEST(ReadSavePath, MissingValueGivesEmptyText) {
    const SavePathValue value(std::nullopt);
    EXPECT_EQ(ReadSavePath(), L"");
}

// The load's set-up and the dialog it gives: the registry value wins over the install folder.
class LoadDialogRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetCurrentDirectoryW(MAX_PATH, savedDirectory_);
        fs::create_directories(programFiles_ + DataFolder);
        fs::create_directories(saveFolder_);
        WriteFileBytes(saveFolder_ / L"qb_e.pab.wpc", Bytes(4, 0));
        WriteFileBytes(programFiles_ + DataFolder + L"\\qb_e.pab.wpc", Bytes(4, 0));
    }
    void TearDown() override { SetCurrentDirectoryW(savedDirectory_); }

    // The folder the real dialog opens in for `request`.
    std::wstring FolderShownFor(const OpenDialogRequest& request) {
        std::wstring folder;
        DialogDriver driver(nullptr, [&](HWND shown) {
            folder = FolderShown(shown);
            PressButton(shown, IDCANCEL);
        });
        EXPECT_EQ(ShowOpenDialog(nullptr, request).Outcome, DialogOutcome::Cancelled);
        EXPECT_TRUE(driver.Found());
        return folder;
    }

    TempDir dir_;
    wchar_t savedDirectory_[MAX_PATH] = {};
    const std::wstring programFiles_ = (dir_ / L"Program Files").wstring();
    const fs::path saveFolder_ = dir_ / L"Zapisy pr\u00F3bne";  // ó: in code pages 1250 and 1252
    EnvironmentOverride x86_{L"ProgramFiles(x86)", std::nullopt};
    EnvironmentOverride main_{L"ProgramFiles", programFiles_};
};

TEST_F(LoadDialogRequestTest, RegistryValueIsTheStartingFolder) {
    // The registry holds ANSI text, so the folder's name must be in the prefix's code page.
    char ansi[MAX_PATH] = {};
    BOOL lossy = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, saveFolder_.c_str(), -1, ansi, MAX_PATH, nullptr, &lossy);
    if (lossy) GTEST_SKIP() << "code page " << GetACP() << " lacks the folder's letters";
    const SavePathValue value{std::string(ansi)};
    const OpenDialogRequest request = LoadDialogRequest();
    EXPECT_EQ(request.Filter, LoadFilter);
    EXPECT_EQ(request.StartFolder, saveFolder_.wstring());
    EXPECT_EQ(FolderShownFor(request), saveFolder_.wstring());
}

TEST_F(LoadDialogRequestTest, WithoutRegistryValueTheInstallFolderIsTheStartingFolder) {
    const SavePathValue value(std::nullopt);
    const OpenDialogRequest request = LoadDialogRequest();
    EXPECT_EQ(request.StartFolder, programFiles_ + DataFolder);
    EXPECT_EQ(FolderShownFor(request), programFiles_ + DataFolder);
}

// A registry value too long for the dialog (1000 characters) can make the dialog fault: the
// install folder is the starting folder instead, and the real dialog shows it.
TEST_F(LoadDialogRequestTest, ATooLongRegistryValueFallsBackToTheInstallFolder) {
    const SavePathValue value{"C:\\" + std::string(997, 'x')};
    ASSERT_EQ(ReadSavePath().size(), 1000u);
    const OpenDialogRequest request = LoadDialogRequest();
    EXPECT_EQ(request.StartFolder, programFiles_ + DataFolder);
    EXPECT_EQ(FolderShownFor(request), programFiles_ + DataFolder);
}

TEST_F(LoadDialogRequestTest, WithNeitherTheSystemPicks) {
    const SavePathValue value(std::nullopt);
    fs::remove_all(dir_ / L"Program Files" / L"Aspyr Media, Inc");
    const OpenDialogRequest request = LoadDialogRequest();
    EXPECT_EQ(request.StartFolder, L"");
    EXPECT_NE(FolderShownFor(request), L"<none>");
}

}  // namespace
}  // namespace trovix
