#pragma once
// What a loaded file holds that a save of the window's selection would change, so the window can
// tell the user before a save overwrites it. A group with nothing ticked writes nothing, so its
// area never differs.

#include <array>
#include <vector>

#include "file_recogniser.h"
#include "save_plan.h"

namespace trovix {

struct AreaDifference {
    AreaFinding Held;    // what the file holds there
    AreaSetting Ticked;  // what a save of the selection writes there instead
};

// In FileAreas order; empty when a save of `selection` would leave every area as it is.
std::vector<AreaDifference> DifferencesFromSelection(const std::array<AreaFinding, 3>& areas,
                                                     const SaveSelection& selection);

}  // namespace trovix
