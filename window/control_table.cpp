#include "control_table.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace trovix {
namespace {

using enum ControlId;
using K = ControlKind;
using F = FontRole;

constexpr auto Default = std::nullopt;

// Stacking: windowed controls, front to back: PackHead, MeterYellow, MeterViolet, MeterNormal, ArrowYellow, ArrowViolet,
// ArrowNormal, AboutButton, PackQuarn, PackZoo, PackMod, PackNormal, FileFrame. Painted ones, front to back:
// MeterDivider, MeterHeading, ArrowDivider, ArrowHeading, DescriptionDivider, Credits, OnlineWarning, PackDescription, PacksDivider, PackHeading, PacksHeading, HelpHeading, HelpText.
constexpr ControlSpec Table[] = {
    // Column 1: the item packs.
    {PacksHeading, L"PacksHeading", K::Label, L"Misc Items", {120, 120, 1455, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 5, 11, true, true, false},
    {PackNormal, L"PackNormal", K::OptionButton, L"Normalne Przedmioty", {120, 480, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 6, 12, true, false, true},
    {PackMod, L"PackMod", K::OptionButton, L"Mod Pak numer 1", {120, 720, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 7, 11, true, false, false},
    {PackZoo, L"PackZoo", K::OptionButton, L"Zoo Pak numer 2", {120, 960, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 8, 10, true, false, false},
    {PackQuarn, L"PackQuarn", K::OptionButton, L"Quarn Pak numer 3", {120, 1200, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 11, 9, true, false, false},
    {PackHead, L"PackHead", K::OptionButton, L"Head Pak numer 4", {120, 1440, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 23, 1, true, false, false},
    {Credits, L"Credits", K::Label, L"Made By Ulbrano", {120, 1920, 1455, 495}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 13, 6, true, true, false},
    {AboutButton, L"AboutButton", K::PushButton, L"About", {120, 2400, 1215, 255}, None,
     Default, Default, F::Default, 14, 8, true, true, false},

    // Column 2: the pack description.
    {PackHeading, L"PackHeading", K::Label, L"Przedmioty :", {2280, 120, 1815, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 9, 10, false, true, false},
    {PackDescription, L"PackDescription", K::Label,
     L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.",
     {2280, 360, 3015, 1695}, None,
     WindowTextColour, HighlightTextColour, F::MsSansSerif, 10, 8, false, true, false},
    {OnlineWarning, L"OnlineWarning", K::Label, L"PRZEDMIOTY NIEWIDOCZNE ONLINE", {2280, 1080, 1815, 615}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 12, 7, false, true, false},

    // Column 3: the ARROW colours.
    {ArrowHeading, L"ArrowHeading", K::Label, L"ARROW", {5520, 120, 1095, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 15, 4, true, true, false},
    {ArrowNormal, L"ArrowNormal", K::CheckBox, L"Normalna", {5520, 360, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 16, 7, true, false, true},
    {ArrowViolet, L"ArrowViolet", K::CheckBox, L"Fiolet", {5520, 600, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 17, 6, true, false, false},
    {ArrowYellow, L"ArrowYellow", K::CheckBox, L"Żółta", {5520, 840, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 18, 5, true, false, false},

    // Column 4: the METER colours.
    {MeterHeading, L"MeterHeading", K::Label, L"METER", {6840, 120, 855, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 19, 2, true, true, false},
    {MeterNormal, L"MeterNormal", K::CheckBox, L"Normalny", {6840, 360, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 20, 4, true, false, true},
    {MeterViolet, L"MeterViolet", K::CheckBox, L"Fiolet", {6840, 600, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 21, 3, true, false, false},
    {MeterYellow, L"MeterYellow", K::CheckBox, L"Żółty", {6840, 840, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 22, 2, true, false, false},

    // Column 5: instructions and the file commands.
    {HelpHeading, L"HelpHeading", K::Label, L"Helper:", {8160, 120, 1695, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 4, 12, true, true, false},
    {HelpText, L"HelpText", K::Label,
     L"WCZYTAJ PLIK Z THAW O NAZWIE qb_e.pab.wpc. Znajduje się tutaj: "
     L"X:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak",
     {8160, 360, 2055, 1335}, None,
     MenuTextColour, HighlightTextColour, F::Default, 3, 13, true, true, false},
    {FileFrame, L"FileFrame", K::Frame, L"Opcje Główne", {8160, 1560, 2055, 1095}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 0, 13, true, true, false},
    {LoadButton, L"LoadButton", K::PushButton, L"Wczytaj plik", {120, 240, 1815, 375}, FileFrame,
     Default, Default, F::Default, 1, 1, true, true, false},
    {SaveButton, L"SaveButton", K::PushButton, L"Zapisz plik", {120, 720, 1815, 315}, FileFrame,
     Default, Default, F::Default, 2, 2, true, true, false},

    // The dividing lines, top edge to bottom edge (y 2880 lies below the client area).
    {PacksDivider, L"PacksDivider", K::Line, L"", {2160, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 9, true, true, false},
    {DescriptionDivider, L"DescriptionDivider", K::Line, L"", {5400, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 5, true, true, false},
    {ArrowDivider, L"ArrowDivider", K::Line, L"", {6720, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 3, true, true, false},
    {MeterDivider, L"MeterDivider", K::Line, L"", {8040, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 1, true, true, false},
};
static_assert(std::size(Table) == 28);

constexpr std::array<StartUpColour, 6> StartUpColourTable{{
    {HelpHeading, RedColour},
    {PacksHeading, GreenColour},
    {PackHeading, GreenColour},
    {OnlineWarning, RedColour},
    {ArrowHeading, GreenColour},
    {MeterHeading, GreenColour},
}};

constexpr std::array<ControlId, 5> OptionGroupOrder{PackNormal, PackMod, PackZoo, PackQuarn, PackHead};

}  // namespace

std::span<const ControlSpec> ControlTable() { return Table; }

const ControlSpec& ControlRow(ControlId id) {
    const auto row = std::ranges::find(Table, id, &ControlSpec::Id);
    if (row == std::end(Table)) throw std::out_of_range("no control with this ID");
    return *row;
}

std::span<const StartUpColour> StartUpColours() { return StartUpColourTable; }

std::span<const ControlId> OptionGroup() { return OptionGroupOrder; }

}  // namespace trovix
