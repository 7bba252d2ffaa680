#pragma once
// The rules behind the pack options and colour boxes, as data: what each option shows, which
// boxes form a group, and the order in which a save consults the controls.

#include <array>
#include <span>

#include "control_table.h"
#include "patch_plan.h"

namespace trovix {

struct PackOption {
    ControlId Option;
    ItemPack Pack;
    const wchar_t* Description;  // put into Label5 when the option is selected
    bool ShowsWarning;           // Label6, "PRZEDMIOTY NIEWIDOCZNE ONLINE"
};

enum class ColourGroup { Arrow, Meter };

struct ColourBox {
    ControlId Box;
    ColourGroup Group;
    GaugeColour Colour;
    std::array<ControlId, 2> Cleared;  // the other two boxes of the group, in the order cleared
};

std::span<const PackOption> PackOptions();
std::span<const ColourBox> ColourBoxes();

// The row of an option or box; nullptr for any other control.
const PackOption* PackOptionFor(ControlId option);
const ColourBox* ColourBoxFor(ControlId box);

// When more than one control of a kind is on, the first in these orders counts.
inline constexpr std::array<ControlId, 5> PackReadOrder{ControlId::Option1, ControlId::Option5, ControlId::Option4,
                                                        ControlId::Option3, ControlId::Option2};
inline constexpr std::array<ControlId, 3> ArrowReadOrder{ControlId::Check4, ControlId::Check5, ControlId::Check3};
inline constexpr std::array<ControlId, 3> MeterReadOrder{ControlId::Check2, ControlId::Check7, ControlId::Check8};

}  // namespace trovix
