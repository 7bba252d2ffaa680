#include "font_set.h"

namespace trovix {
namespace {

// A small dialog font with the Polish letters, and the two faces the labels ask for.
constexpr wchar_t DefaultFontFace[] = L"Tahoma";
constexpr int DefaultFontCentipoints = 800;
constexpr int LabelFontCentipoints = 975;

UniqueFont MakeFont(const wchar_t* face, int centipoints, LONG weight, BYTE charset, UINT dpi) {
    LOGFONTW font{};
    font.lfHeight = -MulDiv(centipoints, static_cast<int>(dpi), 72 * 100);  // negative: character height
    font.lfWeight = weight;
    font.lfCharSet = charset;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;  // the mapper's hint when the face is missing
    wcsncpy_s(font.lfFaceName, face, _TRUNCATE);
    return UniqueFont(CreateFontIndirectW(&font));
}

}  // namespace

FontSet::FontSet(UINT dpi)
    : default_(MakeFont(DefaultFontFace, DefaultFontCentipoints, FW_NORMAL, DEFAULT_CHARSET, dpi)),
      terminatorTwo_(MakeFont(L"Terminator Two", LabelFontCentipoints, FW_BOLD, ANSI_CHARSET, dpi)),
      msSansSerif_(MakeFont(L"MS Sans Serif", LabelFontCentipoints, FW_NORMAL, EASTEUROPE_CHARSET, dpi)) {}

HFONT FontSet::For(FontRole role) const {
    switch (role) {
    case FontRole::TerminatorTwo: return terminatorTwo_.get();
    case FontRole::MsSansSerif: return msSansSerif_.get();
    case FontRole::Default: break;
    }
    return default_.get();
}

}  // namespace trovix
