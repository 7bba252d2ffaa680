#include "patch_plan.h"

#include <algorithm>

namespace trovix {
namespace {

// (b, x), (b + 1, y), (b + 4, 0x80): y overwrites the upper bytes of x's write, and the marker
// lands after both, so the block ends as x, y, 0, 0, 0x80, 0, 0, 0.
void AppendColourBlock(PatchPlan& plan, FileArea gauge, GaugeColour colour) {
    const std::uint32_t block = PlaceOf(gauge).Offset;
    const GaugeValues& values = Values(gauge, colour);
    plan.push_back({block, values.X});
    plan.push_back({block + 1, values.Y});
    plan.push_back({block + 4, ColourBlockMarker});
}

}  // namespace

PatchPlan BuildPatchPlan(const PatchSelection& selection) {
    PatchPlan plan;
    plan.reserve(MaxPlanWrites);
    if (selection.Pack) plan.push_back({PlaceOf(FileArea::Pack).Offset, Choice(*selection.Pack).Identifier});
    if (selection.ArrowColour) AppendColourBlock(plan, FileArea::Arrow, *selection.ArrowColour);
    if (selection.MeterColour) AppendColourBlock(plan, FileArea::Meter, *selection.MeterColour);
    return plan;
}

std::uint64_t LengthAfter(std::uint64_t length, const PatchPlan& plan) {
    for (const PatchWrite& write : plan) length = std::max(length, std::uint64_t{write.Offset} + WriteWidth);
    return length;
}

}  // namespace trovix
