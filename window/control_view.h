#pragma once
// What the selection rules see of the window: whether an option or box is on, and a control's
// caption and visibility. Narrow on purpose, so the rules also run against a stand-in.

#include <string>

#include "control_id.h"

namespace trovix {

class ControlView {
public:
    // An option selected, a box ticked.
    virtual bool IsChecked(ControlId id) const = 0;
    // Selecting an option clears the others of its group. Raises no click.
    virtual void SetChecked(ControlId id, bool checked) = 0;
    virtual void SetCaption(ControlId id, std::wstring caption) = 0;
    virtual void SetVisible(ControlId id, bool visible) = 0;

protected:
    ~ControlView() = default;
};

}  // namespace trovix
