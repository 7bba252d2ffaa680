#pragma once
// Reads the pack options and colour boxes of the window into the choices of one save.

#include "patch_plan.h"

namespace trovix {

class MainWindow;

// The first selected option and, per colour group, the first ticked box in the read orders of
// choice_rules.h; a kind with none on stays empty. Reads only those eleven controls, changes
// nothing, and works while they are disabled too.
PatchSelection SelectionFromControls(const MainWindow& window);

}  // namespace trovix
