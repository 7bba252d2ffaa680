#include "change_report.h"

#include "areas_left.h"
#include "display_text.h"
#include "number_text.h"
#include "write_bytes.h"

namespace trovix::cli {
namespace {

std::string Bytes(std::uint64_t n) { return std::to_string(n) + (n == 1 ? " byte" : " bytes"); }

const char* ChoiceName(const AreaFinding& area) {
    if (!area.Choice) return "unknown";
    if (const auto* pack = std::get_if<ItemPack>(&*area.Choice)) return Choice(*pack).CliName;
    return Choice(std::get<GaugeColour>(*area.Choice)).CliName;
}

// "normal (offset 2613932: 0E 9C 8D 86)", or where the file ends before or inside the area.
std::string Holding(const AreaFinding& area) {
    const std::string offset = std::to_string(area.Place.Offset);
    switch (area.Content) {
    case AreaContent::EndsBefore: return "nothing (the file ends before offset " + offset + ")";
    case AreaContent::EndsInside:
        return "too short (offset " + offset + ": only " + std::to_string(area.Bytes.size()) + " of " +
               std::to_string(area.Place.Length) + " bytes: " + HexBytes(area.Bytes) + ")";
    default: return std::string(ChoiceName(area)) + " (offset " + offset + ": " + HexBytes(area.Bytes) + ")";
    }
}

bool PlanTouches(const PatchPlan& plan, const AreaPlace& area) {
    for (const PatchWrite& write : plan)
        if (write.Offset >= area.Offset && write.Offset < area.Offset + area.Length) return true;
    return false;
}

const char* AreaOf(const PatchWrite& write) {
    for (const AreaPlace& area : FileAreas)
        if (write.Offset >= area.Offset && write.Offset < area.Offset + area.Length) return area.Name;
    return "";
}

constexpr const char* NotTheGameFile = " does not look like THAW's qb_e.pab.wpc";

}  // namespace

std::string ChangeReport(const Command& command, const PatchPlan& plan, const FileReport& file) {
    const std::string quoted = Quoted(file.Path);
    if (!file.Findings) return "Dry run for " + quoted + ": " + file.FailureText + ". apply would fail.\n";
    const FileFindings& findings = *file.Findings;
    std::string text = "Dry run for " + quoted + ", " + Bytes(findings.FileLength) + ": nothing is written.\n";
    const AreaBytes after = AreasAfter(findings, plan);
    for (std::size_t i = 0; i < FileAreas.size(); ++i) {
        const AreaFinding& area = findings.Areas[i];
        const std::string label = std::string(area.Place.Name) + ":";
        text += "  " + label + std::string(8 - label.size(), ' ') + Holding(area);
        if (after[i] == area.Bytes)
            text += PlanTouches(plan, area.Place) ? ", unchanged\n" : ", left as it is\n";
        else
            text += " -> " + std::string(ChoiceName(RecogniseArea(area.Place, after[i]))) + " (" + HexBytes(after[i]) +
                    ")\n";
    }
    switch (file.Outcome) {
    case FileOutcome::WouldWrite:
        text += findings.Recognised() ? "Every area holds a known value: apply would write the file.\n"
                                      : quoted + NotTheGameFile + "; with --force apply would write it anyway.\n";
        break;
    case FileOutcome::WouldRefuse:
        text += quoted + NotTheGameFile + ": apply would refuse it (--force writes anyway).\n";
        break;
    default: text += "apply would fail: " + file.FailureText + "\n"; break;
    }
    const std::string growth = GrowthSentence(findings.FileLength, plan, Growth::Would);
    if (!growth.empty()) text += growth + "\n";
    if (command.Writes) text += WritesTable(plan);
    return text;
}

std::string WritesTable(const PatchPlan& plan) {
    // Columns as "  %5zu  %-5s  %7u  %s" would set them, without linking printf.
    const auto right = [](const std::string& text, std::size_t width) {
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    const auto left = [](const std::string& text, std::size_t width) {
        return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
    };
    std::string text = "Writes, in order:\n  write  area   offset   bytes\n";
    for (std::size_t i = 0; i < plan.size(); ++i) {
        text += "  ";
        text += right(DecimalText(i + 1), 5);
        text += "  ";
        text += left(AreaOf(plan[i]), 5);
        text += "  ";
        text += right(DecimalText(plan[i].Offset), 7);
        text += " ";
        for (const std::uint8_t byte : BytesOfWrite(plan[i])) {
            text += " ";
            text += HexText(byte, 2);
        }
        text += "\n";
    }
    return text;
}

std::string GrowthSentence(std::uint64_t length, const PatchPlan& plan, Growth when) {
    const std::uint64_t after = LengthAfter(length, plan);
    if (after == length) return {};
    const std::string grown = std::to_string(after) + " bytes, with zeros up to the areas.";
    switch (when) {
    case Growth::Would: return "The file has " + Bytes(length) + ": writing would lengthen it to " + grown;
    case Growth::Will: return "The file has " + Bytes(length) + ": writing lengthens it to " + grown;
    case Growth::Did: return "It had " + Bytes(length) + " and now has " + std::to_string(after) + " bytes.";
    }
    return {};
}

}  // namespace trovix::cli
