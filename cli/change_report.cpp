#include "change_report.h"

#include "areas_left.h"
#include "counted.h"
#include "display_text.h"
#include "findings_text.h"
#include "number_text.h"
#include "write_bytes.h"

namespace trovix::cli {
namespace {

bool PlanTouches(const SavePlan& plan, const AreaPlace& area) {
    for (const PlannedWrite& write : plan)
        if (write.Offset >= area.Offset && write.Offset < area.Offset + area.Length) return true;
    return false;
}

// The plan's writes, one numbering from 1, offsets from 0: "      1  pack   2613932  9E F4 8C 62".
std::string WritesTable(const SavePlan& plan) {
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
        text += left(AreaNameOf(plan[i]), 5);
        text += "  ";
        text += right(DecimalText(plan[i].Offset), 7);
        text += "  ";
        text += HexBytes(BytesOfWrite(plan[i]));
        text += "\n";
    }
    return text;
}

}  // namespace

std::string ChangeReport(const Command& command, const SavePlan& plan, const FileReport& file) {
    const std::string quoted = Quoted(file.Path);
    if (!file.Findings) return "Dry run for " + quoted + ": " + file.FailureText + " apply would fail.\n";
    const FileFindings& findings = *file.Findings;
    std::string text =
        "Dry run for " + quoted + ", " + Counted(findings.FileLength, "byte", "bytes") + ": nothing is written.\n";
    const AreaBytes after = AreasAfterPlan(findings, plan);
    for (std::size_t i = 0; i < FileAreas.size(); ++i) {
        const AreaFinding& area = findings.Areas[i];
        text += "  " + AreaLabel(area) + AreaHolding(area, findings.FileLength);
        if (after[i] == area.Bytes)
            text += PlanTouches(plan, area.Place) ? ", unchanged\n" : ", left as it is\n";
        else
            text += " -> " + std::string(SettingName(RecogniseArea(area.Place, after[i]))) + " (" + HexBytes(after[i]) +
                    ")\n";
    }
    switch (file.Outcome) {
    case FileOutcome::WouldWrite:
        text += findings.Recognised() ? "Every area holds a known value: apply would write the file.\n"
                                      : quoted + NotTheGameFile + "; with --force apply would write it anyway.\n";
        break;
    case FileOutcome::Unchanged: text += UnchangedSentence(command, file) + "\n"; break;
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

std::string DescribeSelection(const SaveSelection& selection) {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (selection.Pack) add(std::string("pack ") + CatalogueRow(*selection.Pack).CliName);
    if (selection.ArrowColour) add(std::string("ARROW ") + CatalogueRow(*selection.ArrowColour).CliName);
    if (selection.MeterColour) add(std::string("METER ") + CatalogueRow(*selection.MeterColour).CliName);
    return text;
}

std::string UnchangedSentence(const Command& command, const FileReport& file) {
    return "Unchanged " + Quoted(file.Path) + ": it already holds " + DescribeSelection(command.Selection) + ".";
}

std::string GrowthSentence(std::uint64_t length, const SavePlan& plan, Growth when) {
    const std::uint64_t after = LengthAfter(length, plan);
    if (after == length) return {};
    const std::string had = Counted(length, "byte", "bytes");
    const std::string grown = Counted(after, "byte", "bytes") + ", with zeros up to the areas.";
    switch (when) {
    case Growth::Would: return "The file has " + had + ": writing would lengthen it to " + grown;
    case Growth::Will: return "The file has " + had + ": writing lengthens it to " + grown;
    case Growth::Did: return "It had " + had + " and now has " + Counted(after, "byte", "bytes") + ".";
    }
    return {};
}

}  // namespace trovix::cli
