// The pack and colour choices: the Clicks of the five options and the six colour check boxes.
// Each handler first looks at its own control, so clicks raised by the program's own changes of
// a control do nothing.
#include "choice_rules.h"
#include "main_window.h"

namespace trovix {

void MainWindow::OnPackSelected(ControlId option) {
    const PackOption* row = PackOptionFor(option);
    if (!row || !IsChecked(option)) return;
    SetCaption(ControlId::PackDescription, row->Description);
    SetVisible(ControlId::OnlineWarning, row->ShowsWarning);
}

void MainWindow::OnColourBoxClicked(ControlId box) {
    const ColourBox* row = ColourBoxFor(box);
    if (!row || !IsChecked(box)) return;
    for (const ControlId other : row->Cleared) SetChecked(other, false);
}

}  // namespace trovix
