// What makes a path in a store a copy to write: its final path inside the store's, one hard link,
// and, where no final path is given, no link on the way from the store down.
#include "store_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_files.h"

namespace trovix {
namespace {

namespace fs = std::filesystem;
using namespace testing_support;

NativePath Native(const char* text) { return fs::path(text).native(); }

struct InsideCase {
    const char* Name;
    const char* Path;
    const char* Folder;
    bool Inside;
};

void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.Name; }

class LiesInsideTest : public testing::TestWithParam<InsideCase> {};

TEST_P(LiesInsideTest, ComparesAsWindowsDoes) {
    const InsideCase& c = GetParam();
    EXPECT_EQ(LiesInside(Native(c.Path), Native(c.Folder)), c.Inside);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiesInsideTest,
    testing::Values(InsideCase{"Below", "C:\\Users\\Zofia\\VirtualStore\\x", "C:\\Users\\Zofia\\VirtualStore", true},
                    InsideCase{"AnyCase", "c:\\users\\zofia\\virtualstore\\x", "C:\\USERS\\ZOFIA\\VirtualStore", true},
                    InsideCase{"ATrailingSeparator", "C:\\S\\x", "C:\\S\\", true},
                    InsideCase{"Slashes", "C:/S/x", "C:\\S", true},
                    InsideCase{"TheFolderItself", "C:\\S", "C:\\S", false},
                    InsideCase{"ALookalike", "C:\\Store2\\x", "C:\\Store", false},
                    InsideCase{"Elsewhere", "C:\\AdminBackup\\qb_e.pab.wpc", "C:\\Users\\Zofia\\VirtualStore", false},
                    InsideCase{"NoFolder", "C:\\S\\x", "", false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NotACopy, OneNameInsideTheStoreIsACopy) {
    const StoreFolder store{.AsNamed = Native("C:\\U\\VirtualStore"), .Final = Native("C:\\U\\VirtualStore")};
    const NativePath copy = Native("C:\\U\\VirtualStore\\Program Files\\G\\qb_e.pab.wpc");
    EXPECT_EQ(NotACopy(copy, store, copy, 1), std::nullopt);
    EXPECT_EQ(NotACopy(copy, store, copy, 2), CopySkip::HardLinked);
    EXPECT_EQ(NotACopy(copy, store, Native("C:\\AdminBackup\\qb_e.pab.wpc"), 1), CopySkip::LeadsOutsideTheStore);
}

#ifndef _WIN32
// Without a final path the path is walked from the store down: a link on the way, or the file
// itself a link, leads out; a plain path passes. (Under Wine links cannot be made from inside a
// test this way; file_and_copies_win32_test.cpp plants them from the Unix side.)
TEST(NotACopy, WithoutAFinalPathTheWayIsWalked) {
    TempDir dir;
    const fs::path store = dir / "VirtualStore";
    const fs::path plain = store / "Program Files" / "G" / "qb_e.pab.wpc";
    fs::create_directories(plain.parent_path());
    WriteFileBytes(plain, Bytes(4, 1));
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    WriteFileBytes(outside / "qb_e.pab.wpc", Bytes(4, 2));
    fs::create_directory_symlink(outside, store / "Program Files" / "Linked");
    fs::create_symlink(outside / "qb_e.pab.wpc", store / "Program Files" / "G" / "linked.wpc");
    const StoreFolder walked{.AsNamed = store.native(), .Final = {}};
    EXPECT_EQ(NotACopy(plain.native(), walked, {}, 1), std::nullopt);
    EXPECT_EQ(NotACopy((store / "Program Files" / "Linked" / "qb_e.pab.wpc").native(), walked, {}, 1),
              CopySkip::LeadsOutsideTheStore);
    EXPECT_EQ(NotACopy((store / "Program Files" / "G" / "linked.wpc").native(), walked, {}, 1),
              CopySkip::LeadsOutsideTheStore);
    EXPECT_EQ(NotACopy((store / "Program Files" / "G" / "missing.wpc").native(), walked, {}, 1),
              CopySkip::LeadsOutsideTheStore);
}
#endif

}  // namespace
}  // namespace trovix
