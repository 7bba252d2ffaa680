#pragma once
// The pack options and the colour boxes: what a selected pack shows, the rule that keeps each
// gauge to one ticked box, and what a save reads from them. Each handler first looks at its own
// control and does nothing unless it is now on, so clicks that the program's own changes of a
// control may raise do nothing.

#include "control_view.h"
#include "save_plan.h"

namespace trovix {

// A pack option was clicked: while it is selected, the description says what the pack holds,
// and the warning shows for a pack whose items are not seen online.
void OnPackSelected(ControlView& controls, ControlId option);

// A colour box was clicked: once it is ticked, the other boxes of its gauge are cleared.
void OnColourBoxClicked(ControlView& controls, ControlId box);

// The selected pack and, per gauge, the ticked colour; a kind with none on stays empty. Only a
// program can turn on more than one: then the first in fixed orders counts. Changes nothing, and
// works while the controls are disabled too.
SaveSelection SelectionFromControls(const ControlView& controls);

}  // namespace trovix
