// CheckTargetFile through the Win32 file API: it holds nothing once it returns.
#include <windows.h>

#include <gtest/gtest.h>

#include "target_check.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;

// The check holds nothing: right after it, another program may open the file exclusively.
TEST(TargetCheckWin32, FileIsReleasedAtOnce) {
    TempDir dir;
    const auto path = dir / "qb_e.pab.wpc";
    WriteFileBytes(path, Bytes(8, 0));
    ASSERT_TRUE(CheckTargetFile(path.native(), [](const FileFindings&) { return true; }).Succeeded());
    const HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(exclusive, INVALID_HANDLE_VALUE);
    if (exclusive != INVALID_HANDLE_VALUE) CloseHandle(exclusive);
}

}  // namespace
}  // namespace trovix
