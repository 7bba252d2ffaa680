/*
 * Describes the patched areas of a file and names the choice each one holds. TargetAreas gives the
 * areas with no bytes, the caller fills in what it read, Recognise sets a name, and FormatAreas
 * turns the result into text. Recognition keeps no byte patterns of its own: it builds the patch
 * plan for each candidate and compares the bytes that plan would leave, so it follows any change
 * to the plans.
 */
#include "show.h"

#include <algorithm>
#include <cstdio>

#include "arguments.h"
#include "patch_plan.h"

namespace trovix::cli {
namespace {

struct AreaLayout {
    TargetArea Which;
    const char* Label;
    std::uint32_t Position;
    std::uint32_t Length;
};

// The order here is the order of the ranges that are read and of the lines that are shown.
constexpr AreaLayout Layouts[] = {
    {TargetArea::Pack, "pack", PackIdPosition, PackIdLength},
    {TargetArea::Arrow, "ARROW", ArrowBlockPosition, ColourBlockLength},
    {TargetArea::Meter, "METER", MeterBlockPosition, ColourBlockLength},
};

// The bytes a plan leaves in one area, starting from zeros. Every choice's writes cover its
// whole area, so what the area held before does not matter.
std::vector<std::uint8_t> PlanBytesInArea(const PatchPlan& plan, std::uint32_t position,
                                          std::uint32_t length) {
    // Works on single bytes, lowest first, and drops those outside the area. With position 10 and
    // length 2, a write of 0x44332211 at 9 puts 0x22 and 0x33 into the area, while its first and
    // last bytes fall outside.
    std::vector<std::uint8_t> bytes(length, 0);
    for (const PatchWrite& write : plan) {
        for (std::uint32_t k = 0; k < WriteWidth; ++k) {
            const std::uint32_t at = write.Position + k;
            if (at >= position && at < position + length)
                bytes[at - position] = static_cast<std::uint8_t>(write.Value >> (8 * k));
        }
    }
    return bytes;
}

}  // namespace

// Bytes start empty and Name unset. Formatted in that state, an area would read as one that the
// file ends before.
std::vector<AreaView> TargetAreas() {
    std::vector<AreaView> areas;
    for (const AreaLayout& layout : Layouts)
        areas.push_back({layout.Which, layout.Label, layout.Position, layout.Length, {}, std::nullopt});
    return areas;
}

void Recognise(AreaView& area) {
    // Cleared first, so an area used again with new bytes cannot keep an old name.
    area.Name.reset();
    // A partly read area stays unnamed, since a beginning that agrees proves nothing about the
    // rest.
    if (area.Bytes.size() != area.Length) return;
    // The selection must set only the area's own choice. The area's position and length then pick
    // its bytes out of the plan.
    const auto matches = [&area](const PatchSelection& selection) {
        return PlanBytesInArea(BuildPatchPlan(selection), area.Position, area.Length) == area.Bytes;
    };
    switch (area.Which) {
    case TargetArea::Pack:
        // The loop does not stop at a match, so if two entries left the same bytes the later one
        // would give the name.
        for (const PackEntry& entry : PackTable)
            if (matches({entry.Pack, std::nullopt, std::nullopt})) area.Name = PackName(entry.Pack);
        break;
    case TargetArea::Arrow:
        for (const ColourEntry& entry : ColourTable)
            if (matches({std::nullopt, entry.Colour, std::nullopt})) area.Name = ColourName(entry.Colour);
        break;
    case TargetArea::Meter:
        for (const ColourEntry& entry : ColourTable)
            if (matches({std::nullopt, std::nullopt, entry.Colour})) area.Name = ColourName(entry.Colour);
        break;
    }
}

// Two upper-case digits per byte with single spaces between: 10 and 255 give "0A FF". No bytes
// give an empty string.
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
        const std::string label = std::string(area.Label) + ":";
        const std::string offset = std::to_string(area.Position - 1);
        std::string state;
        // Three states, told apart by size: nothing read, part of the area read, or all of it.
        // Only a full area shows a name, or "unknown" when no choice matched.
        if (area.Bytes.empty()) {
            state = "too short (the file has " + std::to_string(fileLength) +
                    (fileLength == 1 ? " byte" : " bytes") + " and ends before offset " + offset + ")";
        } else if (area.Bytes.size() < area.Length) {
            state = "too short (offset " + offset + ": only " + std::to_string(area.Bytes.size()) +
                    " of " + std::to_string(area.Length) + " bytes: " + HexBytes(area.Bytes) + ")";
        } else {
            std::string name = area.Name ? *area.Name : "unknown";
            // Pads short names to 8 columns so that the offsets line up; the max keeps a longer
            // name from being cut.
            name.resize(std::max<std::size_t>(name.size(), 8), ' ');
            state = name + " (offset " + offset + ": " + HexBytes(area.Bytes) + ")";
        }
        // The subtraction is unsigned, so a label with its colon must not exceed 8 characters.
        // "pack:" gets 3 spaces and "ARROW:" gets 2.
        text += label + std::string(8 - label.size(), ' ') + state + "\n";
    }
    return text;
}

}  // namespace trovix::cli
