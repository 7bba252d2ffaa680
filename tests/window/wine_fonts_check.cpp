// Whether the fonts the window uses are installed where this Wine looks for them. The window tests
// measure text in them; without them Wine draws in a fallback font, and the tests would fail on a
// wrong face or a wrong pixel instead of on what is missing. Exit status 0 when all are there.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// The face the font mapper really gives for a request of `face`.
std::wstring RealisedFace(HDC dc, const wchar_t* face) {
    LOGFONTW request{};
    request.lfHeight = -11;
    request.lfCharSet = DEFAULT_CHARSET;
    wcsncpy_s(request.lfFaceName, face, _TRUNCATE);
    HFONT font = CreateFontIndirectW(&request);
    if (font == nullptr) return {};
    HGDIOBJ previous = SelectObject(dc, font);
    wchar_t realised[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, realised);
    SelectObject(dc, previous);
    DeleteObject(font);
    return realised;
}

}  // namespace

int wmain() {
    // Tahoma is the window's default font, MS Sans Serif its labels' font, Marlett the glyphs of
    // the caption buttons Wine draws.
    const wchar_t* const faces[] = {L"Tahoma", L"MS Sans Serif", L"Marlett"};
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        std::fprintf(stderr, "FAIL: no device context, error %lu\n", GetLastError());
        return 1;
    }
    int missing = 0;
    for (const wchar_t* face : faces) {
        const std::wstring realised = RealisedFace(dc, face);
        if (realised == face) {
            std::printf("OK: %ls\n", face);
            continue;
        }
        ++missing;
        std::fprintf(stderr, "FAIL: the font \"%ls\" is not installed in this Wine prefix (Wine gives \"%ls\").\n",
                     face, realised.c_str());
    }
    DeleteDC(dc);
    if (missing > 0) {
        std::fprintf(stderr,
                     "The fonts come from the Debian package fonts-wine, which libwine only recommends: install it "
                     "(bash scripts/test does) and copy /usr/share/wine/fonts/ into the prefix's "
                     "drive_c/windows/Fonts/ (scripts/test does that for its prefixes).\n");
        return 1;
    }
    return 0;
}
