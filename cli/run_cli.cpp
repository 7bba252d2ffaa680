#include "run_cli.h"

#include <cstdio>
#include <variant>

#include "arguments.h"
#include "change_report.h"
#include "checked_save.h"
#include "closed_folder.h"
#include "display_text.h"
#include "failure_message.h"
#include "file_recogniser.h"
#include "findings_text.h"
#include "held_signals.h"
#include "json_report.h"
#include "patch_writer.h"
#include "system_text.h"
#include "target_check.h"
#include "virtual_store_copy.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(TextOutput& out) {
    out << "Usage:\n"
           "  trovix-cli apply FILE [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "                   [--writes] [--force] [--json | --quiet]\n"
           "  trovix-cli show FILE [--json | --quiet]\n"
           "  trovix-cli --help | -h"
#ifdef _WIN32
           " | /? | -?"
#endif
           "\n"
           "  trovix-cli --version | -V\n"
           "\n"
           "Sets the misc items pack and the ARROW and METER colours in THAW's qb_e.pab.wpc,\n"
           "in place. Nothing else in the file is read or changed.\n"
           "\n"
           "apply    writes the chosen values into FILE, which must exist. An option left out\n"
           "         leaves its area untouched; at least one is needed. First it checks that\n"
           "         each of the three areas holds a value the game or Trovix puts there, and\n"
           "         refuses a file that fails the check. A file too short for the areas grows\n"
           "         to them, with zeros, and the output says so.\n";
    out << "  --pack NAME     " << PackNames("|") << "\n";
    out << "  --arrow COLOUR  " << ColourNames("|") << "\n";
    out << "  --meter COLOUR  " << ColourNames("|") << " (names in any case)\n";
    out << "  --dry-run       show each area's bytes now and after, with what they mean, and\n"
           "                  what apply would do; touch nothing. Exits as apply would\n"
           "  --writes        with --dry-run: list the writes too (offsets from 0)\n"
           "  --force         write even into a file that fails the check\n"
           "show     reads only the three areas of FILE and names the pack and colours they hold\n"
           "\n"
           "  --json          print the report as one JSON document (format version 1, see\n"
           "                  the manual page trovix-cli(1)); errors still go to stderr\n"
           "  --quiet         print nothing on success\n"
           "  -h, --help      print this help"
#ifdef _WIN32
           " (also /? and -?)"
#endif
           "\n"
           "  -V, --version   print the version\n"
           "\n"
           "On Windows, when FILE lies under Program Files, ProgramData or the Windows folder and\n"
           "this user's VirtualStore holds a copy of it (the copy the game reads when it runs\n"
           "without administrator rights), show lists the copy too, and apply checks and\n"
           "patches FILE and then the copy.\n"
           "\n"
           "Exit status:\n"
           "  0  success: show read FILE; apply patched it (and its copy); --dry-run: apply\n"
           "     would patch it\n"
           "  1  failure: FILE (or its copy) could not be read, opened or written, or apply\n"
           "     refused it (--dry-run: would refuse it, or could not open it), or the output\n"
           "     could not be written. When apply has patched the file but its report cannot\n"
           "     be written (a full disk, a closed pipe), stderr says that the file was patched\n"
           "     and what it now holds\n"
           "  2  usage error\n";
}

int UsageFailure(TextOutput& err, const std::string& message) {
    err << Program << ": " << message << "\nTry 'trovix-cli --help'.\n";
    return ExitUsage;
}

int Failure(TextOutput& err, const std::string& message) {
    err << Program << ": " << message << "\n";
    return ExitFailure;
}

std::string Describe(const PatchSelection& selection) {
    std::string text;
    const auto add = [&text](const std::string& part) { text += (text.empty() ? "" : ", ") + part; };
    if (selection.Pack) add(std::string("pack ") + Choice(*selection.Pack).CliName);
    if (selection.ArrowColour) add(std::string("ARROW ") + Choice(*selection.ArrowColour).CliName);
    if (selection.MeterColour) add(std::string("METER ") + Choice(*selection.MeterColour).CliName);
    return text;
}

constexpr const char* NotTheGameFile = " does not look like THAW's qb_e.pab.wpc";

// The check before a write, made on the open the write then goes through: false refuses a file
// that is not recognised (the refusal is said on `err`), unless --force says to write anyway.
bool WriteAfterCheck(const Command& command, const PatchPlan& plan, const FileFindings& findings, TextOutput& err) {
    if (findings.Recognised()) return true;
    const std::string findingsText = Quoted(command.File) + NotTheGameFile + ":\n" + FormatUnrecognised(findings);
    if (!command.Force) {
        const std::string growth = GrowthSentence(findings.FileLength, plan, Growth::Would);
        Failure(err, findingsText + (growth.empty() ? "" : growth + "\n") +
                         "Nothing was written: writing into a file that is not the game's "
                         "could damage it. If it really is the game's file, --force writes anyway.");
        return false;
    }
    if (command.Quiet) return true;
    const std::string growth = GrowthSentence(findings.FileLength, plan, Growth::Will);
    err << Program << ": warning: " << findingsText << (growth.empty() ? "" : growth + "\n")
        << "Writing anyway, as --force asks.\n";
    return true;
}

// Where the text meant for people goes when --json or --quiet asks for none.
class DiscardedOutput final : public TextOutput {
public:
    void Write(std::string_view) override {}
    bool Flush() override { return true; }
};

std::string WritesMade(const PatchPlan& plan) {
    return std::to_string(plan.size()) + (plan.size() == 1 ? " write" : " writes");
}

// The file is changed whatever becomes of the report: said where it can still be read.
void SayPatchedUnreported(const Command& command, const PatchPlan& plan, const std::string& file, TextOutput& err) {
    err << Program << ": " << Quoted(file) << " was patched and now holds " << Describe(command.Selection) << " ("
        << WritesMade(plan) << " made), but the report of it could not be written to the output.\n";
}

// The check and the write of one file: the same for the file named and for its VirtualStore copy.
int PatchOneFile(const Command& command, const PatchPlan& plan, FileReport& report, TextOutput& out, TextOutput& err) {
    const NativePath path = PathFromArgument(command.File);
    // One open, of an existing file only: from a command line a missing file is a typo more often
    // than not, and a new file of zeros is no game file.
    const CheckedSaveResult saved = CheckAndApplyPatchPlan(
        path, plan, [&](const FileFindings& findings) { return WriteAfterCheck(command, plan, findings, err); });
    report.Findings = saved.Findings;
    if (saved.Declined) {
        report.Outcome = FileOutcome::Refused;
        return ExitFailure;
    }
    const PatchResult& result = saved.Result;
    if (!result) {
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        report.Outcome = FileOutcome::Failed;
        report.Failure = *result.Failure();
        report.FailureText = DescribeFailure(command.File, *result.Failure(), plan, before);
        return Failure(err, report.FailureText);
    }
    report.Outcome = FileOutcome::Patched;
    const std::string growth = GrowthSentence(saved.Findings->FileLength, plan, Growth::Did);
    out << "Patched '" << Shown(command.File) << "': " << Describe(command.Selection) << " (" << WritesMade(plan)
        << ")." << (growth.empty() ? "" : " " + growth) << "\n";
    if (!out.Flush()) SayPatchedUnreported(command, plan, command.File, err);
    return ExitSuccess;
}

constexpr const char* CopyReadByTheGame =
    "the game reads it instead of the file when it runs without administrator rights";

// What apply would do with one file, found as the save would find it: its areas read through
// one open, and then, through that same open, whether it could be opened for the save now.
void DryRunOneFile(const Command& command, const PatchPlan& plan, FileReport& report) {
    const TargetCheckResult checked = CheckTargetFile(PathFromArgument(report.Path), [&](const FileFindings& findings) {
        return findings.Recognised() || command.Force;
    });
    report.Findings = checked.Findings;
    if (checked.Declined) {
        report.Outcome = FileOutcome::WouldRefuse;
    } else if (checked.Failure && !checked.Findings) {
        report.Outcome = FileOutcome::WouldFail;
        report.Failure = PatchFailure{PatchStep::Read, 0, *checked.Failure};
        report.FailureText = "cannot read it: " + DescribeReadFailure(*checked.Failure) +
                             ClosedFolderNote(report.Path, *checked.Failure);
    } else if (checked.Failure) {
        report.Outcome = FileOutcome::WouldFail;
        report.Failure = PatchFailure{PatchStep::Open, 0, *checked.Failure};
        report.FailureText = DescribeFailure(report.Path, *report.Failure, plan, nullptr);
    } else {
        report.Outcome = FileOutcome::WouldWrite;
    }
}

// The dry run exits as apply would: 0 when it would patch the file (and its copy), else 1.
int DryRun(const Command& command, const PatchPlan& plan, std::vector<FileReport>& files, TextOutput& out,
           TextOutput& err) {
    StringOutput text;
    int status = ExitSuccess;
    for (FileReport& file : files) {
        DryRunOneFile(command, plan, file);
        if (!Succeeded(file.Outcome)) status = ExitFailure;
        if (file.IsCopy)
            text << "VirtualStore copy " << Quoted(file.Path) << " (" << CopyReadByTheGame
                 << "): apply would patch it too.\n";
        text << ChangeReport(command, plan, file);
    }
    // --quiet keeps a dry run silent only when apply would succeed.
    (command.Quiet && status != ExitSuccess ? err : out) << text.Text();
    return status;
}

int PatchFiles(const Command& command, const PatchPlan& plan, std::vector<FileReport>& files, TextOutput& out,
               TextOutput& err) {
    // Interrupting signals wait until the saves are made and reported, or undone: never between a
    // write that grew a file and its cut-back.
    const HeldSignals held;
    if (const int failed = PatchOneFile(command, plan, files[0], out, err)) {
        if (files.size() > 1)
            err << Program << ": the VirtualStore copy " << Quoted(files[1].Path) << " was not patched either.\n";
        return failed;
    }
    if (files.size() == 1) return ExitSuccess;
    Command ofCopy = command;
    ofCopy.File = files[1].Path;
    out << "VirtualStore copy " << Quoted(ofCopy.File) << ": " << CopyReadByTheGame << ".\n";
    if (const int failed = PatchOneFile(ofCopy, plan, files[1], out, err)) {
        err << Program << ": " << Quoted(command.File) << " was patched, but its VirtualStore copy "
            << Quoted(ofCopy.File) << " was not: the game, run without administrator rights, still reads the old "
            << "values.\n";
        return failed;
    }
    return ExitSuccess;
}

// The file named, and its VirtualStore copy when it has one.
std::vector<FileReport> FilesOf(const Command& command) {
    std::vector<FileReport> files{FileReport{.Path = command.File}};
    if (const auto copy = VirtualStoreCopyOf(command.File)) files.push_back(FileReport{.Path = *copy, .IsCopy = true});
    return files;
}

int Apply(const Command& command, TextOutput& out, TextOutput& err) {
    const PatchPlan plan = BuildPatchPlan(command.Selection);
    std::vector<FileReport> files = FilesOf(command);
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    const int status =
        command.DryRun ? DryRun(command, plan, files, text, err) : PatchFiles(command, plan, files, text, err);
    if (!command.Json) return status;
    out << JsonReport(command, plan, files, status);
    if (!command.DryRun && !out.Flush())
        for (const FileReport& file : files)
            if (file.Outcome == FileOutcome::Patched) SayPatchedUnreported(command, plan, file.Path, err);
    return status;
}

int ShowOneFile(FileReport& report, TextOutput& out, TextOutput& err) {
    const auto found = RecogniseFile(PathFromArgument(report.Path));
    if (const auto* failure = std::get_if<FileError>(&found)) {
        report.Outcome = FileOutcome::Unreadable;
        report.Failure = PatchFailure{PatchStep::Read, 0, *failure};
        report.FailureText = "cannot read '" + Shown(report.Path) + "': " + DescribeReadFailure(*failure) +
                             ClosedFolderNote(report.Path, *failure) + ".";
        return Failure(err, report.FailureText);
    }
    const auto& findings = std::get<FileFindings>(found);
    report.Outcome = FileOutcome::Read;
    report.Findings = findings;
    out << "'" << Shown(report.Path) << "': " << findings.FileLength
        << (findings.FileLength == 1 ? " byte\n" : " bytes\n") << FormatAreas(findings);
    return ExitSuccess;
}

int Show(const Command& command, TextOutput& out, TextOutput& err) {
    std::vector<FileReport> files = FilesOf(command);
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    int status = ShowOneFile(files[0], text, err);
    if (status == ExitSuccess && files.size() > 1) {
        text << "VirtualStore copy " << Quoted(files[1].Path) << " (" << CopyReadByTheGame << "):\n";
        status = ShowOneFile(files[1], text, err);
    }
    if (command.Json) out << JsonReport(command, {}, files, status);
    return status;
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
