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

// Stacking: windowed controls, front to back: Option4, Check8, Check7, Check2, Check5, Check4,
// Check3, Command3, Option5, Option3, Option2, Option1, Frame1. Painted ones, front to back:
// Line5, Label9, Line4, Label8, Line2, Label7, Label6, Label5, Line1, Label4, Label3, Label2, Label1.
constexpr ControlSpec Table[] = {
    // Column 1: the item packs.
    {Label3, L"Label3", K::Label, L"Misc Items", {120, 120, 1455, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 5, 11, true, true, false},
    {Option1, L"Option1", K::OptionButton, L"Normalne Przedmioty", {120, 480, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 6, 12, true, false, true},
    {Option2, L"Option2", K::OptionButton, L"Mod Pak numer 1", {120, 720, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 7, 11, true, false, false},
    {Option3, L"Option3", K::OptionButton, L"Zoo Pak numer 2", {120, 960, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 8, 10, true, false, false},
    {Option5, L"Option5", K::OptionButton, L"Quarn Pak numer 3", {120, 1200, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 11, 9, true, false, false},
    {Option4, L"Option4", K::OptionButton, L"Head Pak numer 4", {120, 1440, 1935, 255}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 23, 1, true, false, false},
    {Label7, L"Label7", K::Label, L"Made By Ulbrano", {120, 1920, 1455, 495}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 13, 6, true, true, false},
    {Command3, L"Command3", K::PushButton, L"About", {120, 2400, 1215, 255}, None,
     Default, Default, F::Default, 14, 8, true, true, false},

    // Column 2: the pack description.
    {Label4, L"Label4", K::Label, L"Przedmioty :", {2280, 120, 1815, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 9, 10, false, true, false},
    {Label5, L"Label5", K::Label,
     L"Wszystkie normalne przedmioty które znajdują się w Tony Hawk's American Wasteland.",
     {2280, 360, 3015, 1695}, None,
     WindowTextColour, HighlightTextColour, F::MsSansSerif, 10, 8, false, true, false},
    {Label6, L"Label6", K::Label, L"PRZEDMIOTY NIEWIDOCZNE ONLINE", {2280, 1080, 1815, 615}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 12, 7, false, true, false},

    // Column 3: the ARROW colours.
    {Label8, L"Label8", K::Label, L"ARROW", {5520, 120, 1095, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 15, 4, true, true, false},
    {Check3, L"Check3", K::CheckBox, L"Normalna", {5520, 360, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 16, 7, true, false, true},
    {Check4, L"Check4", K::CheckBox, L"Fiolet", {5520, 600, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 17, 6, true, false, false},
    {Check5, L"Check5", K::CheckBox, L"Żółta", {5520, 840, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 18, 5, true, false, false},

    // Column 4: the METER colours.
    {Label9, L"Label9", K::Label, L"METER", {6840, 120, 855, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 19, 2, true, true, false},
    {Check2, L"Check2", K::CheckBox, L"Normalny", {6840, 360, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 20, 4, true, false, true},
    {Check7, L"Check7", K::CheckBox, L"Fiolet", {6840, 600, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 21, 3, true, false, false},
    {Check8, L"Check8", K::CheckBox, L"Żółty", {6840, 840, 1095, 195}, None,
     MenuTextColour, HighlightTextColour, F::Default, 22, 2, true, false, false},

    // Column 5: instructions and the file commands.
    {Label2, L"Label2", K::Label, L"Helper:", {8160, 120, 1695, 255}, None,
     ButtonTextColour, HighlightTextColour, F::TerminatorTwo, 4, 12, true, true, false},
    {Label1, L"Label1", K::Label,
     L"WCZYTAJ PLIK Z THAW O NAZWIE qb_e.pab.wpc. Znajduje się tutaj: "
     L"X:\\Program Files\\Aspyr Media, Inc\\THAW\\Game\\data\\pak",
     {8160, 360, 2055, 1335}, None,
     MenuTextColour, HighlightTextColour, F::Default, 3, 13, true, true, false},
    {Frame1, L"Frame1", K::Frame, L"Opcje Główne", {8160, 1560, 2055, 1095}, None,
     ButtonTextColour, HighlightTextColour, F::Default, 0, 13, true, true, false},
    {Command1, L"Command1", K::PushButton, L"Wczytaj plik", {120, 240, 1815, 375}, Frame1,
     Default, Default, F::Default, 1, 1, true, true, false},
    {Command2, L"Command2", K::PushButton, L"Zapisz plik", {120, 720, 1815, 315}, Frame1,
     Default, Default, F::Default, 2, 2, true, true, false},

    // The dividing lines, top edge to bottom edge (y 2880 lies below the client area).
    {Line1, L"Line1", K::Line, L"", {2160, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 9, true, true, false},
    {Line2, L"Line2", K::Line, L"", {5400, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 5, true, true, false},
    {Line4, L"Line4", K::Line, L"", {6720, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 3, true, true, false},
    {Line5, L"Line5", K::Line, L"", {8040, 0, 0, 2880}, None,
     Default, HighlightTextColour, F::Default, std::nullopt, 1, true, true, false},
};
static_assert(std::size(Table) == 28);

constexpr std::array<LoadColour, 6> LoadColourTable{{
    {Label2, RedColour},
    {Label3, GreenColour},
    {Label4, GreenColour},
    {Label6, RedColour},
    {Label8, GreenColour},
    {Label9, GreenColour},
}};

constexpr std::array<ControlId, 5> OptionGroupOrder{Option1, Option2, Option3, Option5, Option4};

}  // namespace

std::span<const ControlSpec> ControlTable() { return Table; }

const ControlSpec& ControlRow(ControlId id) {
    const auto row = std::ranges::find(Table, id, &ControlSpec::Id);
    if (row == std::end(Table)) throw std::out_of_range("no control with this ID");
    return *row;
}

std::span<const LoadColour> LoadColours() { return LoadColourTable; }

std::span<const ControlId> OptionGroup() { return OptionGroupOrder; }

}  // namespace trovix
