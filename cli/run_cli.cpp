#include "run_cli.h"

#include <variant>

#include <optional>

#include "arguments.h"
#include "change_report.h"
#include "counted.h"
#include "display_text.h"
#include "failure_message.h"
#include "file_error_text.h"
#include "file_recogniser.h"
#include "file_steps.h"
#include "findings_text.h"
#include "held_signals.h"
#include "json_report.h"
#include "patch_failure.h"
#include "path_text.h"
#include "save_files.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(TextOutput& out) {
    out << "Usage:\n"
           "  trovix-cli apply FILE [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "                   [--writes] [--force] [--copy-only] [--json | --quiet]\n"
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
           "  --copy-only     patch only FILE's VirtualStore copies (below) and leave FILE as it\n"
           "                  is: for a user who may not write FILE itself\n"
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
           "without administrator rights; run as administrator, every user's), show lists the\n"
           "copy too, and apply checks and patches FILE and then the copy. When FILE may not be\n"
           "written, apply still patches the copy and says so, with exit status 1.\n"
           "\n"
           "Exit status:\n"
           "  0  success: show read FILE; apply patched every file it means (FILE and each\n"
           "     copy, or with --copy-only each copy); --dry-run: apply would patch them\n"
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

// The check before a write, made on the open the write then goes through: false refuses a file
// that is not recognised (the refusal is said on `err`), unless --force says to write anyway.
bool WriteAfterCheck(const Command& command, const std::string& file, const PatchPlan& plan,
                     const FileFindings& findings, TextOutput& err) {
    if (findings.Recognised()) return true;
    const std::string findingsText = Quoted(file) + NotTheGameFile + ":\n" + FormatUnrecognised(findings);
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

// Why core left a path in a VirtualStore alone.
std::string SkipText(CopySkip skip) {
    switch (skip) {
    case CopySkip::LeadsOutsideTheStore: return "it leads outside the VirtualStore";
    case CopySkip::HardLinked: return "it has more than one hard link";
    case CopySkip::SameFile: return "it is the same file as one already named";
    case CopySkip::CannotBeOpened: return "it cannot be opened";
    }
    return "it is no copy";
}

std::string WritesMade(const PatchPlan& plan) { return Counted(plan.size(), "write", "writes"); }

// The check and the write of one file: the same for the file named and for a VirtualStore copy.
// `report.Path` is the name the messages give it.
StepResult PatchOneFile(const Command& command, const PatchPlan& plan, FileReport& report, TextOutput& out,
                        TextOutput& err) {
    const std::string& file = report.Path;
    // One open, of an existing file only: from a command line a missing file is a typo more often
    // than not, and a new file of zeros is no game file.
    const StepResult saved = SaveByRule(report.Target(), {.Force = command.Force}, plan);
    // What the check found, when it was made through the save's own open.
    const bool opened = !(saved.Failure && saved.Failure->Step == PatchStep::Open);
    const bool checked = opened && saved.Findings;
    report.Findings = checked ? saved.Findings : std::nullopt;
    report.Opened = opened ? saved.FinalPath : NativePath();
    // The check's refusal, or the warning of --force, said once the file is closed.
    if (checked) (void)WriteAfterCheck(command, file, plan, *saved.Findings, err);
    if (saved.Outcome == StepOutcome::Refused) {
        report.Outcome = FileOutcome::Refused;
        return saved;
    }
    if (saved.Outcome == StepOutcome::Skipped) {
        report.Outcome = FileOutcome::Refused;
        Failure(err, Quoted(file) + " was not patched: " + SkipText(*saved.Skip));
        return saved;
    }
    if (saved.Outcome == StepOutcome::Failed) {
        const FileFindings* before = report.Findings ? &*report.Findings : nullptr;
        report.Outcome = FileOutcome::Failed;
        report.Failure = *saved.Failure;
        report.FailureText = DescribeFailure(file, *saved.Failure, plan, before);
        Failure(err, report.FailureText);
        return saved;
    }
    report.Outcome = FileOutcome::Patched;
    const std::string growth = GrowthSentence(saved.Findings->FileLength, plan, Growth::Did);
    out << "Patched '" << Shown(file) << "': " << Describe(command.Selection) << " (" << WritesMade(plan) << ")."
        << (growth.empty() ? "" : " " + growth) << "\n";
    return saved;
}

constexpr const char* CopyReadByTheGame =
    "the game reads it instead of the file when it runs without administrator rights";

int NoCopyToPatch(const Command& command, TextOutput& err) {
    return Failure(err, Quoted(command.File) +
                            " has no VirtualStore copy, and --copy-only patches only the copies. Nothing was "
                            "written; without --copy-only apply patches the file itself.");
}

// The copies core names for the file, each as a report still to be filled in; the paths it
// skipped are said on `err`.
void AddCopies(const SaveFiles& saveFiles, std::vector<FileReport>& files, TextOutput& err) {
    for (const FileTarget& copy : saveFiles.Copies)
        files.push_back({.Path = TextOfPath(copy.Path), .Native = copy.Path, .IsCopy = true, .CopyIn = copy.CopyIn});
    for (const SkippedCopy& skipped : saveFiles.Skipped)
        err << Program << ": " << Quoted(TextOfPath(skipped.Path))
            << " is no VirtualStore copy to patch: " << SkipText(skipped.Reason) << ".\n";
}

// What apply would do with one file, found as the save would find it: its areas read through
// one open, and then, through that same open, whether it could be opened for the save now.
// Gives the opened file's final path.
StepResult DryRunOneFile(const Command& command, const PatchPlan& plan, FileReport& report) {
    const StepResult checked = SaveByRule(report.Target(), {.Force = command.Force, .WriteNothing = true}, plan);
    report.Findings = checked.Findings;
    report.Opened = checked.FinalPath;
    if (checked.Outcome == StepOutcome::Refused || checked.Outcome == StepOutcome::Skipped) {
        report.Outcome = FileOutcome::WouldRefuse;
    } else if (checked.Outcome == StepOutcome::Failed) {
        report.Outcome = FileOutcome::WouldFail;
        report.Failure = *checked.Failure;
        report.FailureText = checked.Findings
                                 ? DescribeFailure(report.Path, *checked.Failure, plan, nullptr)
                                 : "cannot read it: " + ReadFailureText(report.Path, checked.Failure->Error);
    } else {
        report.Outcome = FileOutcome::WouldWrite;
    }
    return checked;
}

// The dry run exits as apply would: 0 when it would patch every file it means, else 1.
int DryRun(const Command& command, const NativePath& path, const PatchPlan& plan, std::vector<FileReport>& files,
           TextOutput& out, TextOutput& err) {
    std::optional<StepResult> chosen;
    if (!command.CopyOnly) {
        files.push_back({.Path = command.File, .Native = path});
        chosen = DryRunOneFile(command, plan, files.back());
    }
    const SaveFiles saveFiles = FilesASaveMeans(path, chosen ? &*chosen : nullptr);
    if (command.CopyOnly && saveFiles.Copies.empty()) return NoCopyToPatch(command, err);
    AddCopies(saveFiles, files, err);
    StringOutput text;
    int status = ExitSuccess;
    for (std::size_t i = 0; i < files.size(); ++i) {
        FileReport& file = files[i];
        if (file.IsCopy) {
            DryRunOneFile(command, plan, file);
            text << "VirtualStore copy " << Quoted(file.Path) << " (" << CopyReadByTheGame << "): apply would patch it"
                 << (command.CopyOnly ? ", and leave the file as it is.\n" : " too.\n");
        }
        if (!Succeeded(file.Outcome)) status = ExitFailure;
        text << ChangeReport(command, plan, file);
    }
    // --quiet keeps a dry run silent only when apply would succeed.
    (command.Quiet && status != ExitSuccess ? err : out) << text.Text();
    return status;
}

// Patches the file the command names and then each VirtualStore copy of it, which the game may
// read instead (with --copy-only: the copies alone). Exit status 0 only when every one of them
// was written.
int PatchFiles(const Command& command, const NativePath& path, const PatchPlan& plan, std::vector<FileReport>& files,
               TextOutput& out, TextOutput& err) {
    std::optional<StepResult> chosen;
    if (!command.CopyOnly) {
        files.push_back({.Path = command.File, .Native = path});
        chosen = PatchOneFile(command, plan, files.back(), out, err);
    }
    const SaveFiles saveFiles = FilesASaveMeans(path, chosen ? &*chosen : nullptr);
    if (command.CopyOnly && saveFiles.Copies.empty()) return NoCopyToPatch(command, err);
    const std::size_t firstCopy = files.size();
    AddCopies(saveFiles, files, err);
    const bool chosenWritten = chosen && chosen->Succeeded();
    // A file this user may not write still leaves the copies his game reads; any other failure
    // (a file refused by the check, in use, missing) stops here, and the copies are not attempted.
    if (chosen && !chosenWritten && !chosen->WritingDenied()) {
        for (std::size_t i = firstCopy; i < files.size(); ++i)
            err << Program << ": the VirtualStore copy " << Quoted(files[i].Path) << " was not patched either.\n";
        return ExitFailure;
    }
    bool everyFileWritten = !chosen || chosenWritten;
    for (std::size_t i = firstCopy; i < files.size(); ++i) {
        const std::string& shown = files[i].Path;
        out << "VirtualStore copy " << Quoted(shown) << ": " << CopyReadByTheGame << ".\n";
        const bool written = PatchOneFile(command, plan, files[i], out, err).Succeeded();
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

int Apply(const Command& command, const NativePath& path, TextOutput& out, TextOutput& err) {
    const PatchPlan plan = BuildPatchPlan(command.Selection);
    std::vector<FileReport> files;
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    // Interrupting signals wait until the saves are made and reported, or undone: never between a
    // write that grew a file and its cut-back.
    std::optional<HeldSignals> held;
    if (!command.DryRun) held.emplace();
    const int status = command.DryRun ? DryRun(command, path, plan, files, text, err)
                                      : PatchFiles(command, path, plan, files, text, err);
    if (command.Json) out << JsonReport(command, plan, files, status);
    // A patched file is changed whatever becomes of the report: said where it can still be read.
    // The exit status says the output failed (see main.cpp).
    if (!command.DryRun && !out.Flush())
        for (const FileReport& file : files)
            if (file.Outcome == FileOutcome::Patched)
                err << Program << ": " << Quoted(file.Path) << " was patched and now holds "
                    << Describe(command.Selection) << " (" << WritesMade(plan)
                    << " made), but the report of it could not be written to the output.\n";
    return status;
}

// The look goes to `step` when it is not null.
int ShowOneFile(FileReport& report, TextOutput& out, TextOutput& err, StepResult* step = nullptr) {
    const StepResult looked = LookAtFile(report.Target());
    report.Opened = looked.FinalPath;
    if (step) *step = looked;
    if (looked.Outcome == StepOutcome::Skipped) {
        report.Outcome = FileOutcome::Unreadable;
        report.Failure = PatchFailure{.Step = PatchStep::Open, .Error = {FailureReason::Other}};
        report.FailureText = "cannot read " + Quoted(report.Path) + ": " + SkipText(*looked.Skip);
        return Failure(err, report.FailureText);
    }
    if (!looked.Succeeded()) {
        report.Outcome = FileOutcome::Unreadable;
        report.Failure = *looked.Failure;
        report.FailureText =
            "cannot read " + Quoted(report.Path) + ": " + ReadFailureText(report.Path, looked.Failure->Error);
        return Failure(err, report.FailureText);
    }
    const FileFindings& findings = *looked.Findings;
    report.Outcome = FileOutcome::Read;
    report.Findings = findings;
    out << Quoted(report.Path) << ": " << Counted(findings.FileLength, "byte", "bytes") << "\n"
        << FormatAreas(findings);
    return ExitSuccess;
}

int Show(const Command& command, const NativePath& path, TextOutput& out, TextOutput& err) {
    std::vector<FileReport> files{FileReport{.Path = command.File, .Native = path}};
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    StepResult looked;
    int status = ShowOneFile(files[0], text, err, &looked);
    AddCopies(FilesASaveMeans(path, &looked), files, err);
    // Once a file could not be read the rest are left, and the JSON lists them as not attempted.
    for (std::size_t i = 1; i < files.size() && status == ExitSuccess; ++i) {
        text << "VirtualStore copy " << Quoted(files[i].Path) << " (" << CopyReadByTheGame << "):\n";
        status = ShowOneFile(files[i], text, err);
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
    // The file's path is converted once, here, and kept in the system's form until it is shown.
    case CommandKind::Apply: return Apply(command, PathFromArgument(command.File), out, err);
    case CommandKind::Show: return Show(command, PathFromArgument(command.File), out, err);
    }
    return ExitFailure;
}

}  // namespace trovix::cli
