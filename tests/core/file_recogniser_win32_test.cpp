// The recogniser where other programs hold the file: it reads beside the running game, and a
// file nobody else may open is named as in use.
#include <windows.h>

#include <gtest/gtest.h>

#include "expected_file_bytes.h"
#include "file_error.h"
#include "file_recogniser.h"
#include "file_steps_for_tests.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;

// The running game holds it for reading; another program may be writing it (a backup tool, an
// editor): looking must stop neither.
TEST(LookWin32, ReadsAFileOthersHoldOpen) {
    const struct {
        const char* Holder;
        DWORD Access;
        DWORD Share;
    } holders[] = {
        {"the game", GENERIC_READ, FILE_SHARE_READ},
        {"a writer", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE},
    };
    for (const auto& holder : holders) {
        TempDir dir;
        const auto path = dir / "qb_e.pab.wpc";
        WriteFileBytes(path, GameFile());
        const HeldOpen held(path, holder.Access, holder.Share);
        ASSERT_TRUE(held.Held()) << holder.Holder;
        const auto found = LookAt(path);
        ASSERT_TRUE(std::holds_alternative<FileFindings>(found)) << holder.Holder;
        EXPECT_TRUE(std::get<FileFindings>(found).Recognised()) << holder.Holder;
    }
}

TEST(LookWin32, AFileHeldExclusivelyIsInUse) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    HeldExclusively holder(path);
    ASSERT_TRUE(holder.Held());
    const auto found = LookAt(path);
    holder.Release();
    ASSERT_TRUE(std::holds_alternative<FileError>(found));
    EXPECT_EQ(std::get<FileError>(found), (FileError{FailureReason::InUse, ERROR_SHARING_VIOLATION}));
}

// Reading holds nothing: right after it, another program may open the file exclusively.
TEST(LookWin32, FileIsReleasedAtOnce) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, GameFile());
    ASSERT_TRUE(std::holds_alternative<FileFindings>(LookAt(path)));
    HeldExclusively after(path);
    EXPECT_TRUE(after.Held());
}

}  // namespace
}  // namespace trovix
