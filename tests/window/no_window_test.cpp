// The program when the system makes no window for it: the start-up (the program's own wWinMain,
// built into this test) shows its message in a box of its own and ends with a failure. The
// system is made to refuse the window as it can refuse any: a CBT hook that declines its
// creation.
#include <windows.h>

#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "messages.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand);

namespace trovix {
namespace {

using namespace testing_support;

LRESULT CALLBACK DeclineTheMainWindow(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        wchar_t name[64] = {};
        GetClassNameW(reinterpret_cast<HWND>(wParam), name, static_cast<int>(std::size(name)));
        if (std::wstring_view(name) == L"TrovixMainWindow") return 1;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(NoWindow, TheProgramSaysSoAndEndsWithAFailure) {
    const HHOOK hook = SetWindowsHookExW(WH_CBT, DeclineTheMainWindow, nullptr, GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    BoxWatcher watcher;
    wchar_t commandLine[] = L"";
    const int status = wWinMain(GetModuleHandleW(nullptr), nullptr, commandLine, SW_SHOWNORMAL);
    const auto boxes = watcher.Stop();
    UnhookWindowsHookEx(hook);
    EXPECT_NE(status, 0);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].Text, NoWindowMessage);
    EXPECT_EQ(boxes[0].Buttons, std::vector<int>{IDOK});
    EXPECT_EQ(boxes[0].Icon, LoadIconW(nullptr, IDI_ERROR));
    EXPECT_EQ(FindWindowW(L"TrovixMainWindow", nullptr), nullptr);
}

}  // namespace
}  // namespace trovix
