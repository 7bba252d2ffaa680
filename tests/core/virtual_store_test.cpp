// Where the VirtualStore copy of a loaded file is: every folder Windows virtualises, and paths
// outside them all.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "virtual_store.h"

namespace {

using trovix::VirtualisedFolders;
using trovix::VirtualStorePath;

const VirtualisedFolders Windows64{{L"C:\\Program Files (x86)", L"C:\\Program Files", L"C:\\Program Files",
                                    L"C:\\ProgramData", L"C:\\Windows", L"C:\\WINDOWS"},
                                   L"C:\\Users\\Pawe\u0142\\AppData\\Local"};

constexpr wchar_t Store[] = L"C:\\Users\\Pawe\u0142\\AppData\\Local\\VirtualStore\\";

struct StoreCase {
    const char* Name;
    const wchar_t* File;
    const wchar_t* Copy;  // nullptr: no copy
};

class VirtualStorePathTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(VirtualStorePathTest, IsThePathWithoutItsDriveUnderTheStore) {
    const auto copy = VirtualStorePath(GetParam().File, Windows64);
    if (GetParam().Copy == nullptr) {
        EXPECT_FALSE(copy.has_value()) << ::testing::PrintToString(copy.value_or(L""));
    } else {
        ASSERT_TRUE(copy.has_value());
        EXPECT_EQ(*copy, std::wstring(Store) + GetParam().Copy);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roots, VirtualStorePathTest,
    ::testing::Values(
        StoreCase{"ProgramFilesX86", L"C:\\Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc",
                  L"Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc"},
        StoreCase{"ProgramFiles", L"C:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc",
                  L"Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc"},
        StoreCase{"ProgramData", L"C:\\ProgramData\\THAW\\qb_e.pab.wpc", L"ProgramData\\THAW\\qb_e.pab.wpc"},
        StoreCase{"WindowsFolder", L"C:\\Windows\\THAW\\qb_e.pab.wpc", L"Windows\\THAW\\qb_e.pab.wpc"},
        // The letters of the loaded path are kept as they are; the root matches in any case.
        StoreCase{"OtherCase", L"c:\\PROGRAM FILES (X86)\\THAW\\qb_e.pab.wpc",
                  L"PROGRAM FILES (X86)\\THAW\\qb_e.pab.wpc"},
        StoreCase{"ForwardSlashes", L"C:/Program Files/THAW/qb_e.pab.wpc", L"Program Files\\THAW\\qb_e.pab.wpc"}),
    [](const auto& info) { return std::string(info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Outside, VirtualStorePathTest,
    ::testing::Values(
        StoreCase{"GamesFolder", L"C:\\Games\\THAW\\Game\\data\\pak\\qb_e.pab.wpc", nullptr},
        StoreCase{"UsersFolder", L"C:\\Users\\Pawe\u0142\\Desktop\\qb_e.pab.wpc", nullptr},
        // A folder whose name only begins like a root's is not inside it.
        StoreCase{"ProgramFilesLookalike", L"C:\\Program Files Games\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"OtherDrive", L"D:\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"TheRootItself", L"C:\\Program Files", nullptr},
        StoreCase{"TheRootWithASeparator", L"C:\\Program Files\\", nullptr},
        StoreCase{"TheStoresOwnCopy",
                  L"C:\\Users\\Pawe\u0142\\AppData\\Local\\VirtualStore\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"RelativePath", L"Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"NetworkPath", L"\\\\server\\Program Files\\THAW\\qb_e.pab.wpc", nullptr},
        StoreCase{"Empty", L"", nullptr}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VirtualStorePath, NeedsTheUsersLocalAppData) {
    const VirtualisedFolders noStore{Windows64.Roots, L""};
    EXPECT_FALSE(VirtualStorePath(L"C:\\Program Files\\THAW\\qb_e.pab.wpc", noStore).has_value());
}

TEST(VirtualStorePath, IgnoresEmptyRootsAndTrailingSeparators) {
    const VirtualisedFolders folders{{L"", L"C:\\Program Files\\", L"\\"}, L"C:\\Users\\a\\AppData\\Local\\"};
    EXPECT_EQ(VirtualStorePath(L"C:\\Program Files\\THAW\\qb_e.pab.wpc", folders).value_or(L"(none)"),
              L"C:\\Users\\a\\AppData\\Local\\VirtualStore\\Program Files\\THAW\\qb_e.pab.wpc");
    EXPECT_FALSE(VirtualStorePath(L"C:\\Games\\qb_e.pab.wpc", folders).has_value());
}

}  // namespace
