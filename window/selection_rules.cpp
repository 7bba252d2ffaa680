#include "selection_rules.h"

#include <array>

#include "control_table.h"

namespace trovix {
namespace {

using enum ControlId;

// When more than one control of a kind is on, the first in these orders counts, so that every
// state of the controls gives one selection. They matter only then, which only a program can
// bring about: the option group keeps one pack selected and OnColourBoxClicked keeps at most one
// box per gauge ticked.
constexpr std::array PackReadOrder{PackNormal, PackQuarn, PackHead, PackZoo, PackMod};
constexpr std::array ArrowReadOrder{ArrowViolet, ArrowYellow, ArrowNormal};
constexpr std::array MeterReadOrder{MeterNormal, MeterViolet, MeterYellow};

template <std::size_t N>
std::optional<GaugeColour> FirstTickedColour(const ControlView& controls, const std::array<ControlId, N>& order) {
    for (const ControlId box : order)
        if (controls.IsChecked(box)) return ControlRow(box).Colour->Colour;
    return std::nullopt;
}

}  // namespace

void OnPackSelected(ControlView& controls, ControlId option) {
    const ControlSpec& row = ControlRow(option);
    if (!row.Pack || !controls.IsChecked(option)) return;
    const PackChoice& pack = CatalogueRow(*row.Pack);
    controls.SetCaption(PackDescription, pack.Description);
    controls.SetVisible(OnlineWarning, pack.HiddenOnline);
}

void OnColourBoxClicked(ControlView& controls, ControlId box) {
    const ControlSpec& row = ControlRow(box);
    if (!row.Colour || !controls.IsChecked(box)) return;
    for (const ControlSpec& other : ControlTable())
        if (other.Colour && other.Colour->Gauge == row.Colour->Gauge && other.Id != box)
            controls.SetChecked(other.Id, false);
}

SaveSelection SelectionFromControls(const ControlView& controls) {
    SaveSelection selection;
    for (const ControlId option : PackReadOrder) {
        if (controls.IsChecked(option)) {
            selection.Pack = ControlRow(option).Pack;
            break;
        }
    }
    selection.ArrowColour = FirstTickedColour(controls, ArrowReadOrder);
    selection.MeterColour = FirstTickedColour(controls, MeterReadOrder);
    return selection;
}

}  // namespace trovix
