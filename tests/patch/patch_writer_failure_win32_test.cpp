// Failures that need the system's help, through the Win32 file API: a read-only file, a file that
// another program holds, and a write that fails while growing the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "patch_writer.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const PatchPlan PackOnly = BuildPatchPlan({ItemPack::ZooPak2, std::nullopt, std::nullopt});

TEST(PatchWriterFailure, ReadOnlyFileIsRefusedAndUnchanged) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const auto result = ApplyPatchPlan(path, PackOnly);
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Step, PatchStep::Open);
    EXPECT_EQ(result.Failure()->Reason, FailureReason::ReadOnly);
    EXPECT_EQ(result.Failure()->SystemCode, static_cast<std::uint32_t>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(PatchWriterFailure, FileHeldByAnotherProgramIsInUse) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(64, 0xAA);
    WriteFileBytes(path, before);
    // As the game does: open for reading and let nobody write meanwhile.
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto result = ApplyPatchPlan(path, PackOnly);
    CloseHandle(held);
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Reason, FailureReason::InUse);
    EXPECT_EQ(ReadFileBytes(path), before);
}

TEST(PatchWriterFailure, OthersMayReadButNotWriteWhileTheWriterHoldsTheFile) {
    // The writer's own share mode, seen from the outside: open as the writer does, then try.
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(8, 0));
    const HANDLE writer = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // A second ApplyPatchPlan while the first holds the file is refused as in use.
    const auto result = ApplyPatchPlan(path, PackOnly);
    CloseHandle(writer);
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Reason, FailureReason::InUse);
}

// Wine's writes go through the calling process, so a file-size limit set by the test's wrapper
// (ulimit -f, see CMakeLists.txt) makes a growing write fail for real.
TEST(PatchWriterFailureLimited, WriteFailingWhileGrowingRestoresTheLength) {
    if (!std::getenv("TROVIX_FILE_SIZE_LIMITED")) GTEST_SKIP() << "runs under the ulimit wrapper";
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(16, 0x11);
    WriteFileBytes(path, before);
    const auto result = ApplyPatchPlan(path, {{1000, 0xAABBCCDD}, {1 << 20, 0x01020304}});
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure()->Step, PatchStep::Write);
    EXPECT_EQ(result.Failure()->WriteIndex, 1u);
    EXPECT_TRUE(result.Failure()->LengthRestored);
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace trovix
