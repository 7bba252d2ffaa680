// Every caption of the window whole in its control, at 96, 120, 144 and 192 dpi, in the fonts the
// window really makes with the fonts this machine (this Wine prefix) has. Run twice by the suite:
// in the prefix with the Windows fonts, and in one without them (TROVIX_EXPECT_NO_WINDOWS_FONTS).
// Measured here on its own terms: a label's lines as DrawText wraps them within its rectangle, a
// control's one line beside the box, circle or border the system draws.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "captions_in_font.h"
#include "dpi.h"
#include "font_set.h"
#include "gdi_handles.h"

namespace trovix {
namespace {

using testing_support::CaptionsInFont;

std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

std::wstring RealisedFace(HDC dc, HFONT font) {
    const SelectedObject selected(dc, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, face);
    return face;
}

bool WindowsFontsExpected() { return std::getenv("TROVIX_EXPECT_NO_WINDOWS_FONTS") == nullptr; }

class CaptionsAt : public ::testing::TestWithParam<UINT> {
protected:
    void SetUp() override { ASSERT_NE(dc_, nullptr); }
    const UniqueDC owned_{CreateCompatibleDC(nullptr)};
    HDC dc_ = owned_.get();
};

// The prefix holds what the run says: Tahoma and MS Sans Serif are there, or they are not.
TEST_P(CaptionsAt, ThePrefixHasTheFontsTheRunIsAbout) {
    const FontSet fonts(GetParam());
    LOGFONTW asked{};
    asked.lfHeight = -11;
    asked.lfCharSet = DEFAULT_CHARSET;
    for (const wchar_t* face : {L"Tahoma", L"MS Sans Serif"}) {
        wcsncpy_s(asked.lfFaceName, face, _TRUNCATE);
        const UniqueFont font(CreateFontIndirectW(&asked));
        EXPECT_EQ(RealisedFace(dc_, font.get()) == face, WindowsFontsExpected()) << Narrow(face);
    }
}

TEST_P(CaptionsAt, EveryCaptionIsWholeInItsControl) {
    const UINT dpi = GetParam();
    const FontSet fonts(dpi);
    for (const FontRole role : {FontRole::Default, FontRole::Heading, FontRole::Description}) {
        const SelectedObject selected(dc_, fonts.For(role));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc_, &metrics);
        LOGFONTW logical{};
        GetObjectW(fonts.For(role), sizeof logical, &logical);
        RecordProperty("font_" + std::to_string(static_cast<int>(role)) + "_at_" + std::to_string(dpi),
                       Narrow(logical.lfFaceName) + " " + std::to_string(-logical.lfHeight) + " px");
        for (const CaptionPlace& caption : CaptionsInFont(role)) {
            SCOPED_TRACE(Narrow(caption.Caption) + " in " + Narrow(logical.lfFaceName) + " at " + std::to_string(dpi));
            const TwipsRect& place = caption.Place;
            const int width = TwipsToPixels(place.Left + place.Width, dpi) - TwipsToPixels(place.Left, dpi);
            const int height = TwipsToPixels(place.Top + place.Height, dpi) - TwipsToPixels(place.Top, dpi);
            const std::wstring text(caption.Caption);
            if (caption.Kind == ControlKind::Label) {
                RECT needed{0, 0, width, 0};
                DrawTextW(dc_, text.c_str(), -1, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                EXPECT_LE(needed.right, width);
                EXPECT_LE(needed.bottom, height) << "lines of " << metrics.tmHeight << " px";
                continue;
            }
            SIZE extent{};
            GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &extent);
            SIZE digit{};
            GetTextExtentPoint32W(dc_, L"0", 1, &digit);
            switch (caption.Kind) {
            case ControlKind::OptionButton:
            case ControlKind::CheckBox:
                // The system's box or circle is 13 px at 96 dpi; the text follows half a digit on.
                EXPECT_LE(extent.cx, width - MulDiv(13, static_cast<int>(dpi), 96) - digit.cx / 2);
                EXPECT_LE(metrics.tmHeight, height);
                break;
            case ControlKind::PushButton:
                EXPECT_LE(extent.cx, width - 4);  // inside the border
                EXPECT_LE(metrics.tmHeight, height - 4);
                break;
            case ControlKind::Frame: EXPECT_LE(extent.cx, width - 2 * MulDiv(8, static_cast<int>(dpi), 96)); break;
            case ControlKind::Label:
            case ControlKind::Line: break;
            }
        }
    }
}

// A face the machine lacks is never asked for: each font is a face the machine has, at most the
// size the table asks for.
TEST_P(CaptionsAt, EachFontIsAFaceTheMachineHasAtMostItsSize) {
    const UINT dpi = GetParam();
    const FontSet fonts(dpi);
    const std::pair<FontRole, int> asked[] = {
        {FontRole::Default, 800}, {FontRole::Heading, 975}, {FontRole::Description, 975}};
    for (const auto& [role, centipoints] : asked) {
        LOGFONTW logical{};
        ASSERT_NE(GetObjectW(fonts.For(role), sizeof logical, &logical), 0);
        EXPECT_EQ(RealisedFace(dc_, fonts.For(role)), std::wstring(logical.lfFaceName));
        EXPECT_NE(std::wstring(logical.lfFaceName), L"Terminator Two");
        EXPECT_LT(logical.lfHeight, 0);
        EXPECT_GE(logical.lfHeight, -MulDiv(centipoints, static_cast<int>(dpi), 7200));
    }
}

INSTANTIATE_TEST_SUITE_P(Dpi, CaptionsAt, ::testing::Values(96u, 120u, 144u, 192u),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace trovix
