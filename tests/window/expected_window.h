#pragma once
// The main window as it must be, written out as data for the tests: captions with
// escaped letters (so a misread source charset cannot make both sides agree), places in twips,
// start-up state, fonts, stacking and tab order.

#include <array>
#include <cstdint>
#include <ostream>
#include <string_view>

#include "control_table.h"

namespace trovix::expected {

enum class Kind { Label, PushButton, Option, Check, Frame, Line };

struct Font {
    std::wstring_view Face;
    double Points;
    int Weight;
    int Charset;
};

inline constexpr Font Terminator{L"Terminator Two", 9.75, 700, 0};
inline constexpr Font SansSerif{L"MS Sans Serif", 9.75, 400, 238};
// The default font chosen for this program: Tahoma 8 pt, which has the Polish letters.
inline constexpr Font DefaultFont{L"Tahoma", 8.0, 400, 1};

struct Row {
    const char* Name;
    ControlId Id;
    Kind ControlKind;
    std::wstring_view Caption;
    int Left, Top, Width, Height;  // twips, in the parent's coordinates
    ControlId Parent;              // None: the window
    bool Visible, Enabled, Checked;
    Font ControlFont;
};

using enum ControlId;

inline constexpr std::array<Row, 24> Controls{{
    {"PackOptionsHeading", PackOptionsHeading, Kind::Label, L"Misc Items", 120, 120, 1455, 255, None, true, true, false,
     Terminator},
    {"PackNormal", PackNormal, Kind::Option, L"Normalne Przedmioty", 120, 480, 1935, 255, None, true, false, true,
     DefaultFont},
    {"PackMod", PackMod, Kind::Option, L"Mod Pak numer 1", 120, 720, 1935, 255, None, true, false, false, DefaultFont},
    {"PackZoo", PackZoo, Kind::Option, L"Zoo Pak numer 2", 120, 960, 1935, 255, None, true, false, false, DefaultFont},
    {"PackQuarn", PackQuarn, Kind::Option, L"Quarn Pak numer 3", 120, 1200, 1935, 255, None, true, false, false,
     DefaultFont},
    {"PackHead", PackHead, Kind::Option, L"Head Pak numer 4", 120, 1440, 1935, 255, None, true, false, false,
     DefaultFont},
    {"Credits", Credits, Kind::Label, L"Made By Ulbrano", 120, 1920, 1455, 495, None, true, true, false, Terminator},
    {"AboutButton", AboutButton, Kind::PushButton, L"About", 120, 2400, 1215, 255, None, true, true, false,
     DefaultFont},
    {"DescriptionHeading", DescriptionHeading, Kind::Label, L"Przedmioty :", 2280, 120, 1815, 255, None, false, true,
     false, Terminator},
    {"PackDescription", PackDescription, Kind::Label,
     L"Wszystkie normalne przedmioty kt\u00f3re znajduj\u0105 si\u0119 w Tony Hawk's American Wasteland.", 2280, 360,
     3015, 1695, None, false, true, false, SansSerif},
    {"OnlineWarning", OnlineWarning, Kind::Label, L"PRZEDMIOTY NIEWIDOCZNE ONLINE", 2280, 1080, 1815, 615, None, false,
     true, false, Terminator},
    {"ArrowHeading", ArrowHeading, Kind::Label, L"ARROW", 5520, 120, 1095, 255, None, true, true, false, Terminator},
    {"ArrowNormal", ArrowNormal, Kind::Check, L"Normalna", 5520, 360, 1095, 195, None, true, false, true, DefaultFont},
    {"ArrowViolet", ArrowViolet, Kind::Check, L"Fiolet", 5520, 600, 1095, 195, None, true, false, false, DefaultFont},
    {"ArrowYellow", ArrowYellow, Kind::Check, L"\u017b\u00f3\u0142ta", 5520, 840, 1095, 195, None, true, false, false,
     DefaultFont},
    {"MeterHeading", MeterHeading, Kind::Label, L"METER", 6840, 120, 855, 255, None, true, true, false, Terminator},
    {"MeterNormal", MeterNormal, Kind::Check, L"Normalny", 6840, 360, 1095, 195, None, true, false, true, DefaultFont},
    {"MeterViolet", MeterViolet, Kind::Check, L"Fiolet", 6840, 600, 1095, 195, None, true, false, false, DefaultFont},
    {"MeterYellow", MeterYellow, Kind::Check, L"\u017b\u00f3\u0142ty", 6840, 840, 1095, 195, None, true, false, false,
     DefaultFont},
    {"HelperHeading", HelperHeading, Kind::Label, L"Helper:", 8160, 120, 1695, 255, None, true, true, false,
     Terminator},
    {"HelperText", HelperText, Kind::Label,
     L"WCZYTAJ PLIK Z THAW O NAZWIE qb_e.pab.wpc. Znajduje si\u0119 tutaj: "
     L"X:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak",
     8160, 360, 2055, 1335, None, true, true, false, DefaultFont},
    {"FileFrame", FileFrame, Kind::Frame, L"Opcje G\u0142\u00f3wne", 8160, 1560, 2055, 1095, None, true, true, false,
     DefaultFont},
    {"LoadButton", LoadButton, Kind::PushButton, L"Wczytaj plik", 120, 240, 1815, 375, FileFrame, true, true, false,
     DefaultFont},
    {"SaveButton", SaveButton, Kind::PushButton, L"Zapisz plik", 120, 720, 1815, 315, FileFrame, true, true, false,
     DefaultFont},
}};

// Line x positions in twips; each runs from the top edge to the bottom edge, 3 px at 96 dpi.
inline constexpr std::array<int, 4> LineX{2160, 5400, 6720, 8040};

inline constexpr int ClientWidthTwips = 10260;
inline constexpr int ClientHeightTwips = 2700;
inline constexpr std::wstring_view Caption = L"Plexaron/Trovalin Made By Ulbrano 0.2 Beta";

// The focus order once the selection controls are enabled.
inline constexpr std::array<ControlId, 14> FullTabOrder{LoadButton,  SaveButton,  PackNormal,  PackMod,     PackZoo,
                                                        PackQuarn,   AboutButton, ArrowNormal, ArrowViolet, ArrowYellow,
                                                        MeterNormal, MeterViolet, MeterYellow, PackHead};

// Colours in the standard scheme, from start-up on (COLORREF 0x00BBGGRR).
inline constexpr std::uint32_t Black = 0x000000, White = 0xFFFFFF, Red = 0x0000FF, Green = 0x00FF00;

// Test names print the control, not the row's bytes.
inline void PrintTo(const Row& row, std::ostream* out) { *out << row.Name; }

// Pixels for twips at `dpi`, rounded to nearest (halves away from zero).
constexpr int Pixels(int twips, int dpi) { return (twips * dpi * 2 + 1440) / (1440 * 2); }

}  // namespace trovix::expected
