#pragma once
// Every control of MainWindow as data: kind, caption, place in twips, parent, colours, font, tab
// index, stacking and initial state. The window is built, painted and navigated from this table.

#include <array>
#include <optional>
#include <span>

#include "ole_colour.h"

namespace trovix {

// Control IDs: the WM_COMMAND identifiers of the windowed controls and the keys of every control.
enum class ControlId : int {
    None = 0,
    LoadButton = 1001,
    SaveButton = 1002,
    AboutButton = 1003,
    PackNormal = 1011,
    PackMod = 1012,
    PackZoo = 1013,
    PackHead = 1014,
    PackQuarn = 1015,
    MeterNormal = 1022,
    ArrowNormal = 1023,
    ArrowViolet = 1024,
    ArrowYellow = 1025,
    MeterViolet = 1027,
    MeterYellow = 1028,
    FileFrame = 1100,
    HelpText = 1201,
    HelpHeading = 1202,
    PacksHeading = 1203,
    PackHeading = 1204,
    PackDescription = 1205,
    OnlineWarning = 1206,
    Credits = 1207,
    ArrowHeading = 1208,
    MeterHeading = 1209,
    PacksDivider = 1301,
    DescriptionDivider = 1302,
    ArrowDivider = 1304,
    MeterDivider = 1305,
};

enum class ControlKind { Label, Line, PushButton, OptionButton, CheckBox, Frame };

// Labels and lines are painted by the window itself, beneath every windowed control.
constexpr bool IsPainted(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Line; }
constexpr bool CanTakeFocus(ControlKind kind) {
    return kind == ControlKind::PushButton || kind == ControlKind::OptionButton || kind == ControlKind::CheckBox;
}

enum class FontRole {
    Default,        // the window's small dialog font with Polish letters
    TerminatorTwo,  // "Terminator Two" 9.75 pt bold, Western
    MsSansSerif,    // "MS Sans Serif" 9.75 pt regular, Central European
};

// Twips, from the top-left of the client area (or of the frame for its children). For a line,
// Left/Top are its first end point and Width/Height the offsets to the second.
struct TwipsRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

struct ControlSpec {
    ControlId Id;
    const wchar_t* Name;
    ControlKind Kind;
    const wchar_t* Caption;
    TwipsRect Place;
    ControlId Parent;                // None: directly on the window
    std::optional<OleColour> Back;   // empty: the toolkit's usual colour for the kind
    std::optional<OleColour> Text;
    FontRole Font;
    std::optional<int> TabIndex;     // lines have none
    int StackRank;                   // 1 = frontmost among its siblings of the same layer
    bool Visible;
    bool Enabled;
    bool Checked;                    // selected option / ticked box
};

// The colours the table uses.
inline constexpr OleColour MenuTextColour = 0x80000007u;
inline constexpr OleColour WindowTextColour = 0x80000008u;
inline constexpr OleColour ButtonTextColour = 0x80000012u;
inline constexpr OleColour HighlightTextColour = 0x8000000Eu;
inline constexpr OleColour RedColour = 0x000000FFu;
inline constexpr OleColour GreenColour = 0x0000FF00u;

// The window itself.
inline constexpr const wchar_t* MainWindowCaption = L"Plexaron/Trovalin Made By Ulbrano 0.2 Beta";
inline constexpr int ClientWidthTwips = 10260;
inline constexpr int ClientHeightTwips = 2700;
inline constexpr OleColour WindowBackColour = MenuTextColour;
inline constexpr int LineWidthPixels = 3;  // at 96 dpi

std::span<const ControlSpec> ControlTable();

// The row for `id`; every ControlId but None has one.
const ControlSpec& ControlRow(ControlId id);

// The text colours six labels take at start-up, in the order they take them.
struct StartUpColour {
    ControlId Label;
    OleColour Text;
};
std::span<const StartUpColour> StartUpColours();

// The five options in group order (their order on screen and in the tab order).
std::span<const ControlId> OptionGroup();

}  // namespace trovix
