// Where the VirtualStore copies of a file are: from the file's final path and the virtualised
// folders as the system names their opened handles, built from the folders as the environment
// names them; and which users' stores are looked in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "final_path.h"
#include "virtual_store.h"

namespace {

using trovix::LocalAppDataToSearch;
using trovix::UserProfile;
using trovix::VirtualisedRoot;
using trovix::VirtualStoreLayout;
using trovix::VirtualStorePaths;

constexpr wchar_t Local[] = L"C:\\Users\\Pawe\u0142\\AppData\\Local";

// A 64-bit Windows, each folder named by its handle as it is named by the environment.
const std::vector<VirtualisedRoot> Windows64{{L"C:\\Program Files (x86)", L"C:\\Program Files (x86)"},
                                             {L"C:\\Program Files", L"C:\\Program Files"},
                                             {L"C:\\Program Files", L"C:\\Program Files"},
                                             {L"C:\\ProgramData", L"C:\\ProgramData"},
                                             {L"C:\\Windows", L"C:\\Windows"},
                                             {L"C:\\Windows", L"C:\\WINDOWS"}};

// Wine 8 with y: linked to Program Files (x86): the handle of the folder, and of every file in
// it, is named on the deepest drive that maps it, while the environment keeps C:.
const std::vector<VirtualisedRoot> WineWithADriveOnProgramFiles{{L"Y:\\", L"C:\\Program Files (x86)"},
                                                                {L"C:\\Program Files", L"C:\\Program Files"},
                                                                {L"C:\\windows", L"C:\\windows"}};

struct StoreCase {
    const char* Name;
    std::vector<VirtualisedRoot> Roots;
    const wchar_t* FinalPath;
    const wchar_t* Copy;  // below LOCALAPPDATA\VirtualStore; nullptr: no copy
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.Name; }

class VirtualStorePathTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(VirtualStorePathTest, IsThePathBelowTheRootAsNamedUnderTheStore) {
    const StoreCase& c = GetParam();
    const auto copies = VirtualStorePaths(c.FinalPath, {c.Roots, {Local}});
    if (c.Copy == nullptr) {
        EXPECT_TRUE(copies.empty()) << ::testing::PrintToString(copies);
    } else {
        EXPECT_EQ(copies, std::vector<std::wstring>{std::wstring(Local) + L"\\VirtualStore\\" + c.Copy});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roots, VirtualStorePathTest,
    ::testing::Values(
        StoreCase{"ProgramFilesX86", Windows64,
                  L"C:\\Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc",
                  L"Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc"},
        StoreCase{"ProgramFiles", Windows64, L"C:\\Program Files\\THAW\\qb_e.pab.wpc",
                  L"Program Files\\THAW\\qb_e.pab.wpc"},
        StoreCase{"ProgramData", Windows64, L"C:\\ProgramData\\THAW\\qb_e.pab.wpc", L"ProgramData\\THAW\\qb_e.pab.wpc"},
        // The copy is built from the root as the environment names it.
        StoreCase{"WindowsFolder", Windows64, L"C:\\Windows\\THAW\\qb_e.pab.wpc", L"Windows\\THAW\\qb_e.pab.wpc"},
        // The file's own letters below the root are kept; the root matches in any case.
        StoreCase{"OtherCase", Windows64, L"c:\\PROGRAM FILES (X86)\\THAW\\qb_e.pab.wpc",
                  L"Program Files (x86)\\THAW\\qb_e.pab.wpc"},
        // Every letter folds, the last of the alphabet too.
        StoreCase{"EveryLetterFolds",
                  {{L"C:\\ABCDEFGHIJKLMNOPQRSTUVWXYZ", L"C:\\Program Files"}},
                  L"C:\\abcdefghijklmnopqrstuvwxyz\\Zoo\\qb_e.pab.wpc",
                  L"Program Files\\Zoo\\qb_e.pab.wpc"},
        StoreCase{"ForwardSlashes", Windows64, L"C:/Program Files/THAW/qb_e.pab.wpc",
                  L"Program Files\\THAW\\qb_e.pab.wpc"},
        StoreCase{"ADriveOnAFolderOfARoot", WineWithADriveOnProgramFiles, L"Y:\\Aspyr\\THAW\\qb_e.pab.wpc",
                  L"Program Files (x86)\\Aspyr\\THAW\\qb_e.pab.wpc"},
        // A drive mapped deeper than a root: the deepest root that holds the file names it.
        StoreCase{"TheDeepestRoot",
                  {{L"C:\\", L"C:\\Program Files"}, {L"C:\\Games", L"C:\\Program Files (x86)"}},
                  L"C:\\Games\\THAW\\qb_e.pab.wpc",
                  L"Program Files (x86)\\THAW\\qb_e.pab.wpc"}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Outside, VirtualStorePathTest,
    ::testing::Values(
        StoreCase{"GamesFolder", Windows64, L"C:\\Games\\THAW\\Game\\data\\pak\\qb_e.pab.wpc", nullptr},
        StoreCase{"UsersFolder", Windows64, L"C:\\Users\\Pawe\u0142\\Desktop\\qb_e.pab.wpc", nullptr},
        // A folder whose name only begins like a root's is not inside it.
        StoreCase{"ProgramFilesLookalike", Windows64, L"C:\\Program Files Games\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"OtherDrive", Windows64, L"D:\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        // Compared with the root as typed, Wine's Y: name of a file under Program Files (x86)
        // would be missed; with the root's own final path it is found (above). The root as typed
        // alone finds nothing under the drive.
        StoreCase{"ADriveComparedWithTheRootAsTyped",
                  {{L"C:\\Program Files (x86)", L"C:\\Program Files (x86)"}},
                  L"Y:\\Aspyr\\THAW\\qb_e.pab.wpc",
                  nullptr},
        StoreCase{"TheRootItself", Windows64, L"C:\\Program Files", nullptr},
        StoreCase{"TheRootWithASeparator", Windows64, L"C:\\Program Files\\", nullptr},
        StoreCase{"TheStoresOwnCopy", Windows64,
                  L"C:\\Users\\Pawe\u0142\\AppData\\Local\\VirtualStore\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"RelativePath", Windows64, L"Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"NetworkPath", Windows64, L"\\\\server\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        // A root the environment names without a drive cannot say where its copy would be.
        StoreCase{"ARootWithoutADrive",
                  {{L"C:\\Program Files", L"\\\\server\\share"}},
                  L"C:\\Program Files\\THAW\\qb_e.pab.wpc",
                  nullptr},
        StoreCase{"Empty", Windows64, L"", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VirtualStorePaths, OnePerStoreAndNoneTwice) {
    const VirtualStoreLayout layout{Windows64,
                                    {L"C:\\Users\\admin\\AppData\\Local\\", L"C:\\Users\\Gracz\\AppData\\Local",
                                     L"c:\\users\\ADMIN\\AppData\\Local", L""}};
    EXPECT_EQ(VirtualStorePaths(L"C:\\Program Files\\THAW\\qb_e.pab.wpc", layout),
              (std::vector<std::wstring>{
                  L"C:\\Users\\admin\\AppData\\Local\\VirtualStore\\Program Files\\THAW\\qb_e.pab.wpc",
                  L"C:\\Users\\Gracz\\AppData\\Local\\VirtualStore\\Program Files\\THAW\\qb_e.pab.wpc"}));
    EXPECT_TRUE(VirtualStorePaths(L"C:\\Program Files\\THAW\\qb_e.pab.wpc", {Windows64, {}}).empty());
}

// Which LOCALAPPDATA folders are looked in: a table of who runs Trovix and which profiles the
// machine lists.
struct ProfileCase {
    const char* Name;
    const wchar_t* Own;
    bool Elevated;
    std::vector<UserProfile> Profiles;
    std::vector<std::wstring> Searched;
};

void PrintTo(const ProfileCase& c, std::ostream* os) { *os << c.Name; }

class ProfilesSearched : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfilesSearched, AreTheOwnStoreAndWhenElevatedEveryUsersOne) {
    const ProfileCase& c = GetParam();
    EXPECT_EQ(LocalAppDataToSearch(c.Own, c.Elevated, c.Profiles), c.Searched);
}

const std::vector<UserProfile> Machine{
    {L"S-1-5-18", L"C:\\Windows\\system32\\config\\systemprofile"},
    {L"S-1-5-19", L"C:\\Windows\\ServiceProfiles\\LocalService"},
    {L"S-1-5-20", L"C:\\Windows\\ServiceProfiles\\NetworkService"},
    {L"S-1-5-21-1-2-3-500", L"C:\\Users\\Administrator"},
    {L"S-1-5-21-1-2-3-1001", L"C:\\Users\\Pawe\u0142\\"},
    {L"S-1-5-21-1-2-3-1002", L""},
    // A work or school (Entra ID) account.
    {L"S-1-12-1-11-22-33-44", L"C:\\Users\\Zofia"},
    // The system's leftover of a profile it could not load, and one named relatively.
    {L"S-1-5-21-1-2-3-1001.bak", L"C:\\Users\\Pawe\u0142.OLD"},
    {L"S-1-5-21-1-2-3-1003", L"Users\\Relative"},
};

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfilesSearched,
    ::testing::Values(
        // A standard user's own store is the one his game uses.
        ProfileCase{"NotElevated",
                    L"C:\\Users\\Pawe\u0142\\AppData\\Local",
                    false,
                    Machine,
                    {L"C:\\Users\\Pawe\u0142\\AppData\\Local"}},
        // Elevated as another account ("Uruchom jako administrator" with an administrator's
        // password): the player's profile too, and every other user's; no service account's, no
        // profile without a folder, and the own one only once.
        ProfileCase{"ElevatedAsAnotherAccount",
                    L"C:\\Users\\Administrator\\AppData\\Local",
                    true,
                    Machine,
                    {L"C:\\Users\\Administrator\\AppData\\Local", L"C:\\Users\\Pawe\u0142\\AppData\\Local",
                     L"C:\\Users\\Zofia\\AppData\\Local"}},
        ProfileCase{"ElevatedAsThePlayer",
                    L"C:\\Users\\Pawe\u0142\\AppData\\Local\\",
                    true,
                    Machine,
                    {L"C:\\Users\\Pawe\u0142\\AppData\\Local", L"C:\\Users\\Administrator\\AppData\\Local",
                     L"C:\\Users\\Zofia\\AppData\\Local"}},
        ProfileCase{"ElevatedWithoutLocalAppData",
                    L"",
                    true,
                    Machine,
                    {L"C:\\Users\\Administrator\\AppData\\Local", L"C:\\Users\\Pawe\u0142\\AppData\\Local",
                     L"C:\\Users\\Zofia\\AppData\\Local"}},
        ProfileCase{"ElevatedWithNoProfileList",
                    L"C:\\Users\\Administrator\\AppData\\Local",
                    true,
                    {},
                    {L"C:\\Users\\Administrator\\AppData\\Local"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// GetFinalPathNameByHandleW's forms, put back in the usual ones.
TEST(FinalPath, LosesItsLongPathPrefix) {
    using trovix::WithoutLongPathPrefix;
    EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\C:\\Program Files\\x"), L"C:\\Program Files\\x");
    EXPECT_EQ(WithoutLongPathPrefix(L"\\\\?\\UNC\\server\\share\\x"), L"\\\\server\\share\\x");
    EXPECT_EQ(WithoutLongPathPrefix(L"C:\\x"), L"C:\\x");
    EXPECT_EQ(WithoutLongPathPrefix(L"\\\\.\\C:\\x"), L"\\\\.\\C:\\x");
    EXPECT_EQ(WithoutLongPathPrefix(L""), L"");
}

}  // namespace
