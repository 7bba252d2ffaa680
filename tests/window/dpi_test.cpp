// The window's DPI answers under Wine: the size it asks for at a new DPI before Windows moves it
// (WM_GETDPISCALEDSIZE), and the monitor's DPI as Windows 8.1 gives it (GetDpiForMonitor).
#include <gtest/gtest.h>
#include <windows.h>

#include "dpi.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::MainWindowTest;

constexpr UINT GetDpiScaledSize = 0x02E4;  // WM_GETDPISCALEDSIZE

// The outer size for a client area of width x height at `dpi`, as the system computes it.
SIZE OuterSize(HWND window, int width, int height, UINT dpi) {
    using AdjustForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    const auto adjustForDpi = reinterpret_cast<AdjustForDpiFn>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "AdjustWindowRectExForDpi")));
    RECT outer{0, 0, width, height};
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
    if (adjustForDpi == nullptr || !adjustForDpi(&outer, style, FALSE, exStyle, dpi))
        AdjustWindowRectEx(&outer, style, FALSE, exStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

class WindowDpiAnswers : public MainWindowTest, public ::testing::WithParamInterface<UINT> {};

// The client area is 10260 x 2700 twips at every DPI: 684 x 180 px at 96, 1026 x 270 at 144.
TEST_P(WindowDpiAnswers, ScaledSizeIsTheClientAtTheNewDpiWithItsFrame) {
    const UINT dpi = GetParam();
    SIZE size{1, 1};  // the current size goes in; the answer replaces it
    const LRESULT answered = SendMessageW(window().Handle(), GetDpiScaledSize, dpi, reinterpret_cast<LPARAM>(&size));
    EXPECT_EQ(answered, TRUE);
    const SIZE expected = OuterSize(window().Handle(), MulDiv(10260, static_cast<int>(dpi), 1440),
                                    MulDiv(2700, static_cast<int>(dpi), 1440), dpi);
    EXPECT_EQ(size.cx, expected.cx);
    EXPECT_EQ(size.cy, expected.cy);
}

// The answer changes nothing yet: the window keeps its DPI and size until WM_DPICHANGED.
TEST_P(WindowDpiAnswers, ScaledSizeLeavesTheWindowAsItIs) {
    RECT before{};
    GetWindowRect(window().Handle(), &before);
    const UINT dpiBefore = probe().Dpi();
    const HFONT fontBefore = probe().Font(ControlId::LoadButton);
    SIZE size{};
    SendMessageW(window().Handle(), GetDpiScaledSize, GetParam(), reinterpret_cast<LPARAM>(&size));
    RECT after{};
    GetWindowRect(window().Handle(), &after);
    EXPECT_EQ(probe().Dpi(), dpiBefore);
    EXPECT_EQ(probe().Font(ControlId::LoadButton), fontBefore) << "no fonts made for another DPI";
    EXPECT_TRUE(EqualRect(&before, &after));
}

INSTANTIATE_TEST_SUITE_P(Dpis, WindowDpiAnswers, ::testing::Values(96u, 120u, 144u, 192u),
                         [](const auto& info) { return std::to_string(info.param); });

// Windows 8.1's way, through the real shcore.dll of the prefix: the window's monitor has the DPI
// the window is laid out at.
TEST_F(MainWindowTest, MonitorDpiIsTheWindowsDpi) {
    const UINT dpi = MonitorDpi(MonitorFromWindow(window().Handle(), MONITOR_DEFAULTTONEAREST));
    EXPECT_EQ(dpi, probe().Dpi());
    EXPECT_EQ(dpi, WindowDpi(window().Handle()));
}

TEST(MonitorDpi, IsZeroForNoMonitor) { EXPECT_EQ(MonitorDpi(nullptr), 0u); }

}  // namespace
}  // namespace trovix
