// CheckTargetFile where the system refuses: a read-only file and a file another program holds.
#include <windows.h>

#include <gtest/gtest.h>

#include "target_check.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;

TEST(TargetCheckWin32, ReadOnlyFileIsRefusedAndUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0x5A);
    WriteFileBytes(path, before);
    MarkedReadOnly readOnly(path);
    ASSERT_TRUE(readOnly.Marked());
    const auto result = CheckTargetFile(path);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    readOnly.Release();
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Step, PatchStep::Open);
    EXPECT_EQ(result.Failure()->Reason, FailureReason::ReadOnly);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);  // the check changes no attribute
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(TargetCheckWin32, FileHeldWithoutWriteSharingIsInUse) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0x5A);
    WriteFileBytes(path, before);
    HeldByTheGame game(path);
    ASSERT_TRUE(game.Held());
    const auto result = CheckTargetFile(path);
    game.Release();
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Step, PatchStep::Open);
    EXPECT_EQ(result.Failure()->Reason, FailureReason::InUse);
    EXPECT_EQ(result.Failure()->SystemCode, static_cast<std::uint32_t>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(ReadFileBytes(path), before);
}

// The check holds nothing: right after it, another program may open the file exclusively.
TEST(TargetCheckWin32, FileIsReleasedAtOnce) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(8, 0));
    ASSERT_TRUE(CheckTargetFile(path).Succeeded());
    const HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
    if (exclusive != INVALID_HANDLE_VALUE) CloseHandle(exclusive);
}

}  // namespace
}  // namespace trovix
