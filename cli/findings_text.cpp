#include "findings_text.h"

#include <algorithm>

#include "counted.h"
#include "number_text.h"

namespace trovix::cli {

const char* SettingName(const AreaFinding& area) {
    if (!area.Setting) return "unknown";
    if (const auto* pack = std::get_if<ItemPack>(&*area.Setting)) return CatalogueRow(*pack).CliName;
    return CatalogueRow(std::get<GaugeColour>(*area.Setting)).CliName;
}

const char* AreaNameOf(const PlannedWrite& write) {
    for (const AreaPlace& area : FileAreas)
        if (write.Offset >= area.Offset && write.Offset < area.Offset + area.Length) return area.Name;
    return "";
}

std::string AreaHolding(const AreaFinding& area, std::uint64_t fileLength, std::size_t nameWidth) {
    const std::string offset = DecimalText(area.Place.Offset);
    switch (area.Content) {
    case AreaContent::EndsBefore:
        return "too short (the file has " + Counted(fileLength, "byte", "bytes") + " and ends before offset " + offset +
               ")";
    case AreaContent::EndsInside:
        return "too short (offset " + offset + ": only " + DecimalText(area.Bytes.size()) + " of " +
               Counted(area.Place.Length, "byte", "bytes") + ": " + HexBytes(area.Bytes) + ")";
    case AreaContent::Known:
    case AreaContent::Unknown: break;
    }
    std::string name = SettingName(area);
    name.resize(std::max(name.size(), nameWidth), ' ');
    return name + " (offset " + offset + ": " + HexBytes(area.Bytes) + ")";
}

std::string AreaLabel(const AreaFinding& area) {
    const std::string label = std::string(area.Place.Name) + ":";
    return label + std::string(8 - label.size(), ' ');
}

std::string FormatAreas(const FileFindings& findings) {
    std::string text;
    for (const AreaFinding& area : findings.Areas)
        text += AreaLabel(area) + AreaHolding(area, findings.FileLength, 8) + "\n";
    return text;
}

std::string FormatUnrecognised(const FileFindings& findings) {
    std::string text;
    for (const AreaFinding& area : findings.Areas)
        if (area.Content != AreaContent::Known)
            text += std::string("  ") + area.Place.Name + ": " + AreaHolding(area, findings.FileLength) + "\n";
    return text;
}

}  // namespace trovix::cli
