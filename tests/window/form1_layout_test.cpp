// Form1 as created at start-up: the window, every control's kind, caption, place, parent, state
// and font, the stacking of the windowed controls, and what closing does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "expected_form.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::FormTest;
using testing_support::Pump;
namespace ex = expected;

// Compares a newly created form with the expected tables, at 96 dpi throughout. The parameterised
// tests run once for each row of ex::Controls: a windowed control is asked through its handle,
// while a label has no window and is asked through the form. The helpers bring both sides into the
// same shape, pixels relative to the parent and plain strings. The remaining tests look at the
// window as a whole, and the closing test makes a form of its own because it destroys it.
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

// Converts left + width in one go, because rounding the two apart can move the edge. At 15 twips
// to the pixel, rounded to nearest, 8 and 8 would give 1 + 1 = 2, while 16 gives 1.
RECT ExpectedPixels(const ex::Row& row, int dpi) {
    return {ex::Pixels(row.Left, dpi), ex::Pixels(row.Top, dpi), ex::Pixels(row.Left + row.Width, dpi),
            ex::Pixels(row.Top + row.Height, dpi)};
}

RECT RectInParent(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    // A RECT is laid out as two POINTs, hence the count of 2. The result is relative to the
    // parent's client area, so a button in the frame is measured from the frame.
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void ExpectRect(const RECT& actual, const RECT& wanted) {
    EXPECT_EQ(actual.left, wanted.left);
    EXPECT_EQ(actual.top, wanted.top);
    EXPECT_EQ(actual.right, wanted.right);
    EXPECT_EQ(actual.bottom, wanted.bottom);
}

// The test framework accepts only ASCII letters, digits and underscores here, and each name must
// be unique. The cast keeps a character intact only while it is ASCII.
std::string RowName(const ::testing::TestParamInfo<ex::Row>& info) {
    std::string name;
    for (const wchar_t* c = ControlRow(info.param.Id).Name; *c; ++c) name += static_cast<char>(*c);
    return name;
}

class ControlAtStartUp : public FormTest, public ::testing::WithParamInterface<ex::Row> {};

TEST_P(ControlAtStartUp, HasItsKindCaptionPlaceAndState) {
    const ex::Row& row = GetParam();
    if (row.ControlKind == ex::Kind::Label) {
        // Labels are painted by the form (their pixels are checked in the paint tests).
        EXPECT_EQ(form().Control(row.Id), nullptr);
        EXPECT_EQ(form().Caption(row.Id), row.Caption);
        EXPECT_EQ(form().IsVisible(row.Id), row.Visible);
        ExpectRect(form().ControlRect(row.Id), ExpectedPixels(row, 96));
        // Everything below needs a window handle.
        return;
    }
    HWND control = form().Control(row.Id);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(WindowText(control), row.Caption);
    const HWND parent = row.Parent == ControlId::None ? form().Handle() : form().Control(row.Parent);
    EXPECT_EQ(GetParent(control), parent);
    EXPECT_EQ(GetDlgCtrlID(control), static_cast<int>(row.Id));
    ExpectRect(RectInParent(control), ExpectedPixels(row, 96));
    // These calls promise only nonzero for true, so the result is made a bool first.
    // IsWindowVisible also needs every parent to be visible, so the form must already be shown.
    EXPECT_EQ(IsWindowEnabled(control) != FALSE, row.Enabled);
    EXPECT_EQ(IsWindowVisible(control) != FALSE, row.Visible);

    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared whole.
    const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
    switch (row.ControlKind) {
    case ex::Kind::PushButton:
        EXPECT_EQ(ClassName(control), L"Button");
        EXPECT_EQ(type, BS_PUSHBUTTON) << "no button is the window's default button";
        break;
    case ex::Kind::Option:
        EXPECT_EQ(ClassName(control), L"Button");
        // Either type will do: the system clears the other options for an auto radio button, and
        // the program has to do it for a plain one.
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
        EXPECT_EQ(GetParent(form().Control(ControlId::Command1)), control);
        EXPECT_FALSE(GetWindowLongW(control, GWL_STYLE) & WS_TABSTOP);
        break;
    case ex::Kind::Label:
    // Labels have returned above, and a line has nothing to check beyond the common part.
    case ex::Kind::Line: break;
    }
}

TEST_P(ControlAtStartUp, UsesItsFont) {
    const ex::Row& row = GetParam();
    HWND control = form().Control(row.Id);
    HFONT font = control != nullptr ? reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))
                                    : form().Font(row.Id);
    ASSERT_NE(font, nullptr);
    LOGFONTW logical{};
    ASSERT_NE(GetObjectW(font, sizeof logical, &logical), 0);
    EXPECT_EQ(std::wstring_view(logical.lfFaceName), row.ControlFont.Face);
    // A negative height asks for the character height without internal leading. For example, 8.25
    // points * 96 / 72 = 11, so lfHeight is -11.
    EXPECT_EQ(logical.lfHeight, -std::lround(row.ControlFont.Points * 96 / 72));
    EXPECT_EQ(logical.lfWeight, row.ControlFont.Weight);
    EXPECT_EQ(logical.lfCharSet, row.ControlFont.Charset);
    EXPECT_FALSE(logical.lfItalic || logical.lfUnderline || logical.lfStrikeOut);
}

INSTANTIATE_TEST_SUITE_P(Form1, ControlAtStartUp, ::testing::ValuesIn(ex::Controls), RowName);

// What the font mapper really gives: the default face exists; a missing "Terminator Two" is
// replaced silently by a font of the same character height.
TEST_F(FormTest, FontsAreRealOrSubstitutedAtTheirSize) {
    // Only EXPECT checks follow until the release at the end; an ASSERT that failed would return
    // early and keep the device context.
    HDC dc = GetDC(form().Handle());
    // Selecting the font makes Windows pick a real one, whose face and metrics are then read. The
    // previous font goes back in, so the form's font is not left selected.
    auto actual = [&](HFONT font, TEXTMETRICW& metrics) {
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        return std::wstring(face);
    };
    TEXTMETRICW metrics{};
    EXPECT_EQ(actual(form().Font(ControlId::Command1), metrics), ex::DefaultFont.Face);
    EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 11);
    const std::wstring terminator = actual(form().Font(ControlId::Label2), metrics);
    // The substitute depends on the fonts installed, so its name is recorded in the test report,
    // not compared.
    RecordProperty("Terminator_Two_shown_as", std::string(terminator.begin(), terminator.end()));
    EXPECT_FALSE(terminator.empty());
    EXPECT_EQ(metrics.tmWeight, 700);
    // Bitmap fonts come only in fixed sizes and may miss the height asked for, so just the
    // scalable ones are held to 13.
    if (metrics.tmPitchAndFamily & TMPF_TRUETYPE) {
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 13);
    }
    ReleaseDC(form().Handle(), dc);
}

TEST_F(FormTest, WindowHasItsCaptionFrameAndClientSize) {
    HWND window = form().Handle();
    EXPECT_EQ(WindowText(window), ex::Caption);
    const LONG style = GetWindowLongW(window, GWL_STYLE);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME; testing for nonzero would also
    // pass with only a border.
    EXPECT_EQ(style & WS_CAPTION, WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU) << "close box";
    EXPECT_FALSE(style & WS_THICKFRAME) << "not resizable";
    EXPECT_FALSE(style & WS_MINIMIZEBOX);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_FALSE(style & WS_CHILD);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, ex::Pixels(ex::ClientWidthTwips, 96));
    EXPECT_EQ(client.bottom, ex::Pixels(ex::ClientHeightTwips, 96));
    // Plain numbers as well, because a mistake inside ex::Pixels could otherwise go unnoticed.
    EXPECT_EQ(client.right, 684);
    EXPECT_EQ(client.bottom, 180);
}

TEST_F(FormTest, WindowIconKeepsItsOwnSize) {
    auto icon = reinterpret_cast<HICON>(SendMessageW(form().Handle(), WM_GETICON, ICON_BIG, 0));
    ASSERT_NE(icon, nullptr);
    const SIZE size = trovix::testing_support::IconSize(icon);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 26);
}

TEST_F(FormTest, StartsNotLoadedWithFocusOnTheLoadButton) {
    EXPECT_TRUE(form().LoadedFilePath.empty());
    EXPECT_EQ(GetFocus(), form().Control(ControlId::Command1));
}

TEST_F(FormTest, LoadStepColoursTheHeadings) {
    EXPECT_EQ(form().TextColour(ControlId::Label2), RedColour);
    EXPECT_EQ(form().TextColour(ControlId::Label3), GreenColour);
    EXPECT_EQ(form().TextColour(ControlId::Label4), GreenColour);
    EXPECT_EQ(form().TextColour(ControlId::Label6), RedColour);
    EXPECT_EQ(form().TextColour(ControlId::Label8), GreenColour);
    EXPECT_EQ(form().TextColour(ControlId::Label9), GreenColour);
    EXPECT_EQ(form().TextColour(ControlId::Label7), HighlightTextColour);
    EXPECT_EQ(form().TextColour(ControlId::Label1), HighlightTextColour);
}

TEST_F(FormTest, WindowedControlsStackAsDescribed) {
    std::vector<ControlId> stacking;
    // Goes from the topmost direct child down. The buttons inside the frame are not met, since
    // their parent is the frame.
    for (HWND child = GetWindow(form().Handle(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        stacking.push_back(static_cast<ControlId>(GetDlgCtrlID(child)));
    }
    EXPECT_EQ(stacking, std::vector<ControlId>(ex::WindowedStacking.begin(), ex::WindowedStacking.end()));
}

TEST(Form1Close, ClosingDestroysTheWindowAndEndsTheProgram) {
    auto form = Form1::Create(GetModuleHandleW(nullptr), Form1::OnClose::EndProgram);
    ASSERT_TRUE(form);
    form->Show(SW_SHOWNORMAL);
    // Kept before closing, because the form's own handle is null afterwards.
    const HWND window = form->Handle();
    // SendMessageW returns only after the message is handled, so the window can be checked without
    // pumping.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);  // the close box
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(form->Handle(), nullptr);
    MSG quit{};
    // Takes the quit message off this thread's queue; left there, it could end the message loop of
    // a later test. Its wParam is the exit code.
    ASSERT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(quit.wParam, 0u);
}

}  // namespace
}  // namespace trovix
