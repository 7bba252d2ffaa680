#include "load_differences.h"

#include <optional>

namespace trovix {
namespace {

// What the selection writes into the area; empty when its group has nothing ticked.
std::optional<AreaSetting> TickedFor(FileArea area, const SaveSelection& selection) {
    switch (area) {
    case FileArea::Pack:
        if (selection.Pack) return *selection.Pack;
        break;
    case FileArea::Arrow:
        if (selection.ArrowColour) return *selection.ArrowColour;
        break;
    case FileArea::Meter:
        if (selection.MeterColour) return *selection.MeterColour;
        break;
    }
    return std::nullopt;
}

}  // namespace

std::vector<AreaDifference> DifferencesFromSelection(const std::array<AreaFinding, 3>& areas,
                                                     const SaveSelection& selection) {
    std::vector<AreaDifference> differences;
    for (const AreaFinding& held : areas) {
        const std::optional<AreaSetting> ticked = TickedFor(held.Place.Area, selection);
        // The bytes, not the finding's setting: an unknown or cut-off area differs from any setting.
        if (ticked && held.Bytes != SettingBytes(held.Place.Area, *ticked))
            differences.push_back({.Held = held, .Ticked = *ticked});
    }
    return differences;
}

}  // namespace trovix
