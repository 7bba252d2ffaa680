// The load's check through the Win32 file API: it holds nothing once it returns.
#include <windows.h>

#include <gtest/gtest.h>

#include "file_steps.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;

// The check holds nothing: right after it, another program may open the file exclusively.
TEST(LoadCheckWin32, FileIsReleasedAtOnce) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(8, 0));
    ASSERT_TRUE(LookAtFile(path.native(), LookProbe::Writable).Succeeded());
    const HeldExclusively after(path);
    EXPECT_TRUE(after.Held()) << "error " << after.Error();
}

}  // namespace
}  // namespace trovix
