// The pack and colour choices: the Clicks of the five options and the six colour check boxes.
// Each handler first looks at its own control, so clicks raised by the program's own changes of
// a control do nothing.
#include "choice_rules.h"
#include "form1.h"

namespace trovix {

void Form1::OptionClick(ControlId option) {
    const PackOption* row = PackOptionFor(option);
    if (!row || !IsChecked(option)) return;
    SetCaption(ControlId::Label5, row->Description);
    SetVisible(ControlId::Label6, row->ShowsWarning);
}

void Form1::CheckClick(ControlId box) {
    const ColourBox* row = ColourBoxFor(box);
    if (!row || !IsChecked(box)) return;
    for (const ControlId other : row->Cleared) SetChecked(other, false);
}

}  // namespace trovix
