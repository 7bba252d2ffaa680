#include "load_differences.h"

#include <optional>

namespace trovix {
namespace {

// What the choices write into the area; empty when its group has nothing ticked.
std::optional<AreaSetting> TickedFor(FileArea area, const PatchSelection& choices) {
    switch (area) {
    case FileArea::Pack:
        if (choices.Pack) return *choices.Pack;
        break;
    case FileArea::Arrow:
        if (choices.ArrowColour) return *choices.ArrowColour;
        break;
    case FileArea::Meter:
        if (choices.MeterColour) return *choices.MeterColour;
        break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<AreaDifference> DifferencesFromChoices(const std::array<AreaFinding, 3>& areas,
                                                   const PatchSelection& choices) {
    std::vector<AreaDifference> differences;
    for (const AreaFinding& held : areas) {
        const std::optional<AreaSetting> ticked = TickedFor(held.Place.Area, choices);
        // The bytes, not the finding's choice: an unknown or cut-off area differs from any choice.
        if (ticked && held.Bytes != SettingBytes(held.Place.Area, *ticked))
            differences.push_back({.Held = held, .Ticked = *ticked});
    }
    return differences;
}

}  // namespace trovix
