#include "file_recogniser.h"

#include <algorithm>

#include "write_bytes.h"

namespace trovix {
namespace {

// The plan of a save that sets only this area to `setting`.
SaveSelection SelectionFor(FileArea area, AreaSetting setting) {
    SaveSelection selection;
    switch (area) {
    case FileArea::Pack: selection.Pack = std::get<ItemPack>(setting); break;
    case FileArea::Arrow: selection.ArrowColour = std::get<GaugeColour>(setting); break;
    case FileArea::Meter: selection.MeterColour = std::get<GaugeColour>(setting); break;
    }
    return selection;
}

// Every setting the area can hold, in catalogue order.
std::vector<AreaSetting> SettingsFor(FileArea area) {
    std::vector<AreaSetting> settings;
    if (area == FileArea::Pack)
        for (const PackChoice& row : PackChoices) settings.emplace_back(row.Pack);
    else
        for (const ColourChoice& row : ColourChoices) settings.emplace_back(row.Colour);
    return settings;
}

}  // namespace

bool FileFindings::Recognised() const {
    return std::all_of(Areas.begin(), Areas.end(),
                       [](const AreaFinding& a) { return a.Content == AreaContent::Known; });
}

// Taken from the plan itself, so the recogniser knows exactly the bytes a save writes. Every
// setting's writes cover its whole area, so what the area held before does not matter.
std::vector<std::uint8_t> SettingBytes(FileArea area, AreaSetting setting) {
    const AreaPlace& place = PlaceOf(area);
    std::vector<std::uint8_t> bytes(place.Length, 0);
    for (const PlannedWrite& write : BuildSavePlan(SelectionFor(area, setting)))
        OverlayWrite(write, place.Offset, place.Length, [&](std::size_t at, std::uint8_t byte) { bytes[at] = byte; });
    return bytes;
}

AreaFinding RecogniseArea(const AreaPlace& place, std::span<const std::uint8_t> bytes) {
    AreaFinding finding{.Place = place, .Content = AreaContent::Unknown, .Bytes = {bytes.begin(), bytes.end()}};
    if (bytes.empty()) {
        finding.Content = AreaContent::EndsBefore;
    } else if (bytes.size() < place.Length) {
        finding.Content = AreaContent::EndsInside;
    } else {
        finding.Bytes.resize(place.Length);
        for (const AreaSetting& setting : SettingsFor(place.Area)) {
            if (SettingBytes(place.Area, setting) == finding.Bytes) {
                finding.Content = AreaContent::Known;
                finding.Setting = setting;
                break;
            }
        }
    }
    return finding;
}

AreaBytes AreaBytesOf(const FileFindings& findings) {
    AreaBytes bytes;
    for (std::size_t i = 0; i < FileAreas.size(); ++i) bytes[i] = findings.Areas[i].Bytes;
    return bytes;
}

FileFindings RecogniseAreas(std::uint64_t fileLength, std::span<const std::vector<std::uint8_t>> bytes,
                            const FileIdentity& identity) {
    FileFindings findings{.FileLength = fileLength, .Identity = identity};
    for (std::size_t i = 0; i < FileAreas.size(); ++i) findings.Areas[i] = RecogniseArea(FileAreas[i], bytes[i]);
    return findings;
}

}  // namespace trovix
