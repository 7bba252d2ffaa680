// "Zapisz plik": the selection written into every file core names for the loaded one (the file and
// its VirtualStore copies, worked out again now), or into the copies alone when the user chose
// that at the load; "Zapisano!" only once every file is written and closed. A failure of the
// file itself is reported and ends the save; a copy never stops the others: the last message
// names what became of each. A file deleted since the load is reported, never re-created; a copy
// deleted since the load is no longer expected, and one that appeared is told of and saved as a
// copy found at the load is.
#include <algorithm>

#include "file_and_copies.h"
#include "file_recogniser.h"
#include "file_steps.h"
#include "loaded_file_state.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "selection_rules.h"

namespace trovix {

void MainWindow::OnSaveClicked() {
    const SavePlan plan = BuildSavePlan(SelectionFromControls(*this));
    if (!SaveLoadedFiles(plan)) return;
    ShowMessage(window_, SavedMessage);
}

// The one place where a save writes a file. A look first, then the question it calls for, asked
// with nothing held; then the save of what the look saw. A file changed meanwhile (another
// program wrote or replaced it) is written not at all but asked about again as it is now, so no
// change is written over unseen. Nothing when the user answers No.
std::optional<StepResult> MainWindow::SaveOneFile(const FileTarget& target, const SavePlan& plan,
                                                  std::optional<LoadedFileState>& state) {
    StepResult step = LookAtFile(target);
    if (step.Outcome != StepOutcome::Done) return step;  // the look's failure (or skip) is the save's
    // A file the load never saw (a copy that appeared since) is asked about as a load asks.
    SaveQuestion question = state                         ? QuestionBeforeSaving(*state, *step.Findings)
                            : step.Findings->Recognised() ? SaveQuestion::None
                                                          : SaveQuestion::NotTheGameFile;
    for (;;) {
        // Yes reaches the chosen file only: a copy is written only while the check recognises it.
        if (target.CopyIn && question == SaveQuestion::NotTheGameFile) {
            step.Outcome = StepOutcome::Refused;
            return step;
        }
        if (!AnswersYes(target.Path, question, *step.Findings)) return std::nullopt;
        const FileFindings seen = *step.Findings;
        step = SaveSeenFile(target, seen, plan);
        if (step.Outcome != StepOutcome::Changed) break;
        question = QuestionAfterChange(seen, *step.Findings);
    }
    if (step.Succeeded()) {
        if (!state) state = StateAtLoad(*step.Findings);
        RecordSave(*state, *step.Findings, plan);
    }
    return step;
}

bool MainWindow::AnswersYes(const std::wstring& path, SaveQuestion question, const FileFindings& findings) {
    switch (question) {
    case SaveQuestion::None: return true;
    case SaveQuestion::Replaced: return AskYesNo(window_, ReplacedFileQuestion(path, findings));
    case SaveQuestion::NotTheGameFile: return AskYesNo(window_, NotTheGameFileQuestion(path, findings, AskedAt::Save));
    case SaveQuestion::Changed: return AskYesNo(window_, ChangedFileQuestion(path, findings));
    }
    return false;
}

std::optional<StepResult> MainWindow::SaveChosenFile(const SavePlan& plan) {
    std::optional<StepResult> step = SaveOneFile(loadedFilePath_, plan, loadedState_);
    if (!step) return std::nullopt;  // No: nothing was written, nothing more is said
    if (step->Outcome == StepOutcome::Failed) {
        // Before any load the path is empty, and the message asks for a file first.
        const StepFailure& failure = *step->Failure;
        const FileFindings* before = step->Findings ? &*step->Findings : nullptr;
        ShowMessage(window_,
                    copies_.empty() ? SaveFailureMessage(loadedFilePath_, failure, plan, before, host_)
                                    : SaveFailureWithCopiesMessage(loadedFilePath_, VirtualStoreCopies(), failure, plan,
                                                                   before, host_),
                    FailureIcon(failure.Error));
        return std::nullopt;
    }
    return step;
}

namespace {

// What a copy's save came to, for the save's last message.
CopyReport ReportOf(const std::wstring& path, const std::optional<StepResult>& step) {
    if (!step) return {.Path = path, .Outcome = CopyOutcome::Declined};
    switch (step->Outcome) {
    case StepOutcome::Done:
    case StepOutcome::Unchanged: return {.Path = path, .Outcome = CopyOutcome::Saved};
    case StepOutcome::Refused: return {.Path = path, .Outcome = CopyOutcome::NotTheGameFile};
    case StepOutcome::Skipped: return {.Path = path, .Outcome = CopyOutcome::Skipped, .Skip = step->Skip};
    case StepOutcome::Changed:
    case StepOutcome::Failed: break;
    }
    return {.Path = path, .Outcome = CopyOutcome::Failed, .Failure = step->Failure, .Before = step->Findings};
}

}  // namespace

bool MainWindow::SaveLoadedFiles(const SavePlan& plan) {
    const bool copiesOnly = copiesOnly_ && !loadedFilePath_.empty();
    std::optional<StepResult> chosen;
    if (!copiesOnly) {
        chosen = SaveChosenFile(plan);
        if (!chosen) return false;
    }
    const FileAndCopies files = FileAndCopiesOf(loadedFilePath_, chosen ? &*chosen : nullptr);
    // Copies deleted since the load are no longer expected.
    std::erase_if(copies_, [&](const LoadedCopy& copy) {
        return std::ranges::find(files.Copies, copy.Path, &FileTarget::Path) == files.Copies.end();
    });
    // Every copy gone: the game reads the file again, and its save is the save.
    if (copiesOnly && files.Copies.empty()) return SaveChosenFile(plan).has_value();
    std::vector<CopyReport> reports;
    for (const FileTarget& target : files.Copies) {
        auto copy = std::ranges::find(copies_, target.Path, &LoadedCopy::Path);
        if (copy == copies_.end()) {
            // A copy that appeared since the load: told of as at the load, then saved.
            ShowMessage(window_, VirtualStoreCopyNotice(loadedFilePath_, target.Path), BoxIcon::Warning);
            copies_.push_back({.Path = target.Path, .State = std::nullopt});
            copy = std::prev(copies_.end());
        }
        reports.push_back(ReportOf(target.Path, SaveOneFile(target, plan, copy->State)));
    }
    for (const SkippedCopy& skipped : files.Skipped)
        reports.push_back(
            {.Path = skipped.Path, .Outcome = CopyOutcome::Skipped, .Skip = skipped.Reason, .Error = skipped.Error});
    if (std::ranges::all_of(reports, [](const CopyReport& report) { return report.Outcome == CopyOutcome::Saved; }))
        return true;
    ShowMessage(window_, SaveOutcomesMessage(loadedFilePath_, !copiesOnly, reports, plan, host_),
                SaveOutcomesIcon(reports));
    return false;
}

}  // namespace trovix
