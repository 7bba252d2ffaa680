#include "run_cli.h"

#include <cstdio>
#include <variant>

#include "arguments.h"
#include "display_text.h"
#include "failure_message.h"
#include "file_recogniser.h"
#include "file_visit.h"
#include "findings_text.h"
#include "held_signals.h"
#include "patch_writer.h"
#include "save_files.h"
#include "system_text.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(TextOutput& out) {
    out << "Usage:\n"
           "  trovix-cli apply FILE [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "                   [--force] [--copy-only]\n"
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
           "  --copy-only     patch only FILE's VirtualStore copies (below) and leave FILE as it\n"
           "                  is: for a user who may not write FILE itself\n"
           "show     reads only the three areas of FILE and names the pack and colours they hold\n"
           "\n"
           "On Windows, when FILE lies under Program Files, ProgramData or the Windows folder and\n"
           "this user's VirtualStore holds a copy of it (the copy the game reads when it runs\n"
           "without administrator rights; run as administrator, every user's), show lists the\n"
           "copy too, and apply checks and patches FILE and then the copy. When FILE may not be\n"
           "written, apply still patches the copy and says so, with exit status 1.\n"
           "\n"
           "Exit status: 0 success (every file apply means was patched), 1 failure, 2 usage\n"
           "error. When apply has patched the file but its report cannot be written (a full\n"
           "disk, a closed pipe), the exit status is 1 and stderr says that the file was\n"
           "patched and what it now holds.\n";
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
    for (std::size_t i = 0; i < plan.size(); ++i) {
        char line[96];
        // Positions count from 1, as a hex editor's status line does; offsets from 0.
        std::snprintf(line, sizeof line, "%3zu  %-5s  %8u  %7u  %s\n", i + 1, AreaOfWrite(plan[i]), plan[i].Offset + 1,
                      plan[i].Offset, LittleEndianBytes(plan[i].Value).c_str());
        out << line;
    }
}

constexpr const char* NotTheGameFile = " does not look like THAW's qb_e.pab.wpc";

// What the check found, for --dry-run: the areas as `show` lists them, and what apply would do.
void PrintCheck(TextOutput& out, const Command& command, const std::string& file, const VisitResult& looked) {
    const std::string quoted = Quoted(file);
    if (!looked.Findings) {
        out << "Check of " << quoted << ": cannot read it: " << DescribeReadFailure(looked.Failure->Error)
            << ". apply would refuse it.\n";
        return;
    }
    const FileFindings& findings = *looked.Findings;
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
bool WriteAfterCheck(const Command& command, const std::string& file, const FileFindings& findings, TextOutput& err) {
    if (findings.Recognised()) return true;
    const std::string findingsText = Quoted(file) + NotTheGameFile + ":\n" + FormatUnrecognised(findings);
    if (!command.Force) {
        Failure(err, findingsText +
                         "Nothing was written: writing into a file that is not the game's "
                         "could damage it. If it really is the game's file, --force writes anyway.");
        return false;
    }
    err << Program << ": warning: " << findingsText << "Writing anyway, as --force asks.\n";
    return true;
}

// The check and the write of one file: the same for the file named and for a VirtualStore copy.
// `file` is the name the messages give it.
VisitResult PatchOneFile(const Command& command, const std::string& file, const NativePath& path, const PatchPlan& plan,
                         TextOutput& out, TextOutput& err) {
    // One open, of an existing file only: from a command line a missing file is a typo more often
    // than not, and a new file of zeros is no game file.
    const VisitResult saved =
        VisitFile(path, {.Kind = VisitKind::Save, .Plan = plan, .Decide = [&](const FileFindings& findings) {
                             return WriteAfterCheck(command, file, findings, err);
                         }});
    if (saved.Outcome == VisitOutcome::Declined) return saved;
    if (saved.Outcome == VisitOutcome::Failed) {
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        Failure(err, DescribeFailure(file, *saved.Failure, plan, before));
        return saved;
    }
    const std::string report = "Patched '" + Shown(file) + "': " + Describe(command.Selection) + " (" +
                               std::to_string(plan.size()) + (plan.size() == 1 ? " write" : " writes") + ").";
    out << report << "\n";
    // The file is changed whatever becomes of the report: say so where it can still be read.
    if (!out.Flush())
        err << Program << ": " << Quoted(file) << " was patched and now holds " << Describe(command.Selection) << " ("
            << plan.size() << (plan.size() == 1 ? " write" : " writes")
            << " made), but the report of it could not be written to the output.\n";
    return saved;
}

constexpr const char* CopyReadByTheGame =
    "the game reads it instead of the file when it runs without administrator rights";

int NoCopyToPatch(const Command& command, TextOutput& err) {
    return Failure(err, Quoted(command.File) +
                            " has no VirtualStore copy, and --copy-only patches only the copies. Nothing was "
                            "written; without --copy-only apply patches the file itself.");
}

int DryRun(const Command& command, const PatchPlan& plan, TextOutput& out, TextOutput& err) {
    const NativePath path = PathFromArgument(command.File);
    PrintPlan(out, command.File, plan);
    NativePath finalPath;
    if (!command.CopyOnly) {
        const VisitResult looked = VisitFile(path, {});
        PrintCheck(out, command, command.File, looked);
        finalPath = looked.FinalPath;
    }
    const SaveFiles files = FilesASaveMeans(path, finalPath);
    if (command.CopyOnly && files.Copies.empty()) return NoCopyToPatch(command, err);
    for (const NativePath& copy : files.Copies) {
        const std::string shown = TextOfPath(copy);
        out << "VirtualStore copy " << Quoted(shown) << " (" << CopyReadByTheGame << "): apply would patch it"
            << (command.CopyOnly ? ", and leave the file as it is.\n" : " too.\n");
        PrintCheck(out, command, shown, VisitFile(copy, {}));
    }
    return ExitSuccess;
}

// Patches the file the command names and then each VirtualStore copy of it, which the game may
// read instead (with --copy-only: the copies alone). Exit status 0 only when every one of them
// was written.
int Apply(const Command& command, TextOutput& out, TextOutput& err) {
    const PatchPlan plan = BuildPatchPlan(command.Selection);
    if (command.DryRun) return DryRun(command, plan, out, err);
    const NativePath path = PathFromArgument(command.File);
    // Interrupting signals wait until the saves are made and reported, or undone: never between a
    // write that grew a file and its cut-back.
    const HeldSignals held;
    std::optional<VisitResult> chosen;
    if (!command.CopyOnly) chosen = PatchOneFile(command, command.File, path, plan, out, err);
    const SaveFiles files = FilesASaveMeans(path, chosen ? chosen->FinalPath : NativePath());
    if (command.CopyOnly && files.Copies.empty()) return NoCopyToPatch(command, err);
    const bool chosenWritten = chosen && chosen->Succeeded();
    // A file this user may not write still leaves the copies his game reads; any other failure
    // (a file refused by the check, in use, missing) stops here.
    if (chosen && !chosenWritten && !chosen->RefusedForWriting()) {
        for (const NativePath& copy : files.Copies)
            err << Program << ": the VirtualStore copy " << Quoted(TextOfPath(copy)) << " was not patched either.\n";
        return ExitFailure;
    }
    bool everyFileWritten = !chosen || chosenWritten;
    for (const NativePath& copy : files.Copies) {
        const std::string shown = TextOfPath(copy);
        out << "VirtualStore copy " << Quoted(shown) << ": " << CopyReadByTheGame << ".\n";
        const bool written = PatchOneFile(command, shown, copy, plan, out, err).Succeeded();
        everyFileWritten = everyFileWritten && written;
        if (!written && chosenWritten)
            err << Program << ": " << Quoted(command.File) << " was patched, but its VirtualStore copy "
                << Quoted(shown)
                << " was not: the game, run without administrator rights, still reads the old values.\n";
        if (written && chosen && !chosenWritten)
            err << Program << ": " << Quoted(command.File) << " was not patched, but its VirtualStore copy "
                << Quoted(shown)
                << " was: the game, run without administrator rights, reads the new values. To patch the file "
                   "too, run as administrator; --copy-only patches the copy alone.\n";
    }
    return everyFileWritten ? ExitSuccess : ExitFailure;
}

int ShowOneFile(const std::string& file, const NativePath& path, TextOutput& out, TextOutput& err,
                NativePath* finalPath = nullptr) {
    const VisitResult looked = VisitFile(path, {});
    if (!looked.Succeeded())
        return Failure(err, "cannot read '" + Shown(file) + "': " + DescribeReadFailure(looked.Failure->Error) + ".");
    if (finalPath) *finalPath = looked.FinalPath;
    const FileFindings& findings = *looked.Findings;
    out << "'" << Shown(file) << "': " << findings.FileLength << (findings.FileLength == 1 ? " byte\n" : " bytes\n")
        << FormatAreas(findings);
    return ExitSuccess;
}

int Show(const Command& command, TextOutput& out, TextOutput& err) {
    const NativePath path = PathFromArgument(command.File);
    NativePath finalPath;
    if (const int failed = ShowOneFile(command.File, path, out, err, &finalPath)) return failed;
    for (const NativePath& copy : FilesASaveMeans(path, finalPath).Copies) {
        const std::string shown = TextOfPath(copy);
        out << "VirtualStore copy " << Quoted(shown) << " (" << CopyReadByTheGame << "):\n";
        if (const int failed = ShowOneFile(shown, copy, out, err)) return failed;
    }
    return ExitSuccess;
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
