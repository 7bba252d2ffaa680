// "Zapisz plik": the choices written into every file core names for the loaded one (the file and
// its VirtualStore copies, worked out again now), or into the copies alone when the user chose
// that at the load; "Zapisano!" only once every file is written and closed. A failure is reported
// instead, and nothing more is written. A file deleted since the load is reported, never
// re-created; a copy deleted since the load is no longer expected, and one that appeared is told
// of and checked as a copy found at the load is.
#include <algorithm>

#include "file_recogniser.h"
#include "file_visit.h"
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

// The one place where a save opens, checks and writes a file. The question is asked while the
// file is held, so what the user answers about is what is written.
VisitResult MainWindow::SaveOneFile(const std::wstring& path, const PatchPlan& plan,
                                    std::optional<LoadedFileState>& state) {
    const auto decide = [&](const FileFindings& now) {
        // A file the load never saw (a copy that appeared since) is asked about as a load asks.
        const SaveQuestion question = state              ? QuestionBeforeSaving(*state, now)
                                      : now.Recognised() ? SaveQuestion::None
                                                         : SaveQuestion::NotTheGameFile;
        switch (question) {
        case SaveQuestion::None: return true;
        case SaveQuestion::Replaced: return AskYesNo(window_, ReplacedFileQuestion(path, now));
        case SaveQuestion::NotTheGameFile: return AskYesNo(window_, NotTheGameFileQuestion(path, now, AskedAt::Save));
        }
        return false;
    };
    VisitResult saved = VisitFile(path, {.Kind = VisitKind::Save, .Plan = plan, .Decide = decide});
    if (saved.Succeeded()) {
        if (!state) state = StateAtLoad(*saved.Findings);
        RecordSave(*state, *saved.Findings, plan);
    }
    return saved;
}

bool MainWindow::SaveChosenFile(const PatchPlan& plan, std::wstring& finalPath) {
    const VisitResult saved = SaveOneFile(loadedFilePath_, plan, loadedState_);
    if (saved.Outcome == VisitOutcome::Declined) return false;  // No: nothing was written, nothing more is said
    if (saved.Outcome == VisitOutcome::Failed) {
        // Before any load the path is empty, and the message asks for a file first.
        const PatchFailure& failure = *saved.Failure;
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        ShowMessage(window_,
                    copies_.empty() ? SaveFailureMessage(loadedFilePath_, failure, plan, before, host_)
                                    : SaveFailureWithCopiesMessage(loadedFilePath_, VirtualStoreCopies(), failure, plan,
                                                                   before, host_),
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
    const SaveFiles files = FilesASaveMeans(loadedFilePath_, finalPath);
    // Copies deleted since the load are no longer expected.
    std::erase_if(copies_, [&](const LoadedCopy& copy) {
        return std::ranges::find(files.Copies, copy.Path) == files.Copies.end();
    });
    // Every copy gone: the game reads the file again, and its save is the save.
    if (copiesOnly && files.Copies.empty()) return SaveChosenFile(plan, finalPath);
    for (const std::wstring& path : files.Copies) {
        auto copy = std::ranges::find(copies_, path, &LoadedCopy::Path);
        if (copy == copies_.end()) {
            // A copy that appeared since the load: told of as at the load, then checked.
            ShowMessage(window_, VirtualStoreCopyNotice(loadedFilePath_, path), BoxIcon::Warning);
            copies_.push_back({.Path = path, .State = std::nullopt});
            copy = std::prev(copies_.end());
        }
        const VisitResult saved = SaveOneFile(path, plan, copy->State);
        if (saved.Outcome == VisitOutcome::Declined) {
            // With the file saved nothing failed, but the game will not see the change: a warning.
            if (!copiesOnly) ShowMessage(window_, VirtualStoreCopyNotSavedMessage(path), BoxIcon::Warning);
            return false;
        }
        if (saved.Outcome == VisitOutcome::Failed) {
            const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
            ShowMessage(window_,
                        copiesOnly ? SaveFailureMessage(path, *saved.Failure, plan, before, host_)
                                   : VirtualStoreCopySaveFailureMessage(path, *saved.Failure, plan, before, host_),
                        FailureIcon(saved.Failure->Error));
            return false;
        }
    }
    return true;
}

}  // namespace trovix
