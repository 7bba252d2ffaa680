#include "control_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

namespace trovix {
namespace {

using enum ControlId;
using enum ControlKind;

// The shapes of the table's rows.

// `row` with the back and text colours given.
constexpr ControlSpec InColours(ControlSpec row, OleColour back, OleColour text) {
    row.Back = back;
    row.Text = text;
    return row;
}

// A label in the heading font, on the button text's system colour: the column headings, the
// credits, the warning.
constexpr ControlSpec HeadingRow(ControlId id, const wchar_t* caption, TwipsRect place, OleColour text) {
    const ControlSpec row{.Id = id, .Kind = Label, .Caption = caption, .Place = place, .Font = FontRole::Heading};
    return InColours(row, ButtonTextColour, text);
}

// An item pack's option, disabled until a file is loaded; its caption is the catalogue's.
constexpr ControlSpec PackOptionRow(ControlId id, ItemPack pack, TwipsRect place) {
    const ControlSpec row{.Id = id, .Kind = OptionButton, .Pack = pack, .Place = place, .Enabled = false};
    return InColours(row, ButtonTextColour, HighlightTextColour);
}

// A gauge's colour box, disabled until a file is loaded; its caption is the catalogue's.
constexpr ControlSpec ColourBoxRow(ControlId id, FileArea gauge, GaugeColour colour, TwipsRect place) {
    const ColourBox box{.Gauge = gauge, .Colour = colour};
    const ControlSpec row{.Id = id, .Kind = CheckBox, .Colour = box, .Place = place, .Enabled = false};
    return InColours(row, DarkBackColour, HighlightTextColour);
}

// A push button in the system's colours, on the window or inside `parent`.
constexpr ControlSpec ButtonRow(ControlId id, const wchar_t* caption, TwipsRect place, ControlId parent = None) {
    return {.Id = id, .Kind = PushButton, .Caption = caption, .Place = place, .Parent = parent};
}

// A vertical line at `x`, from the top edge to below the bottom one (y 2880 lies below the client
// area).
constexpr ControlSpec DividerRow(ControlId id, int x) {
    return {.Id = id,
            .Kind = Line,
            .Place = {.Left = x, .Top = 0, .Width = 0, .Height = 2880},
            .Text = HighlightTextColour};
}

// The option selected, or the box ticked, at start.
constexpr ControlSpec On(ControlSpec row) {
    row.Checked = true;
    return row;
}

// Not shown at start.
constexpr ControlSpec Hidden(ControlSpec row) {
    row.Visible = false;
    return row;
}

constexpr ControlSpec Table[] = {
    // Column 1: the item packs.
    HeadingRow(PackOptionsHeading, L"Misc Items", {120, 120, 1455, 255}, GreenColour),
    On(PackOptionRow(PackNormal, ItemPack::NormalItems, {120, 480, 1935, 255})),
    PackOptionRow(PackMod, ItemPack::ModPak1, {120, 720, 1935, 255}),
    PackOptionRow(PackZoo, ItemPack::ZooPak2, {120, 960, 1935, 255}),
    PackOptionRow(PackQuarn, ItemPack::QuarnPak3, {120, 1200, 1935, 255}),
    PackOptionRow(PackHead, ItemPack::HeadPak4, {120, 1440, 1935, 255}),
    HeadingRow(Credits, L"Made By Ulbrano", {120, 1920, 1455, 495}, HighlightTextColour),
    ButtonRow(AboutButton, L"About", {120, 2400, 1215, 255}),

    // Column 2: the pack description, shown once a file is loaded.
    Hidden(HeadingRow(DescriptionHeading, L"Przedmioty :", {2280, 120, 1815, 255}, GreenColour)),
    {.Id = PackDescription,
     .Kind = Label,
     .Caption = CatalogueRow(ItemPack::NormalItems).Description,
     .Place = {2280, 360, 3015, 1695},
     .Back = WindowTextColour,
     .Text = HighlightTextColour,
     .Font = FontRole::Description,
     .Visible = false},
    Hidden(HeadingRow(OnlineWarning, L"PRZEDMIOTY NIEWIDOCZNE ONLINE", {2280, 1080, 1815, 615}, RedColour)),

    // Column 3: the ARROW colours.
    HeadingRow(ArrowHeading, L"ARROW", {5520, 120, 1095, 255}, GreenColour),
    On(ColourBoxRow(ArrowNormal, FileArea::Arrow, GaugeColour::Normal, {5520, 360, 1095, 195})),
    ColourBoxRow(ArrowViolet, FileArea::Arrow, GaugeColour::Violet, {5520, 600, 1095, 195}),
    ColourBoxRow(ArrowYellow, FileArea::Arrow, GaugeColour::Yellow, {5520, 840, 1095, 195}),

    // Column 4: the METER colours.
    HeadingRow(MeterHeading, L"METER", {6840, 120, 855, 255}, GreenColour),
    On(ColourBoxRow(MeterNormal, FileArea::Meter, GaugeColour::Normal, {6840, 360, 1095, 195})),
    ColourBoxRow(MeterViolet, FileArea::Meter, GaugeColour::Violet, {6840, 600, 1095, 195}),
    ColourBoxRow(MeterYellow, FileArea::Meter, GaugeColour::Yellow, {6840, 840, 1095, 195}),

    // Column 5: where the file is, and the file commands.
    HeadingRow(HelperHeading, L"Helper:", {8160, 120, 1695, 255}, RedColour),
    {.Id = HelperText,
     .Kind = Label,
     .Caption = L"WCZYTAJ PLIK Z THAW O NAZWIE qb_e.pab.wpc. Znajduje się tutaj: "
                L"X:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak",
     .Place = {8160, 360, 2055, 1335},
     .Back = DarkBackColour,
     .Text = HighlightTextColour},
    {.Id = FileFrame,
     .Kind = Frame,
     .Caption = L"Opcje Główne",
     .Place = {8160, 1560, 2055, 1095},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour},
    ButtonRow(LoadButton, L"Wczytaj plik", {120, 240, 1815, 375}, FileFrame),
    ButtonRow(SaveButton, L"Zapisz plik", {120, 720, 1815, 315}, FileFrame),

    // The dividing lines.
    DividerRow(PacksDivider, 2160),
    DividerRow(DescriptionDivider, 5400),
    DividerRow(ArrowDivider, 6720),
    DividerRow(MeterDivider, 8040),
};

// Where rectangles overlap, the earlier lies in front: the option below covers the strip it
// shares with the one above, the warning covers its part of the description.
constexpr ControlId StackingOrder[] = {
    // Windowed.
    PackHead,
    MeterYellow,
    MeterViolet,
    MeterNormal,
    ArrowYellow,
    ArrowViolet,
    ArrowNormal,
    AboutButton,
    PackQuarn,
    PackZoo,
    PackMod,
    PackNormal,
    FileFrame,
    // Painted.
    MeterDivider,
    MeterHeading,
    ArrowDivider,
    ArrowHeading,
    DescriptionDivider,
    Credits,
    OnlineWarning,
    PackDescription,
    PacksDivider,
    DescriptionHeading,
    PackOptionsHeading,
    HelperHeading,
    HelperText,
};

constexpr ControlId TabOrderTable[] = {
    LoadButton,  SaveButton,  PackNormal,  PackMod,     PackZoo,     PackQuarn,   AboutButton,
    ArrowNormal, ArrowViolet, ArrowYellow, MeterNormal, MeterViolet, MeterYellow, PackHead,
};

constexpr const ControlSpec* FindRow(ControlId id) {
    for (const ControlSpec& row : Table)
        if (row.Id == id) return &row;
    return nullptr;
}

template <std::size_t N>
constexpr int CountOf(const ControlId (&order)[N], ControlId id) {
    int count = 0;
    for (const ControlId listed : order) count += listed == id ? 1 : 0;
    return count;
}

// Each order names exactly the controls it is about, each once, and every windowed control lies
// in front of every painted one.
constexpr bool OrdersFitTheTable() {
    for (const ControlSpec& row : Table) {
        const bool onWindow = row.Parent == None;
        if (CountOf(StackingOrder, row.Id) != (onWindow ? 1 : 0)) return false;
        const bool takesFocus = row.Kind == PushButton || row.Kind == OptionButton || row.Kind == CheckBox;
        if (CountOf(TabOrderTable, row.Id) != (takesFocus ? 1 : 0)) return false;
    }
    bool painted = false;
    for (const ControlId id : StackingOrder) {
        const ControlSpec* row = FindRow(id);
        if (row == nullptr || (painted && !IsPainted(row->Kind))) return false;
        painted = IsPainted(row->Kind);
    }
    return true;
}
static_assert(OrdersFitTheTable());

constexpr auto OptionGroupOrder = [] {
    std::array<ControlId, PackChoices.size()> group{};
    std::size_t count = 0;
    for (const ControlSpec& row : Table)
        if (row.Kind == OptionButton) group.at(count++) = row.Id;
    if (count != group.size()) throw std::logic_error("one option per pack");
    return group;
}();

}  // namespace

std::span<const ControlSpec> ControlTable() { return Table; }

const ControlSpec& ControlRow(ControlId id) {
    const ControlSpec* row = FindRow(id);
    if (row == nullptr) throw std::out_of_range("no control with this ID");
    return *row;
}

const wchar_t* CaptionOf(const ControlSpec& spec) {
    if (spec.Pack) return CatalogueRow(*spec.Pack).Caption;
    if (spec.Colour) return Values(spec.Colour->Gauge, spec.Colour->Colour).Caption;
    return spec.Caption;
}

std::span<const ControlId> Stacking() { return StackingOrder; }

std::span<const ControlId> TabOrder() { return TabOrderTable; }

std::span<const ControlId> OptionGroup() { return OptionGroupOrder; }

}  // namespace trovix
