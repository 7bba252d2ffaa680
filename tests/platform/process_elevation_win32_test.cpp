// The process's elevation through the functions looked up at run time: the same answer as the
// token gives when asked directly, every time.
#include <windows.h>

#include <gtest/gtest.h>

#include "process_elevation_win32.h"

namespace trovix {
namespace {

TEST(ProcessElevation, IsWhatTheTokenSays) {
    HANDLE token = nullptr;
    ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const BOOL answered = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size);
    CloseHandle(token);
    ASSERT_TRUE(answered);
    EXPECT_EQ(ProcessIsElevated(), elevation.TokenIsElevated != 0);
    EXPECT_EQ(ProcessIsElevated(), ProcessIsElevated());
}

}  // namespace
}  // namespace trovix
