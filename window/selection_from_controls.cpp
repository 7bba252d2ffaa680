#include "selection_from_controls.h"

#include <optional>

#include "choice_rules.h"
#include "main_window.h"

namespace trovix {
namespace {

template <std::size_t N>
std::optional<GaugeColour> FirstTickedColour(const MainWindow& window, const std::array<ControlId, N>& order) {
    for (const ControlId box : order)
        if (window.IsChecked(box)) return ColourBoxFor(box)->Colour;
    return std::nullopt;
}

}  // namespace

PatchSelection SelectionFromControls(const MainWindow& window) {
    PatchSelection selection;
    for (const ControlId option : PackReadOrder) {
        if (window.IsChecked(option)) {
            selection.Pack = PackOptionFor(option)->Pack;
            break;
        }
    }
    selection.ArrowColour = FirstTickedColour(window, ArrowReadOrder);
    selection.MeterColour = FirstTickedColour(window, MeterReadOrder);
    return selection;
}

}  // namespace trovix
