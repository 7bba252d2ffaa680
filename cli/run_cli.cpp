#include "run_cli.h"

#include <variant>

#include "arguments.h"
#include "checked_save.h"
#include "display_text.h"
#include "failure_message.h"
#include "file_recogniser.h"
#include "findings_text.h"
#include "held_signals.h"
#include "number_text.h"
#include "patch_writer.h"
#include "system_text.h"
#include "virtual_store_copy.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(TextOutput& out) {
    out << "Usage:\n"
           "  trovix-cli apply FILE [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "                   [--force]\n"
           "  trovix-cli show FILE\n"
           "  trovix-cli --help | --version\n"
           "\n"
           "Sets the misc items pack and the ARROW and METER colours in THAW's qb_e.pab.wpc,\n"
           "in place. Nothing else in the file is read or changed.\n"
           "\n"
           "apply    writes the chosen values into FILE, which must exist. An option left out\n"
           "         leaves its area untouched; at least one is needed. First it checks that\n"
           "         each of the three areas holds a value the game or Trovix puts there, and\n"
           "         refuses a file that fails the check.\n";
    out << "  --pack NAME     " << PackNames("|") << "\n";
    out << "  --arrow COLOUR  " << ColourNames("|") << "\n";
    out << "  --meter COLOUR  " << ColourNames("|") << "\n";
    out << "  --dry-run       print the writes (positions from 1, offsets from 0, bytes) and\n"
           "                  what the check found, and touch nothing\n"
           "  --force         write even into a file that fails the check\n"
           "show     reads only the three areas of FILE and names the pack and colours they hold\n"
           "\n"
           "On Windows, when FILE lies under Program Files, ProgramData or the Windows folder and\n"
           "this user's VirtualStore holds a copy of it (the copy the game reads when it runs\n"
           "without administrator rights), show lists the copy too, and apply checks and\n"
           "patches FILE and then the copy.\n"
           "\n"
           "Exit status: 0 success, 1 failure, 2 usage error. When apply has patched the file\n"
           "but its report cannot be written (a full disk, a closed pipe), the exit status is 1\n"
           "and stderr says that the file was patched and what it now holds.\n";
}

int UsageFailure(TextOutput& err, const std::string& message) {
    err << Program << ": " << message << "\nTry 'trovix-cli --help'.\n";
    return ExitUsage;
}

int Failure(TextOutput& err, const std::string& message) {
    err << Program << ": " << message << "\n";
    return ExitFailure;
}

const char* AreaOfWrite(const PatchWrite& write) {
    for (const AreaPlace& area : FileAreas)
        if (write.Offset >= area.Offset && write.Offset < area.Offset + area.Length) return area.Name;
    return "";
}

std::string LittleEndianBytes(std::uint32_t value) {
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(value >> (8 * k)));
    return HexBytes(bytes);
}

std::string Describe(const PatchSelection& selection) {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (selection.Pack) add(std::string("pack ") + Choice(*selection.Pack).CliName);
    if (selection.ArrowColour) add(std::string("ARROW ") + Choice(*selection.ArrowColour).CliName);
    if (selection.MeterColour) add(std::string("METER ") + Choice(*selection.MeterColour).CliName);
    return text;
}

void PrintPlan(TextOutput& out, const std::string& file, const PatchPlan& plan) {
    out << "Dry run for '" << Shown(file) << "': " << plan.size() << (plan.size() == 1 ? " write" : " writes")
        << ", nothing is written.\n"
        << "  #  area   position  offset   bytes\n";
    // Columns as printf's "%3zu  %-5s  %8u  %7u  %s" would set them, without linking printf.
    const auto right = [](const std::string& text, std::size_t width) {
        return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
    };
    const auto left = [](const std::string& text, std::size_t width) {
        return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
    };
    for (std::size_t i = 0; i < plan.size(); ++i) {
        // Positions count from 1, as a hex editor's status line does; offsets from 0.
        out << right(DecimalText(i + 1), 3) << "  " << left(AreaOfWrite(plan[i]), 5) << "  "
            << right(DecimalText(plan[i].Offset + 1), 8) << "  " << right(DecimalText(plan[i].Offset), 7) << "  "
            << LittleEndianBytes(plan[i].Value) << "\n";
    }
}

constexpr const char* NotTheGameFile = " does not look like THAW's qb_e.pab.wpc";

// What the check found, for --dry-run: the areas as `show` lists them, and what apply would do.
void PrintCheck(TextOutput& out, const Command& command, const std::variant<FileFindings, FileError>& found) {
    const std::string quoted = Quoted(command.File);
    if (const auto* failure = std::get_if<FileError>(&found)) {
        out << "Check of " << quoted << ": cannot read it: " << DescribeReadFailure(*failure)
            << ". apply would refuse it.\n";
        return;
    }
    const auto& findings = std::get<FileFindings>(found);
    out << "Check of " << quoted << ": " << findings.FileLength << (findings.FileLength == 1 ? " byte\n" : " bytes\n")
        << FormatAreas(findings);
    if (findings.Recognised())
        out << "Every area holds a known value: apply would write the file.\n";
    else if (command.Force)
        out << quoted << NotTheGameFile << "; with --force apply would write it anyway.\n";
    else
        out << quoted << NotTheGameFile << ": apply would refuse it (--force writes anyway).\n";
}

// The check before a write, made on the open the write then goes through: false refuses a file
// that is not recognised (the refusal is said on `err`), unless --force says to write anyway.
bool WriteAfterCheck(const Command& command, const FileFindings& findings, TextOutput& err) {
    if (findings.Recognised()) return true;
    const std::string findingsText = Quoted(command.File) + NotTheGameFile + ":\n" + FormatUnrecognised(findings);
    if (!command.Force) {
        Failure(err, findingsText +
                         "Nothing was written: writing into a file that is not the game's "
                         "could damage it. If it really is the game's file, --force writes anyway.");
        return false;
    }
    err << Program << ": warning: " << findingsText << "Writing anyway, as --force asks.\n";
    return true;
}

// The check and the write of one file: the same for the file named and for its VirtualStore copy.
int PatchOneFile(const Command& command, const PatchPlan& plan, TextOutput& out, TextOutput& err) {
    const NativePath path = PathFromArgument(command.File);
    // One open, of an existing file only: from a command line a missing file is a typo more often
    // than not, and a new file of zeros is no game file.
    const CheckedSaveResult saved = CheckAndApplyPatchPlan(
        path, plan, [&](const FileFindings& findings) { return WriteAfterCheck(command, findings, err); });
    if (saved.Declined) return ExitFailure;
    const PatchResult& result = saved.Result;
    if (!result) {
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        return Failure(err, DescribeFailure(command.File, *result.Failure(), plan, before));
    }
    const std::string report = "Patched '" + Shown(command.File) + "': " + Describe(command.Selection) + " (" +
                               std::to_string(plan.size()) + (plan.size() == 1 ? " write" : " writes") + ").";
    out << report << "\n";
    // The file is changed whatever becomes of the report: say so where it can still be read.
    if (!out.Flush())
        err << Program << ": " << Quoted(command.File) << " was patched and now holds " << Describe(command.Selection)
            << " (" << plan.size() << (plan.size() == 1 ? " write" : " writes")
            << " made), but the report of it could not be written to the output.\n";
    return ExitSuccess;
}

constexpr const char* CopyReadByTheGame =
    "the game reads it instead of the file when it runs without administrator rights";

int Apply(const Command& command, TextOutput& out, TextOutput& err) {
    const PatchPlan plan = BuildPatchPlan(command.Selection);
    const auto copy = VirtualStoreCopyOf(command.File);
    Command ofCopy = command;
    if (copy) ofCopy.File = *copy;
    if (command.DryRun) {
        PrintPlan(out, command.File, plan);
        PrintCheck(out, command, RecogniseFile(PathFromArgument(command.File)));
        if (copy) {
            out << "VirtualStore copy " << Quoted(*copy) << " (" << CopyReadByTheGame
                << "): apply would patch it too.\n";
            PrintCheck(out, ofCopy, RecogniseFile(PathFromArgument(*copy)));
        }
        return ExitSuccess;
    }
    // Interrupting signals wait until the saves are made and reported, or undone: never between a
    // write that grew a file and its cut-back.
    const HeldSignals held;
    if (const int failed = PatchOneFile(command, plan, out, err)) {
        if (copy) err << Program << ": the VirtualStore copy " << Quoted(*copy) << " was not patched either.\n";
        return failed;
    }
    if (!copy) return ExitSuccess;
    out << "VirtualStore copy " << Quoted(*copy) << ": " << CopyReadByTheGame << ".\n";
    if (const int failed = PatchOneFile(ofCopy, plan, out, err)) {
        err << Program << ": " << Quoted(command.File) << " was patched, but its VirtualStore copy " << Quoted(*copy)
            << " was not: the game, run without administrator rights, still reads the old values.\n";
        return failed;
    }
    return ExitSuccess;
}

int ShowOneFile(const std::string& file, TextOutput& out, TextOutput& err) {
    const auto found = RecogniseFile(PathFromArgument(file));
    if (const auto* failure = std::get_if<FileError>(&found))
        return Failure(err, "cannot read '" + Shown(file) + "': " + DescribeReadFailure(*failure) + ".");
    const auto& findings = std::get<FileFindings>(found);
    out << "'" << Shown(file) << "': " << findings.FileLength << (findings.FileLength == 1 ? " byte\n" : " bytes\n")
        << FormatAreas(findings);
    return ExitSuccess;
}

int Show(const Command& command, TextOutput& out, TextOutput& err) {
    if (const int failed = ShowOneFile(command.File, out, err)) return failed;
    const auto copy = VirtualStoreCopyOf(command.File);
    if (!copy) return ExitSuccess;
    out << "VirtualStore copy " << Quoted(*copy) << " (" << CopyReadByTheGame << "):\n";
    return ShowOneFile(*copy, out, err);
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, TextOutput& out, TextOutput& err) {
    const ParseResult parsed = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) return UsageFailure(err, usage->Message);
    const Command& command = std::get<Command>(parsed);
    switch (command.Kind) {
    case CommandKind::Help: PrintHelp(out); return ExitSuccess;
    case CommandKind::Version: out << Program << " " << TROVIX_VERSION << "\n"; return ExitSuccess;
    case CommandKind::Apply: return Apply(command, out, err);
    case CommandKind::Show: return Show(command, out, err);
    }
    return ExitFailure;
}

}  // namespace trovix::cli
