#include "control_table.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <stdexcept>

namespace trovix {
namespace {

using enum ControlId;
using enum ControlKind;

constexpr ControlSpec Table[] = {
    // Column 1: the item packs.
    {.Id = PacksHeading,
     .Kind = Label,
     .Caption = L"Misc Items",
     .Place = {120, 120, 1455, 255},
     .Back = ButtonTextColour,
     .Text = GreenColour,
     .Font = FontRole::Heading},
    {.Id = PackNormal,
     .Kind = OptionButton,
     .Pack = ItemPack::NormalItems,
     .Place = {120, 480, 1935, 255},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Enabled = false,
     .Checked = true},
    {.Id = PackMod,
     .Kind = OptionButton,
     .Pack = ItemPack::ModPak1,
     .Place = {120, 720, 1935, 255},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = PackZoo,
     .Kind = OptionButton,
     .Pack = ItemPack::ZooPak2,
     .Place = {120, 960, 1935, 255},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = PackQuarn,
     .Kind = OptionButton,
     .Pack = ItemPack::QuarnPak3,
     .Place = {120, 1200, 1935, 255},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = PackHead,
     .Kind = OptionButton,
     .Pack = ItemPack::HeadPak4,
     .Place = {120, 1440, 1935, 255},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = Credits,
     .Kind = Label,
     .Caption = L"Made By Ulbrano",
     .Place = {120, 1920, 1455, 495},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour,
     .Font = FontRole::Heading},
    {.Id = AboutButton, .Kind = PushButton, .Caption = L"About", .Place = {120, 2400, 1215, 255}},

    // Column 2: the pack description, shown once a file is loaded.
    {.Id = PackHeading,
     .Kind = Label,
     .Caption = L"Przedmioty :",
     .Place = {2280, 120, 1815, 255},
     .Back = ButtonTextColour,
     .Text = GreenColour,
     .Font = FontRole::Heading,
     .Visible = false},
    {.Id = PackDescription,
     .Kind = Label,
     .Caption = Choice(ItemPack::NormalItems).Description,
     .Place = {2280, 360, 3015, 1695},
     .Back = WindowTextColour,
     .Text = HighlightTextColour,
     .Font = FontRole::Description,
     .Visible = false},
    {.Id = OnlineWarning,
     .Kind = Label,
     .Caption = L"PRZEDMIOTY NIEWIDOCZNE ONLINE",
     .Place = {2280, 1080, 1815, 615},
     .Back = ButtonTextColour,
     .Text = RedColour,
     .Font = FontRole::Heading,
     .Visible = false},

    // Column 3: the ARROW colours.
    {.Id = ArrowHeading,
     .Kind = Label,
     .Caption = L"ARROW",
     .Place = {5520, 120, 1095, 255},
     .Back = ButtonTextColour,
     .Text = GreenColour,
     .Font = FontRole::Heading},
    {.Id = ArrowNormal,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Arrow, GaugeColour::Normal},
     .Place = {5520, 360, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false,
     .Checked = true},
    {.Id = ArrowViolet,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Arrow, GaugeColour::Violet},
     .Place = {5520, 600, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = ArrowYellow,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Arrow, GaugeColour::Yellow},
     .Place = {5520, 840, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},

    // Column 4: the METER colours.
    {.Id = MeterHeading,
     .Kind = Label,
     .Caption = L"METER",
     .Place = {6840, 120, 855, 255},
     .Back = ButtonTextColour,
     .Text = GreenColour,
     .Font = FontRole::Heading},
    {.Id = MeterNormal,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Meter, GaugeColour::Normal},
     .Place = {6840, 360, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false,
     .Checked = true},
    {.Id = MeterViolet,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Meter, GaugeColour::Violet},
     .Place = {6840, 600, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},
    {.Id = MeterYellow,
     .Kind = CheckBox,
     .Colour = ColourBox{FileArea::Meter, GaugeColour::Yellow},
     .Place = {6840, 840, 1095, 195},
     .Back = MenuTextColour,
     .Text = HighlightTextColour,
     .Enabled = false},

    // Column 5: where the file is, and the file commands.
    {.Id = HelpHeading,
     .Kind = Label,
     .Caption = L"Helper:",
     .Place = {8160, 120, 1695, 255},
     .Back = ButtonTextColour,
     .Text = RedColour,
     .Font = FontRole::Heading},
    {.Id = HelpText,
     .Kind = Label,
     .Caption = L"WCZYTAJ PLIK Z THAW O NAZWIE qb_e.pab.wpc. Znajduje się tutaj: "
                L"X:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak",
     .Place = {8160, 360, 2055, 1335},
     .Back = MenuTextColour,
     .Text = HighlightTextColour},
    {.Id = FileFrame,
     .Kind = Frame,
     .Caption = L"Opcje Główne",
     .Place = {8160, 1560, 2055, 1095},
     .Back = ButtonTextColour,
     .Text = HighlightTextColour},
    {.Id = LoadButton,
     .Kind = PushButton,
     .Caption = L"Wczytaj plik",
     .Place = {120, 240, 1815, 375},
     .Parent = FileFrame},
    {.Id = SaveButton,
     .Kind = PushButton,
     .Caption = L"Zapisz plik",
     .Place = {120, 720, 1815, 315},
     .Parent = FileFrame},

    // The dividing lines, top edge to bottom edge (y 2880 lies below the client area).
    {.Id = PacksDivider, .Kind = Line, .Place = {2160, 0, 0, 2880}, .Text = HighlightTextColour},
    {.Id = DescriptionDivider, .Kind = Line, .Place = {5400, 0, 0, 2880}, .Text = HighlightTextColour},
    {.Id = ArrowDivider, .Kind = Line, .Place = {6720, 0, 0, 2880}, .Text = HighlightTextColour},
    {.Id = MeterDivider, .Kind = Line, .Place = {8040, 0, 0, 2880}, .Text = HighlightTextColour},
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
    PackHeading,
    PacksHeading,
    HelpHeading,
    HelpText,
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
    if (spec.Pack) return Choice(*spec.Pack).Caption;
    if (spec.Colour) return Values(spec.Colour->Gauge, spec.Colour->Colour).Caption;
    return spec.Caption;
}

std::span<const ControlId> Stacking() { return StackingOrder; }

std::span<const ControlId> TabOrder() { return TabOrderTable; }

std::span<const ControlId> OptionGroup() { return OptionGroupOrder; }

}  // namespace trovix
