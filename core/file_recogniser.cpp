#include "file_recogniser.h"

#include <algorithm>

#include "write_bytes.h"

namespace trovix {
namespace {

// The plan of a save that sets only this area to `choice`.
PatchSelection SelectionFor(FileArea area, AreaChoice choice) {
    PatchSelection selection;
    switch (area) {
    case FileArea::Pack: selection.Pack = std::get<ItemPack>(choice); break;
    case FileArea::Arrow: selection.ArrowColour = std::get<GaugeColour>(choice); break;
    case FileArea::Meter: selection.MeterColour = std::get<GaugeColour>(choice); break;
    }
    return selection;
}

// Every choice the area can hold, in table order.
std::vector<AreaChoice> ChoicesFor(FileArea area) {
    std::vector<AreaChoice> choices;
    if (area == FileArea::Pack)
        for (const PackChoice& choice : PackChoices) choices.emplace_back(choice.Pack);
    else
        for (const ColourChoice& choice : ColourChoices) choices.emplace_back(choice.Colour);
    return choices;
}

}  // namespace

bool FileFindings::Recognised() const {
    return std::all_of(Areas.begin(), Areas.end(),
                       [](const AreaFinding& a) { return a.Content == AreaContent::Known; });
}

// Taken from the plan itself, so the recogniser knows exactly the bytes a save writes. Every
// choice's writes cover its whole area, so what the area held before does not matter.
std::vector<std::uint8_t> ChoiceBytes(FileArea area, AreaChoice choice) {
    const AreaPlace& place = PlaceOf(area);
    std::vector<std::uint8_t> bytes(place.Length, 0);
    for (const PatchWrite& write : BuildPatchPlan(SelectionFor(area, choice)))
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
        for (const AreaChoice& choice : ChoicesFor(place.Area)) {
            if (ChoiceBytes(place.Area, choice) == finding.Bytes) {
                finding.Content = AreaContent::Known;
                finding.Choice = choice;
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
