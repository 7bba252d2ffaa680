// The writer through the Win32 file API: what others may do while it holds the file, and a write
// that fails while growing the file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "file_steps_for_tests.h"
#include "target_file.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The writer's own open, held as during a save: another program may still read the file but
// not write it.
TEST(SaveWriterFailure, OthersMayReadButNotWriteWhileTheWriterHoldsTheFile) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(8, 0));
    auto opened = detail::OpenTargetFile(path.native(), detail::OpenMode::Save);
    ASSERT_TRUE(opened.File);
    const DWORD anyShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
    {
        const HeldOpen reader(path, GENERIC_READ, anyShare);
        const HeldOpen writer(path, GENERIC_WRITE, anyShare);
        EXPECT_TRUE(reader.Held()) << "error " << reader.Error();
        EXPECT_FALSE(writer.Held());
        EXPECT_EQ(writer.Error(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_FALSE(opened.File->Close().has_value());
}

// Wine's writes go through the calling process, so a file-size limit set by the test's wrapper
// (ulimit -f, see CMakeLists.txt) makes a growing write fail for real.
TEST(SaveWriterFailureLimited, WriteFailingWhileGrowingRestoresTheLength) {
    if (!std::getenv("TROVIX_FILE_SIZE_LIMITED")) GTEST_SKIP() << "runs under the ulimit wrapper";
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    const Bytes before(16, 0x11);
    WriteFileBytes(path, before);
    const auto result = ForcedSave(path, {{1000, 0xAABBCCDD}, {1 << 20, 0x01020304}});
    ASSERT_FALSE(result.Succeeded());
    EXPECT_EQ(result.Failure->Step, StepStage::Write);
    EXPECT_EQ(result.Failure->WriteIndex, 1u);
    EXPECT_TRUE(result.Failure->LengthRestored);
    EXPECT_EQ(ReadFileBytes(path), before);
}

}  // namespace
}  // namespace trovix
