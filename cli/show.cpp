#include "show.h"

#include <algorithm>
#include <cstdio>

#include "patch_plan.h"

namespace trovix::cli {
namespace {

// The bytes a plan leaves in one area, starting from zeros. Every choice's writes cover its
// whole area, so what the area held before does not matter.
std::vector<std::uint8_t> PlanBytesInArea(const PatchPlan& plan, const AreaPlace& area) {
    std::vector<std::uint8_t> bytes(area.Length, 0);
    for (const PatchWrite& write : plan) {
        for (std::uint32_t k = 0; k < WriteWidth; ++k) {
            const std::uint32_t at = write.Offset + k;
            if (at >= area.Offset && at < area.Offset + area.Length)
                bytes[at - area.Offset] = static_cast<std::uint8_t>(write.Value >> (8 * k));
        }
    }
    return bytes;
}

}  // namespace

std::vector<AreaView> TargetAreas() {
    std::vector<AreaView> areas;
    for (const AreaPlace& place : FileAreas) areas.push_back({place, {}, std::nullopt});
    return areas;
}

void Recognise(AreaView& view) {
    view.Name.reset();
    if (view.Bytes.size() != view.Place.Length) return;
    const auto matches = [&view](const PatchSelection& selection) {
        return PlanBytesInArea(BuildPatchPlan(selection), view.Place) == view.Bytes;
    };
    if (view.Place.Area == FileArea::Pack) {
        for (const PackChoice& choice : PackChoices)
            if (matches({choice.Pack, std::nullopt, std::nullopt})) view.Name = choice.CliName;
        return;
    }
    for (const ColourChoice& choice : ColourChoices) {
        PatchSelection selection;
        (view.Place.Area == FileArea::Arrow ? selection.ArrowColour : selection.MeterColour) = choice.Colour;
        if (matches(selection)) view.Name = choice.CliName;
    }
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", byte);
        if (!text.empty()) text += ' ';
        text += hex;
    }
    return text;
}

std::string FormatAreas(const std::vector<AreaView>& areas, std::uint64_t fileLength) {
    std::string text;
    for (const AreaView& area : areas) {
        const std::string label = std::string(area.Place.Name) + ":";
        const std::string offset = std::to_string(area.Place.Offset);
        std::string state;
        if (area.Bytes.empty()) {
            state = "too short (the file has " + std::to_string(fileLength) +
                    " bytes and ends before offset " + offset + ")";
        } else if (area.Bytes.size() < area.Place.Length) {
            state = "too short (offset " + offset + ": only " + std::to_string(area.Bytes.size()) +
                    " of " + std::to_string(area.Place.Length) + " bytes: " + HexBytes(area.Bytes) + ")";
        } else {
            std::string name = area.Name ? *area.Name : "unknown";
            name.resize(std::max<std::size_t>(name.size(), 8), ' ');
            state = name + " (offset " + offset + ": " + HexBytes(area.Bytes) + ")";
        }
        text += label + std::string(8 - label.size(), ' ') + state + "\n";
    }
    return text;
}

}  // namespace trovix::cli
