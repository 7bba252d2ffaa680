#include "save_plan.h"

#include <algorithm>

namespace trovix {
namespace {

// (a, x), (a + 1, y), (a + 4, 0x80) from the area's offset a: y overwrites the upper bytes of x's
// write, and the marker lands after both, so the area ends as x, y, 0, 0, 0x80, 0, 0, 0.
void AppendGaugeWrites(SavePlan& plan, FileArea gauge, GaugeColour colour) {
    const std::uint32_t area = PlaceOf(gauge).Offset;
    const GaugeValues& values = Values(gauge, colour);
    plan.push_back({area, values.X});
    plan.push_back({area + 1, values.Y});
    plan.push_back({area + 4, GaugeAreaMarker});
}

}  // namespace

SavePlan BuildSavePlan(const SaveSelection& selection) {
    SavePlan plan;
    plan.reserve(MaxPlanWrites);
    if (selection.Pack) plan.push_back({PlaceOf(FileArea::Pack).Offset, CatalogueRow(*selection.Pack).Identifier});
    if (selection.ArrowColour) AppendGaugeWrites(plan, FileArea::Arrow, *selection.ArrowColour);
    if (selection.MeterColour) AppendGaugeWrites(plan, FileArea::Meter, *selection.MeterColour);
    return plan;
}

std::uint64_t LengthAfter(std::uint64_t length, const SavePlan& plan) {
    for (const PlannedWrite& write : plan) length = std::max(length, std::uint64_t{write.Offset} + WriteWidth);
    return length;
}

}  // namespace trovix
