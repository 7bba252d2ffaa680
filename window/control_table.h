#pragma once
// Every control of Form1 as data: kind, caption, place in twips, parent, colours, font, tab
// index, stacking and initial state. The window is built, painted and navigated from this table.

#include <array>
#include <optional>
#include <span>

#include "ole_colour.h"

namespace trovix {

// Control IDs: the WM_COMMAND identifiers of the windowed controls and the keys of every control.
enum class ControlId : int {
    None = 0,
    Command1 = 1001,
    Command2 = 1002,
    Command3 = 1003,
    Option1 = 1011,
    Option2 = 1012,
    Option3 = 1013,
    Option4 = 1014,
    Option5 = 1015,
    Check2 = 1022,
    Check3 = 1023,
    Check4 = 1024,
    Check5 = 1025,
    Check7 = 1027,
    Check8 = 1028,
    Frame1 = 1100,
    Label1 = 1201,
    Label2 = 1202,
    Label3 = 1203,
    Label4 = 1204,
    Label5 = 1205,
    Label6 = 1206,
    Label7 = 1207,
    Label8 = 1208,
    Label9 = 1209,
    Line1 = 1301,
    Line2 = 1302,
    Line4 = 1304,
    Line5 = 1305,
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
inline constexpr const wchar_t* Form1Caption = L"Plexaron/Trovalin Made By Ulbrano 0.2 Beta";
inline constexpr int Form1ClientWidthTwips = 10260;
inline constexpr int Form1ClientHeightTwips = 2700;
inline constexpr OleColour Form1BackColour = MenuTextColour;
inline constexpr int LineWidthPixels = 3;  // at 96 dpi

std::span<const ControlSpec> ControlTable();

// The row for `id`; every ControlId but None has one.
const ControlSpec& ControlRow(ControlId id);

// The text colours the Load step gives, in the order it gives them.
struct LoadColour {
    ControlId Label;
    OleColour Text;
};
std::span<const LoadColour> LoadColours();

// The five options in group order (their order on screen and in the tab order).
std::span<const ControlId> OptionGroup();

}  // namespace trovix
