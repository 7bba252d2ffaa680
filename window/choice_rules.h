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
    const wchar_t* Description;  // put into PackDescription when the option is selected
    bool ShowsWarning;           // OnlineWarning, "PRZEDMIOTY NIEWIDOCZNE ONLINE"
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
inline constexpr std::array<ControlId, 5> PackReadOrder{ControlId::PackNormal, ControlId::PackQuarn, ControlId::PackHead,
                                                        ControlId::PackZoo, ControlId::PackMod};
inline constexpr std::array<ControlId, 3> ArrowReadOrder{ControlId::ArrowViolet, ControlId::ArrowYellow, ControlId::ArrowNormal};
inline constexpr std::array<ControlId, 3> MeterReadOrder{ControlId::MeterNormal, ControlId::MeterViolet, ControlId::MeterYellow};

}  // namespace trovix
