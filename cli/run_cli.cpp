#include "run_cli.h"

#include <optional>
#include <variant>

#include "arguments.h"
#include "change_report.h"
#include "choices_report.h"
#include "counted.h"
#include "display_text.h"
#include "failure_message.h"
#include "file_and_copies.h"
#include "file_error_text.h"
#include "file_recogniser.h"
#include "file_steps.h"
#include "findings_text.h"
#include "held_report.h"
#include "held_signals.h"
#include "json_report.h"
#include "path_text.h"
#include "step_failure.h"

namespace trovix::cli {
namespace {

constexpr const char* Program = "trovix-cli";

void PrintHelp(TextOutput& out) {
    out << "Usage:\n"
           "  trovix-cli apply [--pack NAME] [--arrow COLOUR] [--meter COLOUR] [--dry-run]\n"
           "                   [--writes] [--force] [--copy-only] [--json | -q] FILE...\n"
           "  trovix-cli show [--json | -q] FILE...\n"
           "  trovix-cli choices [--json]\n"
           "  trovix-cli --help | -h"
#ifdef _WIN32
           " | /? | -?"
#endif
           "\n"
           "  trovix-cli --version | -V\n"
           "\n"
           "Sets the misc items pack and the ARROW and METER colours in THAW's qb_e.pab.wpc,\n"
           "in place. Nothing else in the file is read or changed. Options and FILEs may come\n"
           "in any order; after \"--\" every argument is a FILE. Each FILE is done in turn,\n"
           "with its copies, and one that fails never stops the next.\n"
           "\n"
           "apply    writes the chosen values into each FILE, which must exist. An option left\n"
           "         out leaves its area untouched; at least one is needed. First it checks that\n"
           "         each of the three areas holds a value the game or Trovix puts there, and\n"
           "         refuses a file that fails the check. A file too short for the areas grows\n"
           "         to them, with zeros, and the output says so. A file that holds every value\n"
           "         named already is left as it is (\"Unchanged\"), not written.\n";
    out << "  --pack NAME     " << PackNames("|") << "\n";
    out << "  --arrow COLOUR  " << ColourNames("|") << "\n";
    out << "  --meter COLOUR  " << ColourNames("|") << " (names in any case)\n";
    out << "  --dry-run       show each area's bytes now and after, with what they mean, and\n"
           "                  what apply would do; touch nothing. Exits as apply would\n"
           "  --writes        with --dry-run: list the writes too (offsets from 0)\n"
           "  --force         write even into a FILE that fails the check (never into a copy)\n"
           "  --copy-only     patch only FILE's VirtualStore copies (below) and leave FILE as it\n"
           "                  is: for a user who may not write FILE itself\n"
           "show     reads only the three areas of each FILE and names the pack and colours\n"
           "         they hold\n"
           "choices  lists every NAME and COLOUR with its caption in the window and the bytes\n"
           "         it writes, as the file holds them\n"
           "\n"
           "  --json          print the report as one JSON document in plain ASCII (format\n"
           "                  version 2, see the manual page trovix-cli(1)), also for a usage\n"
           "                  error; errors still go to stderr\n"
           "  -q, --quiet     print nothing on success\n"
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
           "Exit status (with several FILEs: the first of 1, 4 and 3 that any file has, else 0;\n"
           "--dry-run exits as apply would):\n"
           "  0  success: show read each file; apply patched every file it means (each FILE and\n"
           "     each copy, or with --copy-only each copy), or found it unchanged already\n"
           "  1  failure: a file could not be read, opened or written, or the output could not\n"
           "     be written. When apply has patched a file but its report cannot be written (a\n"
           "     full disk, a closed pipe), stderr says that the file was patched and what it\n"
           "     now holds\n"
           "  2  usage error\n"
           "  3  the check refused a file: it does not look like the game's, or it is too short\n"
           "     for the areas (--force writes anyway)\n"
           "  4  a file is in use by another program: try again once it is closed\n";
}

// The usage error on stderr and, when the command line asked for --json, as one JSON document
// on stdout too: a script reading the JSON meets the error there.
int UsageFailure(const UsageError& usage, TextOutput& out, TextOutput& err) {
    err << Program << ": " << usage.Message << "\nTry 'trovix-cli --help'.\n";
    if (usage.Json) out << JsonUsageReport(usage, ExitUsage);
    return ExitUsage;
}

void Failure(TextOutput& err, const std::string& message) { err << Program << ": " << message << "\n"; }

// What the check found of a file it does not recognise, said once the file is closed: the
// refusal, or the warning that --force wrote (or tried to write) it anyway.
void SayUnrecognised(const Command& command, const SavePlan& plan, const FileReport& report, TextOutput& err) {
    const FileFindings& findings = *report.Findings;
    const std::string findingsText = Quoted(report.Path) + NotTheGameFile + ":\n" + FormatUnrecognised(findings);
    if (report.Outcome == FileOutcome::Refused) {
        const std::string growth = GrowthSentence(findings.FileLength, plan, Growth::Would);
        Failure(err, findingsText + (growth.empty() ? "" : growth + "\n") +
                         "Nothing was written: writing into a file that is not the game's "
                         "could damage it. If it really is the game's file, --force writes anyway.");
        return;
    }
    if (command.Quiet) return;
    const char* done = report.Outcome == FileOutcome::Patched     ? "Written anyway, as --force asks.\n"
                       : report.Outcome == FileOutcome::Unchanged ? "It holds the values asked for already.\n"
                                                                  : "Tried anyway, as --force asks.\n";
    const bool written = report.Outcome == FileOutcome::Patched;
    const std::string growth = written ? "" : GrowthSentence(findings.FileLength, plan, Growth::Would);
    err << Program << ": warning: " << findingsText << (growth.empty() ? "" : growth + "\n") << done;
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
    case CopySkip::HardLinked: return "it has more than one hard link, so it may be any other file too";
    case CopySkip::SameFile: return "it is the same file as one named before it";
    case CopySkip::CannotBeOpened: return "it cannot be opened";
    }
    return "it is no copy";
}

// A path in a VirtualStore that is no copy to write, said on stderr: named, with why.
void SaySkipped(FileReport& report, CopySkip skip, const std::optional<FileError>& error, TextOutput& err) {
    report.Outcome = FileOutcome::Skipped;
    report.Skip = skip;
    if (error) report.Failure = StepFailure{.Step = StepStage::Open, .Error = *error};
    std::string text = Quoted(report.Path) + " is no VirtualStore copy to write: " + SkipText(skip);
    if (error) text += " (" + FileErrorFact(*error) + ")";
    report.FailureText = text + ". It was left alone.";
    Failure(err, report.FailureText);
}

std::string WritesMade(const SavePlan& plan) { return Counted(plan.size(), "write", "writes"); }

// The check and the write of one file: the same for the file named and for a VirtualStore copy,
// except that --force reaches the file named alone. `report.Path` is the name the messages give
// it. Everything is said after the file is closed.
StepResult PatchOneFile(const Command& command, const SavePlan& plan, FileReport& report, TextOutput& out,
                        TextOutput& err) {
    const std::string& file = report.Path;
    // One open, of an existing file only: from a command line a missing file is a typo more often
    // than not, and a new file of zeros is no game file.
    const StepResult saved = SaveByRule(report.Target(), {.Force = command.Force && !report.IsCopy}, plan);
    if (saved.Outcome == StepOutcome::Skipped) {
        SaySkipped(report, *saved.Skip, std::nullopt, err);
        return saved;
    }
    // When the open for writing itself failed, what a look found beside it is left out: the
    // report says what the save met.
    const bool opened = !(saved.Failure && saved.Failure->Step == StepStage::Open);
    report.Findings = opened ? saved.Findings : std::nullopt;
    report.Opened = opened ? saved.FinalPath : NativePath();
    switch (saved.Outcome) {
    case StepOutcome::Refused: report.Outcome = FileOutcome::Refused; break;
    case StepOutcome::Unchanged: report.Outcome = FileOutcome::Unchanged; break;
    case StepOutcome::Failed: report.Outcome = FileOutcome::Failed; break;
    case StepOutcome::Skipped:
    case StepOutcome::Done:
    case StepOutcome::Changed: report.Outcome = FileOutcome::Patched; break;
    }
    if (report.Findings && !report.Findings->Recognised()) SayUnrecognised(command, plan, report, err);
    if (report.Outcome == FileOutcome::Failed) {
        const FileFindings* before = report.Findings ? &*report.Findings : nullptr;
        report.Failure = *saved.Failure;
        report.FailureText = DescribeFailure(file, *saved.Failure, plan, before);
        Failure(err, report.FailureText);
    } else if (report.Outcome == FileOutcome::Unchanged) {
        out << UnchangedSentence(command, report) << "\n";
    } else if (report.Outcome == FileOutcome::Patched) {
        const std::string growth = GrowthSentence(report.Findings->FileLength, plan, Growth::Did);
        out << "Patched '" << Shown(file) << "': " << DescribeSelection(command.Selection) << " (" << WritesMade(plan)
            << ")." << (growth.empty() ? "" : " " + growth) << "\n";
    }
    return saved;
}

constexpr const char* CopyReadByTheGame =
    "the game reads it instead of the file when it runs without administrator rights";

void NoCopyToPatch(const std::string& file, TextOutput& err) {
    Failure(err, Quoted(file) +
                     " has no VirtualStore copy, and --copy-only patches only the copies. Nothing was "
                     "written; without --copy-only apply patches the file itself.");
}

// The reports of FILE operand `given` and then of its copies, appended to `files`: the file's
// own (left out with --copy-only) made at once by `doFile`, which gives the final path its open
// reached, and then one for each copy core names for the file, still to be made, and one for each
// path core skipped, said on `err`. False when --copy-only finds no copy, said on `err`.
template <typename DoFile>
bool AddFileAndCopies(const Command& command, std::size_t given, std::vector<FileReport>& files, TextOutput& err,
                      DoFile&& doFile) {
    const std::string& file = command.Files[given];
    const NativePath& path = command.NativeFiles[given];
    std::optional<StepResult> looked;
    if (!command.CopyOnly) {
        files.push_back({.Path = file, .Native = path, .Given = given});
        looked = doFile(files.back());
    }
    const FileAndCopies found = FileAndCopiesOf(path, looked ? &*looked : nullptr);
    for (const SkippedCopy& skipped : found.Skipped) {
        files.push_back({.Path = TextOfPath(skipped.Path), .Native = skipped.Path, .IsCopy = true, .Given = given});
        SaySkipped(files.back(), skipped.Reason,
                   skipped.Reason == CopySkip::CannotBeOpened ? std::optional(skipped.Error) : std::nullopt, err);
    }
    if (command.CopyOnly && found.Copies.empty()) {
        NoCopyToPatch(file, err);
        return false;
    }
    for (const FileTarget& copy : found.Copies)
        files.push_back({.Path = TextOfPath(copy.Path),
                         .Native = copy.Path,
                         .IsCopy = true,
                         .CopyIn = copy.CopyIn,
                         .Given = given});
    return true;
}

// The status of the files from `first` on: the first of 1, 4 and 3 that any has, else 0.
int StatusOfFiles(const std::vector<FileReport>& files, std::size_t first) {
    int status = ExitSuccess;
    for (std::size_t i = first; i < files.size(); ++i) status = WorseStatus(status, ExitStatusOf(files[i]));
    return status;
}

// What apply would do with one file, found as the save would find it: its areas read through
// one open, the same decisions, and then, through that same open, whether it could be opened
// for the save now. Gives the opened file's final path.
StepResult DryRunOneFile(const Command& command, const SavePlan& plan, FileReport& report) {
    const StepResult dryRun =
        SaveByRule(report.Target(), {.Force = command.Force && !report.IsCopy, .WriteNothing = true}, plan);
    report.Findings = dryRun.Findings;
    report.Opened = dryRun.FinalPath;
    switch (dryRun.Outcome) {
    case StepOutcome::Refused: report.Outcome = FileOutcome::WouldRefuse; break;
    case StepOutcome::Unchanged: report.Outcome = FileOutcome::Unchanged; break;
    case StepOutcome::Failed:
        report.Outcome = FileOutcome::WouldFail;
        report.Failure = *dryRun.Failure;
        report.FailureText = dryRun.Findings ? DescribeFailure(report.Path, *dryRun.Failure, plan, nullptr)
                                             : "cannot read it: " + ReadFailureText(report.Path, dryRun.Failure->Error);
        break;
    case StepOutcome::Skipped:
        report.Outcome = FileOutcome::Skipped;
        report.Skip = dryRun.Skip;
        report.FailureText = Quoted(report.Path) + " is no VirtualStore copy to write: " + SkipText(*dryRun.Skip) +
                             "; apply would leave it alone.";
        break;
    case StepOutcome::Done:
    case StepOutcome::Changed: report.Outcome = FileOutcome::WouldWrite; break;
    }
    return dryRun;
}

// One FILE operand of a dry run, with its copies: what apply would do with each, and the status
// apply would exit with.
int DryRunFile(const Command& command, std::size_t given, const SavePlan& plan, std::vector<FileReport>& files,
               TextOutput& out, TextOutput& err) {
    const std::size_t first = files.size();
    if (!AddFileAndCopies(command, given, files, err,
                          [&](FileReport& report) { return DryRunOneFile(command, plan, report); }))
        return ExitFailure;
    StringOutput text;
    for (std::size_t i = first; i < files.size(); ++i) {
        FileReport& report = files[i];
        if (report.Outcome == FileOutcome::Skipped) continue;  // said as core listed it
        if (report.IsCopy) {
            DryRunOneFile(command, plan, report);
            if (report.Outcome == FileOutcome::Skipped) {
                text << report.FailureText << "\n";
                continue;
            }
            text << "VirtualStore copy " << Quoted(report.Path) << " (" << CopyReadByTheGame
                 << "): apply would patch it" << (command.CopyOnly ? ", and leave the file as it is.\n" : " too.\n");
        }
        text << ChangeReport(command, plan, report);
    }
    const int status = StatusOfFiles(files, first);
    // --quiet keeps a dry run silent only when apply would succeed.
    (command.Quiet && status != ExitSuccess ? err : out) << text.Text();
    return status;
}

// Patches one FILE operand and then each VirtualStore copy of it, which the game may read
// instead (with --copy-only: the copies alone). Gives the status of these files.
int PatchFile(const Command& command, std::size_t given, const SavePlan& plan, std::vector<FileReport>& files,
              TextOutput& out, TextOutput& err) {
    const std::string& file = command.Files[given];
    const std::size_t first = files.size();
    std::optional<StepResult> chosen;
    if (!AddFileAndCopies(command, given, files, err, [&](FileReport& report) {
            chosen = PatchOneFile(command, plan, report, out, err);
            return *chosen;
        }))
        return ExitFailure;
    std::size_t firstCopy = chosen ? first + 1 : first;
    while (firstCopy < files.size() && files[firstCopy].Outcome == FileOutcome::Skipped) ++firstCopy;
    const bool chosenWritten = chosen && chosen->Succeeded();  // or unchanged already
    const char* chosenDone =
        files[first].Outcome == FileOutcome::Unchanged ? " holds the new values already" : " was patched";
    // A file this user may not write still leaves the copies his game reads; any other failure
    // (a file refused by the check, in use, missing) stops here, and the copies are not attempted.
    if (chosen && !chosenWritten && !chosen->WritingDenied()) {
        for (std::size_t i = firstCopy; i < files.size(); ++i)
            err << Program << ": the VirtualStore copy " << Quoted(files[i].Path) << " was not patched either.\n";
        return StatusOfFiles(files, first);
    }
    for (std::size_t i = firstCopy; i < files.size(); ++i) {
        const std::string& shown = files[i].Path;
        out << "VirtualStore copy " << Quoted(shown) << ": " << CopyReadByTheGame << ".\n";
        const bool written = PatchOneFile(command, plan, files[i], out, err).Succeeded();
        if (files[i].Outcome == FileOutcome::Skipped) continue;  // found to be no copy at its open: said
        if (!written && chosenWritten)
            err << Program << ": " << Quoted(file) << chosenDone << ", but its VirtualStore copy " << Quoted(shown)
                << " was not: the game, run without administrator rights, still reads the old values.\n";
        if (written && chosen && !chosenWritten)
            err << Program << ": " << Quoted(file) << " was not patched, but its VirtualStore copy " << Quoted(shown)
                << (files[i].Outcome == FileOutcome::Unchanged ? " holds the new values already" : " was")
                << ": the game, run without administrator rights, reads the new values. To patch the file "
                   "too, run as administrator; --copy-only patches the copy alone.\n";
    }
    return StatusOfFiles(files, first);
}

int Apply(const Command& command, TextOutput& out, TextOutput& err) {
    const SavePlan plan = BuildSavePlan(command.Selection);
    std::vector<FileReport> files;
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    int status = ExitSuccess;
    for (std::size_t given = 0; given < command.Files.size(); ++given) {
        // Interrupting signals wait while a file and its copies are saved and reported, or
        // undone: never between a write that grew a file and its cut-back. The report is
        // gathered while the files are held and written once they are closed.
        std::optional<HeldSignals> held;
        if (!command.DryRun) held.emplace();
        HeldReport report;
        const int fileStatus = command.DryRun ? DryRunFile(command, given, plan, files, report.Out(), report.Err())
                                              : PatchFile(command, given, plan, files, report.Out(), report.Err());
        report.WriteTo(text, err);
        text.Flush();
        status = WorseStatus(status, fileStatus);
    }
    if (command.Json) out << JsonReport(command, plan, files, status);
    // A patched file is changed whatever becomes of the report: said where it can still be read.
    // The exit status says the output failed (see main.cpp).
    if (!command.DryRun && !out.Flush())
        for (const FileReport& file : files)
            if (file.Outcome == FileOutcome::Patched)
                err << Program << ": " << Quoted(file.Path) << " was patched and now holds "
                    << DescribeSelection(command.Selection) << " (" << WritesMade(plan)
                    << " made), but the report of it could not be written to the output.\n";
    return status;
}

// Looks at one file for show, and says what it holds or why it cannot be read.
StepResult LookAtOneFile(FileReport& report, TextOutput& out, TextOutput& err) {
    const StepResult looked = LookAtFile(report.Target());
    report.Opened = looked.FinalPath;
    if (looked.Outcome == StepOutcome::Skipped) {
        SaySkipped(report, *looked.Skip, std::nullopt, err);
        return looked;
    }
    if (!looked.Succeeded()) {
        report.Outcome = FileOutcome::Unreadable;
        report.Failure = *looked.Failure;
        report.FailureText =
            "cannot read " + Quoted(report.Path) + ": " + ReadFailureText(report.Path, looked.Failure->Error);
        Failure(err, report.FailureText);
        return looked;
    }
    const FileFindings& findings = *looked.Findings;
    report.Outcome = FileOutcome::Read;
    report.Findings = findings;
    out << Quoted(report.Path) << ": " << Counted(findings.FileLength, "byte", "bytes") << "\n"
        << FormatAreas(findings);
    return looked;
}

// The show command (named so, as Apply is, for the command it runs): each FILE operand and its
// copies looked at in turn; one that cannot be read never stops the next.
int Show(const Command& command, TextOutput& out, TextOutput& err) {
    std::vector<FileReport> files;
    DiscardedOutput discarded;
    TextOutput& text = command.Json || command.Quiet ? discarded : out;
    for (std::size_t given = 0; given < command.Files.size(); ++given) {
        const std::size_t first = files.size();
        AddFileAndCopies(command, given, files, err,
                         [&](FileReport& report) { return LookAtOneFile(report, text, err); });
        for (std::size_t i = first + 1; i < files.size(); ++i) {
            if (files[i].Outcome == FileOutcome::Skipped) continue;  // said as core listed it
            text << "VirtualStore copy " << Quoted(files[i].Path) << " (" << CopyReadByTheGame << "):\n";
            LookAtOneFile(files[i], text, err);
        }
    }
    const int status = StatusOfFiles(files, 0);
    if (command.Json) out << JsonReport(command, {}, files, status);
    return status;
}

}  // namespace

int RunCli(const std::vector<std::string>& arguments, const std::vector<NativePath>& nativeArguments, TextOutput& out,
           TextOutput& err) {
    ParseResult parsed = ParseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) return UsageFailure(*usage, out, err);
    Command& command = std::get<Command>(parsed);
    // Each FILE in the system's form, kept so until it is shown: as the system gave it, or
    // converted once from the text.
    for (const std::size_t index : command.FileArguments)
        command.NativeFiles.push_back(index < nativeArguments.size() ? nativeArguments[index]
                                                                     : PathFromArgument(arguments[index]));
    switch (command.Kind) {
    case CommandKind::Help: PrintHelp(out); return ExitSuccess;
    case CommandKind::Version: out << Program << " " << TROVIX_VERSION << "\n"; return ExitSuccess;
    case CommandKind::Apply: return Apply(command, out, err);
    case CommandKind::Show: return Show(command, out, err);
    case CommandKind::Choices: out << (command.Json ? ChoicesJson() : ChoicesTable()); return ExitSuccess;
    }
    return ExitFailure;
}

}  // namespace trovix::cli
