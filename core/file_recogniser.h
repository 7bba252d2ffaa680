#pragma once
// Recognises the game's qb_e.pab.wpc by the three areas a save writes: says for each area which
// known setting it holds, or which unknown bytes, or that the file ends before or inside it, from
// the bytes a look at the file reads there (file_steps.h: 20 bytes, nothing written).

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "file_identity.h"
#include "save_plan.h"

namespace trovix {

// What an area holds.
enum class AreaContent {
    Known,       // exactly the bytes one setting leaves there: see Setting
    Unknown,     // all of its bytes, but no setting leaves these
    EndsBefore,  // the file ends before the area's first byte
    EndsInside,  // the file ends inside the area: Bytes holds the part that is there
};

// A setting an area can hold, as a catalogue row gives it: a pack for the pack area, a colour for
// ARROW and METER.
using AreaSetting = std::variant<ItemPack, GaugeColour>;

struct AreaFinding {
    AreaPlace Place;
    AreaContent Content;
    std::vector<std::uint8_t> Bytes;       // what the file holds there; empty for EndsBefore
    std::optional<AreaSetting> Setting{};  // set exactly when Content is Known

    bool operator==(const AreaFinding&) const = default;
};

struct FileFindings {
    std::uint64_t FileLength;
    std::array<AreaFinding, 3> Areas{};  // in FileAreas order
    FileIdentity Identity{};

    // Every area holds a known setting.
    bool Recognised() const;
};

// The bytes each area holds, in FileAreas order; compared to tell whether a file was changed.
using AreaBytes = std::array<std::vector<std::uint8_t>, 3>;
AreaBytes AreaBytesOf(const FileFindings& findings);

// The bytes a save of `setting` leaves in the area.
std::vector<std::uint8_t> SettingBytes(FileArea area, AreaSetting setting);

// What one area's bytes say, from the bytes the file holds there (fewer than the area's length
// where the file ends inside it; none where it ends before).
AreaFinding RecogniseArea(const AreaPlace& place, std::span<const std::uint8_t> bytes);

// The findings from the bytes read at each of FileAreas (fewer where the file ends first).
FileFindings RecogniseAreas(std::uint64_t fileLength, std::span<const std::vector<std::uint8_t>> bytes,
                            const FileIdentity& identity);

}  // namespace trovix
