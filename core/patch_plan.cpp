#include "patch_plan.h"

#include <algorithm>
#include <stdexcept>

namespace trovix {
namespace {

const ColourEntry& ColourRow(GaugeColour colour) {
    const auto row = std::find_if(ColourTable.begin(), ColourTable.end(),
                                  [colour](const ColourEntry& e) { return e.Colour == colour; });
    if (row == ColourTable.end()) throw std::invalid_argument("unknown GaugeColour");
    return *row;
}

// (b, x), (b + 1, y), (b + 4, 128): y overwrites the upper bytes of x's write, and the
// marker lands after both, so the block ends as x, y, 0, 0, 0x80, 0, 0, 0.
void AppendColourBlock(PatchPlan& plan, std::uint32_t block, ColourPair pair) {
    plan.push_back({block, pair.X});
    plan.push_back({block + 1, pair.Y});
    plan.push_back({block + 4, ColourBlockMarker});
}

}  // namespace

std::uint32_t PackIdentifier(ItemPack pack) {
    const auto row = std::find_if(PackTable.begin(), PackTable.end(),
                                  [pack](const PackEntry& e) { return e.Pack == pack; });
    if (row == PackTable.end()) throw std::invalid_argument("unknown ItemPack");
    return row->Identifier;
}

ColourPair ArrowPair(GaugeColour colour) { return ColourRow(colour).Arrow; }
ColourPair MeterPair(GaugeColour colour) { return ColourRow(colour).Meter; }

PatchPlan BuildPatchPlan(const PatchSelection& selection) {
    PatchPlan plan;
    plan.reserve(MaxPlanWrites);
    if (selection.Pack) plan.push_back({PackIdPosition, PackIdentifier(*selection.Pack)});
    if (selection.ArrowColour)
        AppendColourBlock(plan, ArrowBlockPosition, ArrowPair(*selection.ArrowColour));
    if (selection.MeterColour)
        AppendColourBlock(plan, MeterBlockPosition, MeterPair(*selection.MeterColour));
    return plan;
}

}  // namespace trovix
