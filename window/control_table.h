#pragma once
// Every control of the main window as data: kind, caption, place in twips, parent, colours, font
// and initial state, and the one order each for stacking and for the Tab key. The window is
// built, painted and navigated from this table, and the selection rules read which pack or colour
// each option and box stands for. Portable: nothing here needs Windows.

#include <optional>
#include <span>

#include "catalogue.h"
#include "control_id.h"
#include "ole_colour.h"

namespace trovix {

enum class ControlKind { Label, Line, PushButton, OptionButton, CheckBox, Frame };

// Labels and lines are painted by the window itself, beneath every windowed control.
constexpr bool IsPainted(ControlKind kind) { return kind == ControlKind::Label || kind == ControlKind::Line; }

// Which of the window's three fonts a control's caption is in; the face and size each asks for
// are RequestedFont's (font_request.h).
enum class FontRole {
    Default,      // every control not named below
    Heading,      // the headings, the credits and the warning
    Description,  // the pack's description
};

// Twips, from the top-left of the client area (or of the frame for its children). For a line,
// Left/Top are its first end point and Width/Height the offsets to the second.
struct TwipsRect {
    int Left;
    int Top;
    int Width;
    int Height;
};

// The colour a check box chooses for a gauge (ARROW or METER).
struct ColourBox {
    FileArea Gauge;
    GaugeColour Colour;
};

struct ControlSpec {
    ControlId Id;
    ControlKind Kind;
    const wchar_t* Caption = L"";          // for a pack option or colour box, the catalogue's (CaptionOf)
    std::optional<ItemPack> Pack = {};     // option buttons: the pack they choose
    std::optional<ColourBox> Colour = {};  // check boxes: the gauge colour they choose
    TwipsRect Place = {};
    ControlId Parent = ControlId::None;  // None: directly on the window
    std::optional<OleColour> Back = {};  // empty: the system's usual colour for the kind
    std::optional<OleColour> Text = {};
    FontRole Font = FontRole::Default;
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;  // selected option / ticked box
};

// The window itself.
inline constexpr const wchar_t* MainWindowCaption = L"Plexaron/Trovalin Made By Ulbrano 0.2 Beta";
inline constexpr int ClientWidthTwips = 10260;
inline constexpr int ClientHeightTwips = 2700;
// The window is dark: its background, and that of the colour boxes and the helper's text, is the
// system colour of menu text (black in the standard schemes), so that it follows the user's
// scheme as the highlight-text captions on it do.
inline constexpr OleColour DarkBackColour = MenuTextColour;
inline constexpr int LineWidthPixels = 3;  // at 96 dpi

std::span<const ControlSpec> ControlTable();

// The row for `id`; every ControlId but None has one.
const ControlSpec& ControlRow(ControlId id);

// The caption a control shows at start-up: its own, or for a pack option or colour box the
// catalogue's.
const wchar_t* CaptionOf(const ControlSpec& spec);

// Pack options and colour boxes: what a loaded file enables and a save reads
// (SelectionFromControls).
constexpr bool IsSelectionControl(const ControlSpec& spec) { return spec.Pack.has_value() || spec.Colour.has_value(); }

// The controls of the window (not those inside the frame), front to back: every windowed control
// lies above every painted one.
std::span<const ControlId> Stacking();

// The controls that can take the focus, in the order Tab moves it.
std::span<const ControlId> TabOrder();

// The five options in screen order: one group, walked by the arrow keys.
std::span<const ControlId> OptionGroup();

}  // namespace trovix
