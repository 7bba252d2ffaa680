#include "areas_left.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "write_bytes.h"

namespace trovix {
namespace {

constexpr std::size_t MaxAreaLength = 8;
static_assert(std::ranges::all_of(FileAreas, [](const AreaPlace& area) { return area.Length <= MaxAreaLength; }));

// Per byte of an area, what the writes leave there, where they reach it.
using BytesOfArea = std::array<std::optional<std::uint8_t>, MaxAreaLength>;

// What the given writes leave in the area: writes before `made` whole, the first `partWritten` bytes
// of write `made`, none after; nothing from `kept` on, which was cut off again.
BytesOfArea BytesLeftBy(const SavePlan& plan, const AreaPlace& area, std::size_t made, std::uint32_t partWritten,
                        std::uint64_t kept) {
    BytesOfArea bytes{};
    if (kept <= area.Offset) return bytes;
    const std::uint64_t reach = std::min<std::uint64_t>(area.Length, kept - area.Offset);
    for (std::size_t i = 0; i < plan.size() && i <= made; ++i)
        OverlayWrite(
            plan[i], area.Offset, reach, [&](std::size_t at, std::uint8_t byte) { bytes[at] = byte; },
            i < made ? WriteWidth : partWritten);
    return bytes;
}

bool NoneWritten(const BytesOfArea& bytes) {
    return std::ranges::none_of(bytes, [](const auto& byte) { return byte.has_value(); });
}

}  // namespace

AreaBytes AreasAfterPlan(const FileFindings& before, const SavePlan& plan) {
    const std::uint64_t length = LengthAfter(before.FileLength, plan);
    AreaBytes after = AreaBytesOf(before);
    for (std::size_t i = 0; i < FileAreas.size(); ++i) {
        const AreaPlace& place = FileAreas[i];
        if (length > place.Offset)
            after[i].resize(static_cast<std::size_t>(std::min<std::uint64_t>(place.Length, length - place.Offset)), 0);
        for (const PlannedWrite& write : plan)
            OverlayWrite(write, place.Offset, place.Length,
                         [&](std::size_t at, std::uint8_t byte) { after[i][at] = byte; });
    }
    return after;
}

std::vector<AreaLeftByFailure> AreasLeftByFailure(const StepFailure& failure, const SavePlan& plan,
                                                  const FileFindings* before) {
    // How far the writes got: none before the first write, all once a flush or close failed.
    std::size_t made = 0;
    std::uint32_t partWritten = 0;
    if (failure.Step == StepStage::Write) {
        made = failure.WriteIndex;
        partWritten = failure.PartWritten;
    } else if (failure.Step == StepStage::Flush || failure.Step == StepStage::Close) {
        made = plan.size();
    }
    const bool wrote =
        failure.Step == StepStage::Write || failure.Step == StepStage::Flush || failure.Step == StepStage::Close;
    const std::uint64_t kept =
        failure.LengthRestored ? failure.OriginalLength : std::numeric_limits<std::uint64_t>::max();

    std::vector<AreaLeftByFailure> areas;
    for (std::size_t a = 0; a < FileAreas.size(); ++a) {
        const AreaPlace& area = FileAreas[a];
        const BytesOfArea planned = BytesLeftBy(plan, area, plan.size(), 0, std::numeric_limits<std::uint64_t>::max());
        if (NoneWritten(planned)) continue;
        const BytesOfArea now = wrote ? BytesLeftBy(plan, area, made, partWritten, kept) : BytesOfArea{};
        // What the check read there; none where it was not read (or the file ended).
        const auto old = [&](std::size_t index) -> std::optional<std::uint8_t> {
            if (!before || index >= before->Areas[a].Bytes.size()) return std::nullopt;
            return before->Areas[a].Bytes[index];
        };
        bool whole = true;
        bool asBefore = true;
        for (std::size_t i = 0; i < MaxAreaLength; ++i) {
            if (planned[i]) whole = whole && (now[i] ? now[i] == planned[i] : old(i) == planned[i]);
            if (now[i]) asBefore = asBefore && old(i) == now[i];
        }
        const AreaLeft state = NoneWritten(now) || (before && asBefore) ? AreaLeft::Untouched
                               : whole                                  ? AreaLeft::Written
                                                                        : AreaLeft::PartlyWritten;
        areas.push_back({area, state});
    }
    return areas;
}

}  // namespace trovix
