#include "font_set.h"

#include <array>
#include <optional>
#include <string_view>

#include "caption_fit.h"
#include "dpi.h"
#include "font_request.h"

namespace trovix {
namespace {

// In a face's place when the machine lacks it, the first of these it has: Windows' own sans serif
// faces, then those a Linux machine running Wine usually has (the narrower DejaVu first). Each is
// a plain sans serif like the faces asked for, and has the Polish letters.
constexpr std::array<const wchar_t*, 8> SubstituteFaces{
    L"Tahoma",    L"Microsoft Sans Serif",  L"Arial",       L"Liberation Sans",
    L"Noto Sans", L"DejaVu Sans Condensed", L"DejaVu Sans", L"FreeSans",
};

// No caption is made smaller than 6 pt to fit.
constexpr int SmallestCentipoints = 600;

int CharacterHeight(int centipoints, UINT dpi) { return MulDiv(centipoints, static_cast<int>(dpi), 72 * 100); }

UniqueFont MakeFont(const wchar_t* face, int height, const FontRequest& requested) {
    LOGFONTW font{};
    font.lfHeight = -height;  // negative: character height
    font.lfWeight = requested.Bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = requested.Charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;  // the mapper's hint should the face go missing
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return UniqueFont(CreateFontIndirectW(&font));
}

int CALLBACK NoteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;  // one is enough
}

// Whether the machine has the face in the character set (not a face the mapper would put there).
bool HasFace(HDC dc, const wchar_t* face, BYTE charset) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charset;
    wcsncpy_s(wanted.lfFaceName, face, _TRUNCATE);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, NoteFound, reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The faces to try for `requested`, in order: its own when the machine has it, then the
// substitutes it has; when it has none of them, the face the mapper gives for the request. Each
// is looked for only when it is asked for: the usual start needs one or two.
class FacesToTry {
public:
    FacesToTry(HDC dc, const FontRequest& requested, UINT dpi) : dc_(dc), requested_(requested), dpi_(dpi) {}
    FacesToTry(const FacesToTry&) = delete;
    FacesToTry& operator=(const FacesToTry&) = delete;

    // Whether there is a face of this index; asked in order from 0.
    bool Has(std::size_t index) {
        while (found_ <= index && next_ <= SubstituteFaces.size()) {
            const wchar_t* face = next_ == 0 ? requested_.Face : SubstituteFaces[next_ - 1];
            ++next_;
            if (next_ > 1 && face == std::wstring_view(requested_.Face)) continue;
            if (HasFace(dc_, face, requested_.Charset)) faces_[found_++] = face;
        }
        if (found_ == 0) {
            const UniqueFont font =
                MakeFont(requested_.Face, CharacterHeight(requested_.Centipoints, dpi_), requested_);
            const SelectedObject selected(dc_, font.get());
            GetTextFaceW(dc_, LF_FACESIZE, mappersFace_);
            faces_[found_++] = mappersFace_;
        }
        return index < found_;
    }
    const wchar_t* operator[](std::size_t index) const { return faces_[index]; }

private:
    HDC dc_;
    const FontRequest& requested_;
    UINT dpi_;
    std::array<const wchar_t*, SubstituteFaces.size() + 1> faces_{};
    std::size_t found_ = 0;
    std::size_t next_ = 0;  // 0: the requested face; n: SubstituteFaces[n - 1]
    wchar_t mappersFace_[LF_FACESIZE] = {};
};

// The font selected into a DC, and what is measured once for all its captions.
struct SelectedFont {
    HDC Dc;
    int DigitWidth = -1;  // the width of "0", once an option's or box's caption needs it

    int Digit() {
        if (DigitWidth < 0) {
            SIZE digit{};
            GetTextExtentPoint32W(Dc, L"0", 1, &digit);
            DigitWidth = digit.cx;
        }
        return DigitWidth;
    }
};

// Whether the caption, in the font selected into `font.Dc`, shows whole in its control at `dpi`:
// a label's lines wrapped at words within its rectangle (as it is painted), a button's, option's
// or box's one line beside the control's own parts (the box or circle, the border).
bool CaptionFits(SelectedFont& font, const CaptionPlace& caption, UINT dpi) {
    const HDC dc = font.Dc;
    const TwipsRect& place = caption.Place;
    const int width = TwipsToPixels(place.Left + place.Width, dpi) - TwipsToPixels(place.Left, dpi);
    const int height = TwipsToPixels(place.Top + place.Height, dpi) - TwipsToPixels(place.Top, dpi);
    const int length = static_cast<int>(caption.Caption.size());
    if (caption.Kind == ControlKind::Label) {
        RECT needed{0, 0, width, 0};
        DrawTextW(dc, caption.Caption.data(), length, &needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        return needed.right <= width && needed.bottom <= height;
    }
    RECT line{0, 0, 0, 0};
    DrawTextW(dc, caption.Caption.data(), length, &line, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    int room = width, roomHeight = height;
    switch (caption.Kind) {
    case ControlKind::OptionButton:
    case ControlKind::CheckBox: {
        // The box or circle (13 px at 96 dpi) and a gap of half a digit's width before the text.
        room -= ScalePixels(13, dpi) + font.Digit() / 2 + 1;
        break;
    }
    case ControlKind::PushButton:
        room -= 2 * ScalePixels(3, dpi);
        roomHeight -= 2 * ScalePixels(2, dpi);
        break;
    case ControlKind::Frame:
        room -= 2 * ScalePixels(8, dpi);  // the caption stands in the border, inset from each end
        roomHeight = line.bottom;
        break;
    case ControlKind::Label:
    case ControlKind::Line: break;
    }
    return line.right <= room && line.bottom <= roomHeight;
}

// The requested face when the machine has it and every caption of the role fits at its size;
// else the first face (its own, then the substitutes) and the largest size at which they all fit.
// Each size tried measures the caption that did not fit at the size before first: it is the one
// likely not to fit again, and the answer is the same in any order. The font that fits is the one
// kept.
UniqueFont FittedFont(HDC dc, FontRole role, const FontRequest& requested, UINT dpi) {
    FacesToTry faces(dc, requested, dpi);
    std::optional<CaptionPlace> misfit;
    UniqueFont fitted;
    const auto sameCaption = [](const CaptionPlace& a, const CaptionPlace& b) {
        return a.Id == b.Id && a.Caption.data() == b.Caption.data();
    };
    const FontPick pick =
        PickFont([&](std::size_t face) { return faces.Has(face); }, CharacterHeight(requested.Centipoints, dpi),
                 CharacterHeight(SmallestCentipoints, dpi),
                 [&](std::size_t face, int height) {
                     UniqueFont font = MakeFont(faces[face], height, requested);
                     const SelectedObject selected(dc, font.get());
                     SelectedFont measured{.Dc = dc};
                     if (misfit && !CaptionFits(measured, *misfit, dpi)) return false;
                     const bool fits = EveryCaptionInFont(role, [&](const CaptionPlace& caption) {
                         if (misfit && sameCaption(caption, *misfit)) return true;  // measured above
                         if (CaptionFits(measured, caption, dpi)) return true;
                         misfit = caption;
                         return false;
                     });
                     if (fits) fitted = std::move(font);
                     return fits;
                 });
    // Nothing fitted: the first face at the smallest size.
    return fitted ? std::move(fitted) : MakeFont(faces[pick.Face], pick.Height, requested);
}

}  // namespace

FontSet::FontSet(UINT dpi) {
    // A memory device context measures as the screen does: fonts are made in pixels here.
    const UniqueDC dc(CreateCompatibleDC(nullptr));
    default_ = FittedFont(dc.get(), FontRole::Default, RequestedFont(FontRole::Default), dpi);
    heading_ = FittedFont(dc.get(), FontRole::Heading, RequestedFont(FontRole::Heading), dpi);
    description_ = FittedFont(dc.get(), FontRole::Description, RequestedFont(FontRole::Description), dpi);
}

HFONT FontSet::For(FontRole role) const {
    switch (role) {
    case FontRole::Heading: return heading_.get();
    case FontRole::Description: return description_.get();
    case FontRole::Default: break;
    }
    return default_.get();
}

}  // namespace trovix
