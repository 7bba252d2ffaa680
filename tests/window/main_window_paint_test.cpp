// The client area's pixels: the black background, the four white lines, the coloured headings
// from start-up, the warning label in front of the description, a colour-scheme change,
// and the window at 144 dpi.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "font_set.h"

#include "expected_window.h"
#include "window_test_support.h"

namespace trovix {
namespace {

using testing_support::ClientPixels;
using testing_support::MainWindowTest;
using testing_support::Pump;
using testing_support::WindowProbe;
namespace ex = expected;
using enum ControlId;

// A label's rectangle without its bottom pixel row: that 15-twip strip is shared with the control
// below it (a check box, the About button), which lies in front.
RECT OwnRows(RECT rect) {
    // The bottom edge of a RECT lies outside it, so taking one off drops exactly the last pixel
    // row.
    rect.bottom -= 1;
    return rect;
}

// Both edges are scaled from the table's twips, rather than a left edge plus a scaled width, so
// controls that meet in twips also meet in pixels after rounding. The result is relative to the
// control's parent. An id without a row records a failure but lets the test run on with an empty
// rectangle.
RECT PixelsOf(ControlId id, int dpi = 96) {
    for (const ex::Row& row : ex::Controls) {
        if (row.Id == id) {
            return {ex::Pixels(row.Left, dpi), ex::Pixels(row.Top, dpi), ex::Pixels(row.Left + row.Width, dpi),
                    ex::Pixels(row.Top + row.Height, dpi)};
        }
    }
    ADD_FAILURE() << "no expected row";
    return {};
}

TEST_F(MainWindowTest, BackgroundIsBlackWithFourWhiteLines) {
    const ClientPixels pixels(window().Handle());
    EXPECT_EQ(pixels.At(2, 2), ex::Black);
    EXPECT_EQ(pixels.At(250, 60), ex::Black) << "the description column is empty before a load";
    EXPECT_EQ(pixels.At(300, 175), ex::Black);
    for (int twips : ex::LineX) {
        const int x = ex::Pixels(twips, 96);
        // Top row, middle and last row of the 180 px high client area, which shows that a line
        // runs the full height.
        for (int y : {0, 90, 179}) {
            EXPECT_EQ(pixels.At(x - 1, y), ex::White) << "x " << x << ", y " << y;
            EXPECT_EQ(pixels.At(x, y), ex::White) << "x " << x << ", y " << y;
            EXPECT_EQ(pixels.At(x + 1, y), ex::White) << "x " << x << ", y " << y;
        }
        // LineX gives the centre of a line: columns x - 1 to x + 1 are white, so x - 2 and x + 2
        // are the first that must be background again.
        EXPECT_EQ(pixels.At(x - 2, 175), ex::Black) << "3 px wide at x " << x;
        EXPECT_EQ(pixels.At(x + 2, 175), ex::Black) << "3 px wide at x " << x;
    }
}

TEST_F(MainWindowTest, HeadingsAreRedAndGreenFromStartUp) {
    const ClientPixels pixels(window().Handle());
    // A minimum count is used because the number of pure red pixels depends on the face the
    // machine substitutes for the heading font.
    EXPECT_GT(pixels.Count(PixelsOf(HelperHeading), ex::Red), 20) << "Helper:";
    // No white at all means that no part of the heading was drawn in the ordinary text colour. The
    // shared bottom row is left out, as the control in front may put white there.
    EXPECT_EQ(pixels.Count(OwnRows(PixelsOf(HelperHeading)), ex::White), 0);
    for (ControlId heading : {PackOptionsHeading, ArrowHeading, MeterHeading}) {
        EXPECT_GT(pixels.Count(PixelsOf(heading), ex::Green), 20) << static_cast<int>(heading);
        EXPECT_EQ(pixels.Count(OwnRows(PixelsOf(heading)), ex::White), 0) << static_cast<int>(heading);
    }
    for (ControlId plain : {Credits, HelperText}) {
        EXPECT_GT(pixels.Count(PixelsOf(plain), ex::White), 20) << static_cast<int>(plain);
        EXPECT_EQ(pixels.Count(PixelsOf(plain), ex::Red) + pixels.Count(PixelsOf(plain), ex::Green), 0);
    }
    // The two that start hidden have their colours too, once a load shows them.
    window().SetVisible(DescriptionHeading, true);
    window().SetVisible(OnlineWarning, true);
    // The labels were shown after the first capture, so their colours need a new one.
    const ClientPixels shown(window().Handle());
    EXPECT_GT(shown.Count(PixelsOf(DescriptionHeading), ex::Green), 20) << "Przedmioty :";
    EXPECT_EQ(shown.Count(OwnRows(PixelsOf(DescriptionHeading)), ex::White), 0);
    EXPECT_GT(shown.Count(PixelsOf(OnlineWarning), ex::Red), 20) << "the warning";
    EXPECT_EQ(shown.Count(PixelsOf(OnlineWarning), ex::White), 0);
}

TEST_F(MainWindowTest, WarningIsHiddenAtStartAndThenCoversTheDescription) {
    const RECT warning = PixelsOf(OnlineWarning);
    {
        const ClientPixels pixels(window().Handle());
        const int width = warning.right - warning.left, height = warning.bottom - warning.top;
        // The count must equal the full area, so a single pixel of text or of another background
        // fails it.
        EXPECT_EQ(pixels.Count(warning, ex::Black), width * height) << "nothing shown there at start";
    }
    // A description long enough to fill its whole label, shown under the warning.
    std::wstring longText;
    for (int i = 0; i < 40; ++i) longText += L"Tors graficia\u017ca, BMX i wiele, wiele innych! ";
    window().SetCaption(PackDescription, longText);
    window().SetVisible(PackDescription, true);
    {
        const ClientPixels pixels(window().Handle());
        EXPECT_GT(pixels.Count(warning, ex::White), 50) << "the description's text lies under the warning";
    }
    window().SetVisible(OnlineWarning, true);
    {
        const ClientPixels pixels(window().Handle());
        EXPECT_GT(pixels.Count(warning, ex::Red), 50) << "the warning is shown";
        // The description put more than 50 white pixels here a moment ago. For none to remain, the
        // warning has to fill its background as well as draw its letters.
        EXPECT_EQ(pixels.Count(warning, ex::White), 0) << "the warning is in front of the description";
        // The part of the description above the warning, limited to the warning's columns. It
        // shows that the warning covers no more than its own rectangle.
        const RECT aboveWarning{warning.left, PixelsOf(PackDescription).top, warning.right, warning.top};
        EXPECT_GT(pixels.Count(aboveWarning, ex::White), 50) << "the rest of the description stays";
    }
    // Hiding has to bring back what lay beneath: the red must go and the description's white text
    // must be drawn again.
    window().SetVisible(OnlineWarning, false);
    {
        const ClientPixels pixels(window().Handle());
        EXPECT_EQ(pixels.Count(warning, ex::Red), 0) << "hiding the warning repaints";
        EXPECT_GT(pixels.Count(warning, ex::White), 50);
    }
}

// Changes four system colours for the test's duration and puts them back afterwards.
class ColourScheme {
public:
    ColourScheme(std::array<int, 4> indices, std::array<COLORREF, 4> colours) : indices_(indices) {
        // The old colours have to be read before SetSysColors replaces them, or the destructor
        // would put back the test's own.
        for (std::size_t i = 0; i < indices_.size(); ++i) saved_[i] = GetSysColor(indices_[i]);
        SetSysColors(4, indices_.data(), colours.data());
    }
    // System colours belong to the whole desktop, not to this process, so they are restored in a
    // destructor, which also runs when a test returns early.
    ~ColourScheme() { SetSysColors(4, indices_.data(), saved_.data()); }
    // A copy would restore the colours a second time, perhaps while another scheme is in force.
    ColourScheme(const ColourScheme&) = delete;
    ColourScheme& operator=(const ColourScheme&) = delete;

private:
    std::array<int, 4> indices_;
    std::array<COLORREF, 4> saved_{};
};

TEST_F(MainWindowTest, AColourSchemeChangeRepaintsWithTheNewColours) {
    // Four different colours, none of them white, so that a sampled pixel tells which system
    // colour painted it.
    constexpr COLORREF menuText = RGB(0, 0, 128), windowText = RGB(0, 96, 0), buttonText = RGB(96, 0, 96),
                       highlightText = RGB(255, 255, 0);
    {
        // The inner block sets the lifetime: the old colours return at its closing brace, before
        // the second Pump and the checks of the restored window.
        const ColourScheme scheme({COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_BTNTEXT, COLOR_HIGHLIGHTTEXT},
                                  {menuText, windowText, buttonText, highlightText});
        Pump(window());
        const ClientPixels pixels(window().Handle());
        EXPECT_EQ(pixels.At(250, 60), menuText) << "window background";
        EXPECT_EQ(pixels.At(ex::Pixels(ex::LineX[0], 96), 175), highlightText) << "line";
        const RECT credits = PixelsOf(Credits);
        EXPECT_EQ(pixels.At(credits.right - 2, credits.bottom - 2), buttonText) << "label background";
        EXPECT_GT(pixels.Count(credits, highlightText), 20) << "label text";
        const RECT arrowNormal = PixelsOf(ArrowNormal);
        EXPECT_EQ(pixels.At(arrowNormal.right - 2, arrowNormal.top + 6), menuText) << "check box background";
        EXPECT_GT(pixels.Count(PixelsOf(HelperHeading), ex::Red), 20) << "red stays red";
        EXPECT_GT(pixels.Count(PixelsOf(PackOptionsHeading), ex::Green), 20) << "green stays green";
        EXPECT_EQ(pixels.Count(OwnRows(PixelsOf(Credits)), ex::White), 0) << "no text left in the old colour";
    }
    Pump(window());
    const ClientPixels restored(window().Handle());
    // Black and white are expected again because the test counts on a desktop whose menu text is
    // black and whose highlight text is white.
    EXPECT_EQ(restored.At(250, 60), ex::Black);
    EXPECT_EQ(restored.At(ex::Pixels(ex::LineX[0], 96), 175), ex::White);
}

// The per-window DPI path: the window is told its DPI changed, as on a move to another monitor.
void ChangeDpi(MainWindow& window, UINT dpi) {
    RECT outer{};
    GetWindowRect(window.Handle(), &outer);
    const UINT before = WindowProbe(window).Dpi();
    // The top left corner stays and the outer size is scaled by new over old DPI: from 96 to 144,
    // a width of 600 becomes 900. MulDiv rounds to the nearest pixel.
    RECT suggested{outer.left, outer.top, outer.left + MulDiv(outer.right - outer.left, dpi, before),
                   outer.top + MulDiv(outer.bottom - outer.top, dpi, before)};
    // The message carries the DPI for both axes and a pointer to the suggested rectangle.
    // SendMessageW returns only after the window has handled it, so a local variable will do.
    SendMessageW(window.Handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    Pump(window);
}

// The warning wraps to three lines in its label, and all three show whole: three bands of red
// rows, the last ending above the label's bottom edge (a line cut off there would reach it).
TEST_F(MainWindowTest, TheWarningShowsItsThreeLinesWhole) {
    window().SetVisible(OnlineWarning, true);
    for (const UINT dpi : {96u, 144u}) {
        ChangeDpi(window(), dpi);
        const ClientPixels pixels(window().Handle());
        const RECT warning = PixelsOf(OnlineWarning, static_cast<int>(dpi));
        int bands = 0, lastRed = -1;
        bool inBand = false;
        for (int y = warning.top; y < warning.bottom; ++y) {
            // A rectangle one pixel high, so each row of the label is tested by itself.
            const bool red = pixels.Count({warning.left, y, warning.right, y + 1}, ex::Red) > 0;
            // A band is counted where red follows a row without red. Rows of none, red, red, none,
            // red give two bands and leave lastRed on the fifth. Lines of text count separately
            // only while at least one clear row lies between them.
            if (red && !inBand) ++bands;
            if (red) lastRed = y;
            inBand = red;
        }
        EXPECT_EQ(bands, 3) << "PRZEDMIOTY / NIEWIDOCZNE / ONLINE at " << dpi << " dpi";
        EXPECT_LT(lastRed, warning.bottom - 1) << "the last line reaches the edge at " << dpi << " dpi";
    }
    ChangeDpi(window(), 96);
}

TEST_F(MainWindowTest, At144DpiEverythingScales) {
    ChangeDpi(window(), 144);
    RECT client{};
    GetClientRect(window().Handle(), &client);
    // 684 x 180 at 96 dpi times 1.5.
    EXPECT_EQ(client.right, 1026);
    EXPECT_EQ(client.bottom, 270);
    for (const ex::Row& row : ex::Controls) {
        HWND control = probe().Control(row.Id);
        // Labels have no window of their own. Their scaling is checked further down by font and
        // pixels.
        if (control == nullptr) continue;
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
        const RECT wanted = PixelsOf(row.Id, 144);
        EXPECT_EQ(rect.left, wanted.left) << static_cast<int>(row.Id);
        EXPECT_EQ(rect.top, wanted.top) << static_cast<int>(row.Id);
        EXPECT_EQ(rect.right, wanted.right) << static_cast<int>(row.Id);
        EXPECT_EQ(rect.bottom, wanted.bottom) << static_cast<int>(row.Id);
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
        // 8 * 144 / 72 = 16. The minus sign asks for character height, without the internal
        // leading.
        EXPECT_EQ(font.lfHeight, -16) << "8 pt at 144 dpi";
    }
    // The labels' font is the one made for 144 dpi (fitted to the captions there).
    LOGFONTW labelFont{}, madeFor144{};
    GetObjectW(probe().Font(HelperHeading), sizeof labelFont, &labelFont);
    const FontSet fonts144(144);
    // The expected height comes from a second font set rather than a fixed number, since the
    // fitted size depends on the faces the machine has.
    GetObjectW(fonts144.For(FontRole::Heading), sizeof madeFor144, &madeFor144);
    EXPECT_EQ(labelFont.lfHeight, madeFor144.lfHeight);
    EXPECT_EQ(std::wstring_view(labelFont.lfFaceName), madeFor144.lfFaceName);
    // Heights are negative, so a smaller value means larger letters.
    EXPECT_LT(labelFont.lfHeight, -11) << "larger than at 96 dpi";

    const ClientPixels pixels(window().Handle());
    const int x = ex::Pixels(ex::LineX[0], 144);
    // Three pixels times 1.5 is 4.5, rounded up to 5: columns x - 2 to x + 2, with background
    // again at x - 3 and x + 3.
    for (int dx = -2; dx <= 2; ++dx) EXPECT_EQ(pixels.At(x + dx, 260), ex::White) << "line 4.5 -> 5 px wide";
    EXPECT_EQ(pixels.At(x - 3, 260), ex::Black);
    EXPECT_EQ(pixels.At(x + 3, 260), ex::Black);
    EXPECT_GT(pixels.Count(PixelsOf(HelperHeading, 144), ex::Red), 40);

    // Going back down must give the exact first size, so rounding on the way up and down may not
    // add up.
    ChangeDpi(window(), 96);
    GetClientRect(window().Handle(), &client);
    EXPECT_EQ(client.right, 684);
    EXPECT_EQ(client.bottom, 180);
}

}  // namespace
}  // namespace trovix
