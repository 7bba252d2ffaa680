// "Zapisz plik": the choices written into every file core names for the loaded one (the file and
// its VirtualStore copies, worked out again now), or into the copies alone when the user chose
// that at the load; "Zapisano!" only once every file is written and closed. A failure is reported
// instead, and nothing more is written. A file deleted since the load is reported, never
// re-created; a copy deleted since the load is no longer expected, and one that appeared is told
// of and checked as a copy found at the load is.
#include <algorithm>

#include "file_recogniser.h"
#include "file_steps.h"
#include "loaded_file_state.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "save_files.h"
#include "selection_rules.h"

namespace trovix {

void MainWindow::OnSaveClicked() {
    const PatchPlan plan = BuildPatchPlan(SelectionFromControls(*this));
    if (!SaveLoadedFiles(plan)) return;
    ShowMessage(window_, SavedMessage);
}

// The one place where a save writes a file. A look first, then the question it calls for, asked
// with nothing held; then the save of what the look saw. A file changed meanwhile (another
// program wrote or replaced it) is written not at all but asked about again as it is now, so no
// change is written over unseen. Nothing when the user answers No.
std::optional<StepResult> MainWindow::SaveOneFile(const FileTarget& target, const PatchPlan& plan,
                                                  std::optional<LoadedFileState>& state) {
    StepResult step = LookAtFile(target);
    if (step.Outcome != StepOutcome::Done) return step;  // the look's failure is the save's
    // A file the load never saw (a copy that appeared since) is asked about as a load asks.
    SaveQuestion question = state                         ? QuestionBeforeSaving(*state, *step.Findings)
                            : step.Findings->Recognised() ? SaveQuestion::None
                                                          : SaveQuestion::NotTheGameFile;
    for (;;) {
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

bool MainWindow::SaveChosenFile(const PatchPlan& plan, std::wstring& finalPath) {
    const std::optional<StepResult> step = SaveOneFile(loadedFilePath_, plan, loadedState_);
    if (!step) return false;  // No: nothing was written, nothing more is said
    const StepResult& saved = *step;
    if (saved.Outcome == StepOutcome::Failed) {
        // Before any load the path is empty, and the message asks for a file first.
        const PatchFailure& failure = *saved.Failure;
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        ShowMessage(window_,
                    copies_.empty()
                        ? SaveFailureMessage(loadedFilePath_, failure, plan, before)
                        : SaveFailureWithCopiesMessage(loadedFilePath_, VirtualStoreCopies(), failure, plan, before),
                    FailureIcon(failure.Error));
        return false;
    }
    finalPath = saved.FinalPath;
    return true;
}

bool MainWindow::SaveLoadedFiles(const PatchPlan& plan) {
    std::wstring finalPath;
    const bool copiesOnly = copiesOnly_ && !loadedFilePath_.empty();
    if (!copiesOnly && !SaveChosenFile(plan, finalPath)) return false;
    const SaveFiles files = FilesASaveMeans(loadedFilePath_);
    // Copies deleted since the load are no longer expected.
    std::erase_if(copies_, [&](const LoadedCopy& copy) {
        return std::ranges::find(files.Copies, copy.Path, &FileTarget::Path) == files.Copies.end();
    });
    // Every copy gone: the game reads the file again, and its save is the save.
    if (copiesOnly && files.Copies.empty()) return SaveChosenFile(plan, finalPath);
    for (const FileTarget& target : files.Copies) {
        const std::wstring& path = target.Path;
        auto copy = std::ranges::find(copies_, path, &LoadedCopy::Path);
        if (copy == copies_.end()) {
            // A copy that appeared since the load: told of as at the load, then checked.
            ShowMessage(window_, VirtualStoreCopyNotice(loadedFilePath_, path), BoxIcon::Warning);
            copies_.push_back({.Path = path, .State = std::nullopt});
            copy = std::prev(copies_.end());
        }
        const std::optional<StepResult> step = SaveOneFile(target, plan, copy->State);
        // A copy the check does not recognise now, or no copy after all, is not written: as No.
        if (!step || step->Outcome == StepOutcome::Refused || step->Outcome == StepOutcome::Skipped) {
            // With the file saved nothing failed, but the game will not see the change: a warning.
            if (!copiesOnly) ShowMessage(window_, VirtualStoreCopyNotSavedMessage(path), BoxIcon::Warning);
            return false;
        }
        const StepResult& saved = *step;
        if (saved.Outcome == StepOutcome::Failed) {
            const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
            ShowMessage(window_,
                        copiesOnly ? SaveFailureMessage(path, *saved.Failure, plan, before)
                                   : VirtualStoreCopySaveFailureMessage(path, *saved.Failure, plan, before),
                        FailureIcon(saved.Failure->Error));
            return false;
        }
    }
    return true;
}

}  // namespace trovix
