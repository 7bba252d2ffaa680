/*
 * Turns the program's arguments into an action and an exit status, writing results to one stream
 * and errors to the other. RunCli parses first and then dispatches on the command's kind. Applying
 * builds a patch plan from the selection and either prints it or writes it into the file; showing
 * reads the target areas, has each recognised and prints them. Positions count from 1 in plans and
 * areas but offsets count from 0 in reads and printed offsets, so the code subtracts 1 wherever it
 * crosses over.
 */
#include "run_cli.h"

#include <cstdio>
#include <ostream>
#include <variant>

#include "area_reader.h"
#include "arguments.h"
#include "display_text.h"
#include "failure_message.h"
#include "patch_writer.h"
#include "show.h"
#include "system_text.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(std::ostream& out) {
    out << "Usage:\n"
           "  trovix-cli apply FILE [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "  trovix-cli show FILE\n"
           "  trovix-cli --help | --version\n"
           "\n"
           "Sets the misc items pack and the ARROW and METER colours in THAW's qb_e.pab.wpc,\n"
           "in place. Nothing else in the file is read or changed.\n"
           "\n"
           "apply    writes the chosen values into FILE, which must exist. An option left out\n"
           "         leaves its area untouched; at least one is needed.\n"
           "  --pack NAME     " << PackNames("|") << "\n"
           "  --arrow COLOUR  " << ColourNames("|") << "\n"
           "  --meter COLOUR  " << ColourNames("|") << "\n"
           "  --dry-run       print the writes (positions from 1, offsets from 0, bytes) and\n"
           "                  touch nothing\n"
           "show     reads only the three areas of FILE and names the pack and colours they hold\n"
           "\n"
           "Exit status: 0 success, 1 failure, 2 usage error.\n";
}

// Points to the help and returns the usage status, so that a script can tell a mistyped command
// from an operation that failed.
int UsageFailure(std::ostream& err, const std::string& message) {
    err << Program << ": " << message << "\nTry 'trovix-cli --help'.\n";
    return ExitUsage;
}

int Failure(std::ostream& err, const std::string& message) {
    err << Program << ": " << message << "\n";
    return ExitFailure;
}

// Finds the area by the first byte of the write alone. The end is exclusive: an area at position
// 10 of length 4 owns positions 10 to 13. A write that starts outside the areas gets an empty
// label, which prints as blanks.
const char* AreaOfWrite(const PatchWrite& write) {
    for (const AreaView& area : TargetAreas())
        if (write.Position >= area.Position && write.Position < area.Position + area.Length) return area.Label;
    return "";
}

// Gives the four bytes in the order they stand in the file, lowest first: 0x12345678 becomes "78
// 56 34 12".
std::string LittleEndianBytes(std::uint32_t value) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
    return HexBytes(bytes);
}

// Lists just the choices that are set, in a fixed order whatever the order on the command line.
// The separator is added only once there is text, so one choice gives no stray comma.
std::string Describe(const PatchSelection& selection) {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (selection.Pack) add(std::string("pack ") + PackName(*selection.Pack));
    if (selection.ArrowColour) add(std::string("ARROW ") + ColourName(*selection.ArrowColour));
    if (selection.MeterColour) add(std::string("METER ") + ColourName(*selection.MeterColour));
    return text;
}

void PrintPlan(std::ostream& out, const std::string& file, const PatchPlan& plan) {
    out << "Dry run for '" << Shown(file) << "': " << plan.size() << (plan.size() == 1 ? " write" : " writes")
        << ", nothing is written.\n"
        << "  #  area   position  offset   bytes\n";
    // Rows are numbered from 1 and keep the plan's order. Each shows the place twice, so position
    // 101 has offset 100.
    for (std::size_t i = 0; i < plan.size(); ++i) {
        char line[96];
        // The size limit makes snprintf cut a row that is too long instead of writing past the
        // buffer. The longest usual row, with widths 3, 5, 8 and 7 and 11 characters of bytes,
        // fits well within 96.
        std::snprintf(line, sizeof line, "%3zu  %-5s  %8u  %7u  %s\n", i + 1, AreaOfWrite(plan[i]),
                      plan[i].Position, plan[i].Position - 1, LittleEndianBytes(plan[i].Value).c_str());
        out << line;
    }
}

int Apply(const Command& command, std::ostream& out, std::ostream& err) {
    // Built before the dry-run test, so both ways work from the same plan and the rows printed are
    // the writes a real run would ask for.
    const PatchPlan plan = BuildPatchPlan(command.Selection);
    // Returns before the path is opened, so a dry run succeeds even if FILE does not exist.
    if (command.DryRun) {
        PrintPlan(out, command.File, plan);
        return ExitSuccess;
    }
    // A missing file is refused by the open itself: from a command line it is a typo more often
    // than not, and a new file of zeros is no game file.
    const PatchResult result = ApplyPatchPlan(PathFromArgument(command.File), plan, OpenPolicy::ExistingOnly);
    // The plan goes along with the failure so that the message can be worded in terms of the
    // writes that were intended.
    if (!result) return Failure(err, DescribeFailure(command.File, *result.Failure(), plan));
    out << "Patched '" << Shown(command.File) << "': " << Describe(command.Selection) << " (" << plan.size()
        << (plan.size() == 1 ? " write" : " writes") << ").\n";
    return ExitSuccess;
}

int Show(const Command& command, std::ostream& out, std::ostream& err) {
    std::vector<AreaView> areas = TargetAreas();
    std::vector<ByteRange> ranges;
    // Areas count positions from 1 and ByteRange offsets from 0. The ranges keep the order of the
    // areas, and the loop below relies on it.
    for (const AreaView& area : areas) ranges.push_back({area.Position - 1u, area.Length});
    const auto read = ReadRanges(PathFromArgument(command.File), ranges);
    if (const auto* failure = std::get_if<ReadFailure>(&read))
        return Failure(err, "cannot read '" + Shown(command.File) + "': " + failure->Problem + ".");
    const auto& ranged = std::get<RangesRead>(read);
    // Result i belongs to area i, because ReadRanges adds one entry per range in order. Bytes must
    // be set before Recognise, which compares them.
    for (std::size_t i = 0; i < areas.size(); ++i) {
        areas[i].Bytes = ranged.Bytes[i];
        Recognise(areas[i]);
    }
    // A file too short for some area is no failure here: FormatAreas says so in that area's line
    // and the status is still success.
    out << "'" << Shown(command.File) << "': " << ranged.FileLength << (ranged.FileLength == 1 ? " byte\n" : " bytes\n")
        << FormatAreas(areas, ranged.FileLength);
    return ExitSuccess;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    const ParseResult parsed = ParseArguments(arguments);
    // The usage error must be handled before the std::get below, which throws if the result holds
    // no Command.
    if (const auto* usage = std::get_if<UsageError>(&parsed)) return UsageFailure(err, usage->Message);
    const Command& command = std::get<Command>(parsed);
    switch (command.Kind) {
    case CommandKind::Help: PrintHelp(out); return ExitSuccess;
    case CommandKind::Version: out << Program << " " << TROVIX_VERSION << "\n"; return ExitSuccess;
    case CommandKind::Apply: return Apply(command, out, err);
    case CommandKind::Show: return Show(command, out, err);
    }
    // Reached only if Kind matches none of the cases; each of them returns by itself.
    return ExitFailure;
}

}  // namespace trovix::cli
