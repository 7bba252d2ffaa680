#include "areas_left.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>

namespace trovix {
namespace {

// The byte each position of the area holds after the given writes, for those they reach:
// writes before `made` whole, the first `landed` bytes of write `made`, none after; nothing from
// `kept` on, which was cut off again.
std::map<std::uint64_t, std::uint8_t> BytesLanded(const PatchPlan& plan, const AreaPlace& area, std::size_t made,
                                                  std::uint32_t landed, std::uint64_t kept) {
    std::map<std::uint64_t, std::uint8_t> bytes;
    for (std::size_t i = 0; i < plan.size() && i <= made; ++i) {
        const std::uint32_t count = i < made ? WriteWidth : std::min(landed, WriteWidth);
        for (std::uint32_t k = 0; k < count; ++k) {
            const std::uint64_t at = std::uint64_t{plan[i].Offset} + k;
            if (at >= area.Offset && at < area.Offset + area.Length && at < kept)
                bytes[at] = static_cast<std::uint8_t>(plan[i].Value >> (8 * k));
        }
    }
    return bytes;
}

}  // namespace

std::vector<AreaLeftAfter> AreasLeftAfter(const PatchFailure& failure, const PatchPlan& plan,
                                          const FileFindings* before) {
    // How far the writes got: none before the first write, all once a flush or close failed.
    std::size_t made = 0;
    std::uint32_t landed = 0;
    if (failure.Step == PatchStep::Write) {
        made = failure.WriteIndex;
        landed = failure.Landed;
    } else if (failure.Step == PatchStep::Flush || failure.Step == PatchStep::Close) {
        made = plan.size();
    }
    const bool wrote =
        failure.Step == PatchStep::Write || failure.Step == PatchStep::Flush || failure.Step == PatchStep::Close;
    const std::uint64_t kept =
        failure.LengthRestored ? failure.OriginalLength : std::numeric_limits<std::uint64_t>::max();

    std::vector<AreaLeftAfter> areas;
    for (std::size_t a = 0; a < FileAreas.size(); ++a) {
        const AreaPlace& area = FileAreas[a];
        const auto planned = BytesLanded(plan, area, plan.size(), 0, std::numeric_limits<std::uint64_t>::max());
        if (planned.empty()) continue;
        const auto now = wrote ? BytesLanded(plan, area, made, landed, kept) : decltype(planned){};
        const auto old = [&](std::uint64_t at) -> std::optional<std::uint8_t> {
            if (!before) return std::nullopt;
            const auto& bytes = before->Areas[a].Bytes;
            const std::uint64_t index = at - area.Offset;
            if (index >= bytes.size()) return std::nullopt;
            return bytes[static_cast<std::size_t>(index)];
        };
        const bool whole = std::all_of(planned.begin(), planned.end(), [&](const auto& byte) {
            const auto it = now.find(byte.first);
            return it != now.end() ? it->second == byte.second : old(byte.first) == byte.second;
        });
        const bool asBefore =
            std::all_of(now.begin(), now.end(), [&](const auto& byte) { return old(byte.first) == byte.second; });
        const AreaLeft state = now.empty() || (before && asBefore) ? AreaLeft::Untouched
                               : whole                             ? AreaLeft::Written
                                                                   : AreaLeft::PartlyWritten;
        areas.push_back({area, state});
    }
    return areas;
}

}  // namespace trovix
