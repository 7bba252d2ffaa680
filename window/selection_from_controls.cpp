#include "selection_from_controls.h"

#include <optional>

#include "choice_rules.h"
#include "form1.h"

namespace trovix {
namespace {

template <std::size_t N>
std::optional<GaugeColour> FirstTickedColour(const Form1& form, const std::array<ControlId, N>& order) {
    for (const ControlId box : order)
        if (form.IsChecked(box)) return ColourBoxFor(box)->Colour;
    return std::nullopt;
}

}  // namespace

PatchSelection SelectionFromControls(const Form1& form) {
    PatchSelection selection;
    for (const ControlId option : PackReadOrder) {
        if (form.IsChecked(option)) {
            selection.Pack = PackOptionFor(option)->Pack;
            break;
        }
    }
    selection.ArrowColour = FirstTickedColour(form, ArrowReadOrder);
    selection.MeterColour = FirstTickedColour(form, MeterReadOrder);
    return selection;
}

}  // namespace trovix
