// The main window as created at start-up: the window, every control's kind, caption, place,
// parent, state and font, which option covers which, and what closing does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "expected_window.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::MainWindowTest;
using testing_support::Pump;
namespace ex = expected;
using enum ControlId;

// The buffer gets one character more than the reported length, for the terminating null that
// GetWindowTextW writes. The second resize cuts the string to the count actually copied, which
// excludes that null and can be smaller than the reported length. An empty caption therefore gives
// an empty string, not a string holding one null.
std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// Converts the far edges from Left + Width and Top + Height instead of adding a converted size to
// a converted corner. Rounding the two parts separately could land one pixel away from rounding
// their sum.
RECT ExpectedPixels(const ex::Row& row, int dpi) {
    return {ex::Pixels(row.Left, dpi), ex::Pixels(row.Top, dpi), ex::Pixels(row.Left + row.Width, dpi),
            ex::Pixels(row.Top + row.Height, dpi)};
}

RECT RectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // Treats the RECT as two POINTs, its corners, and moves both from screen coordinates into the
    // parent's client area. A control inside the frame is thus measured from the frame, not from
    // the main window.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// RECT has no equality operator, and four separate checks show in a failure which edge is off.
void ExpectRect(const RECT& actual, const RECT& wanted) {
    EXPECT_EQ(actual.left, wanted.left);
    EXPECT_EQ(actual.top, wanted.top);
    EXPECT_EQ(actual.right, wanted.right);
    EXPECT_EQ(actual.bottom, wanted.bottom);
}

// GoogleTest builds the test's name from this, so each row's Name must be unique and hold only
// letters, digits and underscores.
std::string RowName(const ::testing::TestParamInfo<ex::Row>& info) { return info.param.Name; }

class ControlAtStartUp : public MainWindowTest, public ::testing::WithParamInterface<ex::Row> {};

TEST_P(ControlAtStartUp, HasItsKindCaptionPlaceAndState) {
    const ex::Row& row = GetParam();
    if (row.ControlKind == ex::Kind::Label) {
        // Labels are painted by the window (their pixels are checked in the paint tests).
        EXPECT_EQ(probe().Control(row.Id), nullptr);
        EXPECT_EQ(probe().Caption(row.Id), row.Caption);
        EXPECT_EQ(probe().IsVisible(row.Id), row.Visible);
        ExpectRect(probe().Rect(row.Id), ExpectedPixels(row, 96));
        return;
    }
    HWND control = probe().Control(row.Id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WindowText(control), row.Caption);
    const HWND parent = row.Parent == ControlId::None ? window().Handle() : probe().Control(row.Parent);
    EXPECT_EQ(GetParent(control), parent);
    EXPECT_EQ(GetDlgCtrlID(control), static_cast<int>(row.Id));
    ExpectRect(RectInParent(control), ExpectedPixels(row, 96));
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, row.Enabled);
    EXPECT_EQ(IsWindowVisible(control) != FALSE, row.Visible);

    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    switch (row.ControlKind) {
    case ex::Kind::PushButton:
        EXPECT_EQ(ClassName(control), L"Button");
        EXPECT_EQ(type, BS_PUSHBUTTON) << "no button is the window's default button";
        break;
    case ex::Kind::Option:
        EXPECT_EQ(ClassName(control), L"Button");
        EXPECT_TRUE(type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON);
        EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), row.Checked ? BST_CHECKED : BST_UNCHECKED);
        break;
    case ex::Kind::Check:
        EXPECT_EQ(ClassName(control), L"Button");
        EXPECT_EQ(type, BS_AUTOCHECKBOX);
        EXPECT_EQ(SendMessageW(control, BM_GETCHECK, 0, 0), row.Checked ? BST_CHECKED : BST_UNCHECKED);
        break;
    case ex::Kind::Frame:
        // A container: it never takes the focus and holds the two file buttons.
        EXPECT_EQ(GetParent(probe().Control(ControlId::LoadButton)), control);
        EXPECT_FALSE(GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP);
        break;
    case ex::Kind::Label:
    case ex::Kind::Line: break;
    }
}

int CALLBACK NoteFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Returning zero stops the enumeration, as one match is enough. If nothing matches, this
    // callback never runs and the caller's flag stays false.
    return 0;
}

// Whether this machine has the face in the character set.
bool MachineHas(std::wstring_view face, int charset) {
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW wanted{};
    wanted.lfCharSet = static_cast<BYTE>(charset);
    // Copies at most 31 characters into the zeroed 32-character field, so the name stays
    // null-terminated.
    std::wstring(face).copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFace, reinterpret_cast<LPARAM>(&found), 0);
    DeleteDC(dc);
    return found;
}

// The face and size the table asks for where the machine has the face; where it lacks it
// ("Terminator Two" always), another face at no more than that size. Weight and character set
// as asked either way.
TEST_P(ControlAtStartUp, UsesItsFont) {
    const ex::Row& row = GetParam();
    const HFONT font = probe().Font(row.Id);
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0);
    const int height = -std::lround(row.ControlFont.Points * 96 / 72);
    if (MachineHas(row.ControlFont.Face, row.ControlFont.Charset)) {
        EXPECT_EQ(std::wstring_view(logical.lfFaceName), row.ControlFont.Face);
        EXPECT_EQ(logical.lfHeight, height);
    } else {
        EXPECT_NE(std::wstring_view(logical.lfFaceName), row.ControlFont.Face);
        EXPECT_TRUE(MachineHas(logical.lfFaceName, row.ControlFont.Charset));
        EXPECT_LT(logical.lfHeight, 0);
        EXPECT_GE(logical.lfHeight, height);
    }
    EXPECT_EQ(logical.lfWeight, row.ControlFont.Weight);
    EXPECT_EQ(logical.lfCharSet, row.ControlFont.Charset);
    EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut);
}

// Instantiates both parameterised tests above, so a row added to the table gets its place and its
// font checked without further code.
INSTANTIATE_TEST_SUITE_P(EveryControl, ControlAtStartUp, ::testing::ValuesIn(ex::Controls), RowName);

// What the font mapper really gives: the default face exists and is drawn at the character
// height asked; "Terminator Two", which exists on no machine, is replaced by a face the machine
// has, bold, of at most the character height asked for it. (The sizes asked are checked above.)
TEST_F(MainWindowTest, FontsAreRealOrSubstitutedAtTheirSize) {
    HDC dc = GetDC(window().Handle());
    auto actual = [&](HFONT font, TEXTMETRICW& metrics) {
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        return std::wstring(face);
    };
    auto askedCharacterHeight = [](HFONT font) {
        LOGFONTW logical{};
        GetObjectW(font, sizeof logical, &logical);
        return -logical.lfHeight;
    };
    TEXTMETRICW metrics{};
    const HFONT defaultFont = probe().Font(ControlId::LoadButton);
    EXPECT_EQ(actual(defaultFont, metrics), ex::DefaultFont.Face);
    EXPECT_GT(askedCharacterHeight(defaultFont), 0);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, askedCharacterHeight(defaultFont));
    const HFONT heading = probe().Font(ControlId::HelperHeading);
    const std::wstring terminator = actual(heading, metrics);
    RecordProperty("Terminator_Two_shown_as", std::string(terminator.begin(), terminator.end()));
    EXPECT_FALSE(terminator.empty());
    EXPECT_NE(terminator, ex::Terminator.Face);
    EXPECT_GE(metrics.tmWeight, FW_BOLD);
    EXPECT_GT(askedCharacterHeight(heading), 0);
    EXPECT_LE(metrics.tmHeight - metrics.tmInternalLeading, askedCharacterHeight(heading));
    ReleaseDC(window().Handle(), dc);
}

TEST_F(MainWindowTest, WindowHasItsCaptionFrameAndClientSize) {
    HWND handle = window().Handle();
    EXPECT_EQ(WindowText(handle), ex::Caption);
    const LONG style = GetWindowLongW(handle, GWL_STYLE);
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME together. A plain non-zero test would also
    // pass for a window with only a border.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "close box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_CHILD);
    RECT client{};
    GetClientRect(handle, &client);
    EXPECT_EQ(client.right, ex::Pixels(ex::ClientWidthTwips, 96));
    EXPECT_EQ(client.bottom, ex::Pixels(ex::ClientHeightTwips, 96));
    // The literal sizes repeat the check without ex::Pixels, so a mistake in that conversion
    // cannot hide on both sides of the comparison.
    EXPECT_EQ(client.right, 684);
    EXPECT_EQ(client.bottom, 180);
}

// What an icon shows at `size`, drawn over black and over white (so its mask shows too).
std::vector<std::uint32_t> IconPixels(HICON icon, SIZE size) {
    std::vector<std::uint32_t> pixels;
    for (const int back : {BLACK_BRUSH, WHITE_BRUSH}) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = size.cx;
        info.bmiHeader.biHeight = -size.cy;  // top-down
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        const HDC dc = CreateCompatibleDC(nullptr);
        const HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        const HGDIOBJ previous = SelectObject(dc, bitmap);
        const RECT all{0, 0, size.cx, size.cy};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(back)));
        DrawIconEx(dc, 0, 0, icon, size.cx, size.cy, 0, nullptr, DI_NORMAL);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        pixels.insert(pixels.end(), first, first + size.cx * size.cy);
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    return pixels;
}

// The small icon the system makes for a window given only `big` (WM_SETICON, ICON_BIG).
HICON SystemsSmallIcon(HWND plain, HICON big) {
    SendMessageW(plain, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    return reinterpret_cast<HICON>(SendMessageW(plain, WM_GETICON, ICON_SMALL2, 0));
}

// The window's icons are its class's: the program's own at its own size, and the caption's at the
// system's small size, showing what the system would make from the big one.
TEST_F(MainWindowTest, WindowIconKeepsItsOwnSizeAndTheCaptionsIsTheSystemsOwnReduction) {
    const HWND handle = window().Handle();
    const auto big = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICON));
    ASSERT_NE(big, nullptr);
    const SIZE size = trovix::testing_support::IconSize(big);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 26);

    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(handle, GCLP_HICONSM));
    ASSERT_NE(small, nullptr);
    const SIZE smallSize{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)};
    const SIZE made = trovix::testing_support::IconSize(small);
    EXPECT_EQ(made.cx, smallSize.cx);
    EXPECT_EQ(made.cy, smallSize.cy);

    WNDCLASSW plainClass{};
    plainClass.lpfnWndProc = DefWindowProcW;
    plainClass.hInstance = GetModuleHandleW(nullptr);
    plainClass.lpszClassName = L"TrovixTestPlainWindow";
    RegisterClassW(&plainClass);
    const HWND plain = CreateWindowExW(0, plainClass.lpszClassName, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr,
                                       nullptr, plainClass.hInstance, nullptr);
    ASSERT_NE(plain, nullptr);
    const HICON systems = SystemsSmallIcon(plain, big);
    ASSERT_NE(systems, nullptr);
    const std::vector<std::uint32_t> shown = IconPixels(small, smallSize);
    EXPECT_TRUE(std::ranges::any_of(shown, [](std::uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; }))
        << "nothing drawn over black";
    EXPECT_EQ(shown, IconPixels(systems, smallSize));
    DestroyWindow(plain);
}

TEST_F(MainWindowTest, StartsNotLoadedWithFocusOnTheLoadButton) {
    EXPECT_TRUE(probe().LoadedFilePath().empty());
    EXPECT_EQ(GetFocus(), probe().Control(ControlId::LoadButton));
}

// Where two options share a strip, the one below covers it: a click there reaches that one.
TEST_F(MainWindowTest, EachOptionCoversTheStripItSharesWithTheOneAbove) {
    const ControlId onScreen[] = {PackNormal, PackMod, PackZoo, PackQuarn, PackHead};
    for (std::size_t i = 1; i < std::size(onScreen); ++i) {
        const RECT lower = RectInParent(probe().Control(onScreen[i]));
        const RECT upper = RectInParent(probe().Control(onScreen[i - 1]));
        ASSERT_LT(lower.top, upper.bottom) << "the two share a strip";
        const POINT shared{(lower.left + lower.right) / 2, lower.top};
        EXPECT_EQ(ChildWindowFromPointEx(window().Handle(), shared, CWP_ALL), probe().Control(onScreen[i]))
            << "option " << i;
    }
}

// The window's own controls lie front to back as the table stacks them, nothing else among them.
TEST_F(MainWindowTest, ControlsLieInTheTablesStackingOrder) {
    std::vector<HWND> wanted;
    for (const ControlId id : Stacking()) {
        if (HWND control = probe().Control(id)) wanted.push_back(control);
    }
    std::vector<HWND> actual;
    for (HWND child = GetWindow(window().Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        actual.push_back(child);
    ASSERT_FALSE(wanted.empty());
    EXPECT_EQ(actual, wanted);
}

TEST(MainWindowClose, ClosingDestroysTheWindowAndEndsTheProgram) {
    auto window = MainWindow::Create(GetModuleHandleW(nullptr));
    ASSERT_TRUE(window);
    window->Show(SW_SHOWNORMAL);
    const HWND handle = window->Handle();
    SendMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window->Handle(), nullptr);
    MSG quit{};
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

}  // namespace
}  // namespace trovix
