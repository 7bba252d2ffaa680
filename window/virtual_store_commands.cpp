// The load's and the save's part in the VirtualStore copy of the loaded file: the copy is checked
// as the file is, the user is told of it, and a save writes both.
#include "checked_save.h"
#include "file_recogniser.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "target_check.h"
#include "virtual_store.h"
#include "virtual_store_messages.h"

namespace trovix {

bool MainWindow::AcceptVirtualStoreCopy(const std::wstring& file, std::optional<std::wstring>& copy,
                                        LoadedFileState& copyState) {
    copy = ExistingVirtualStoreCopy(file);
    if (!copy) return true;
    const TargetCheckResult check = CheckTargetFile(*copy, [&](const FileFindings& found) {
        return found.Recognised() || AskYesNo(window_, NotTheGameFileQuestion(*copy, found));
    });
    if (check.Declined) return false;
    if (check.Failure) {
        ShowMessage(window_, VirtualStoreCopyLoadFailureMessage(*copy, *check.Failure), FailureIcon(*check.Failure));
        return false;
    }
    copyState = StateAtLoad(*check.Findings);
    // Nothing failed: a notice with the warning icon.
    ShowMessage(window_, VirtualStoreCopyNotice(file, *copy), BoxIcon::Warning);
    return true;
}

// One file's save. Used for the file and then for its copy: the one place where a save opens,
// checks and writes a file. The question is asked while the file is held, so what the user
// answers about is what is written.
CheckedSaveResult MainWindow::SaveOneFile(const std::wstring& path, const PatchPlan& plan, LoadedFileState& state) {
    CheckedSaveResult saved = CheckAndApplyPatchPlan(path, plan, [&](const FileFindings& now) {
        return !AsksBeforeSaving(state, now) || AskYesNo(window_, NotTheGameFileQuestion(path, now));
    });
    if (saved.Result && !saved.Declined) RecordSave(state, *saved.Findings, plan);
    return saved;
}

bool MainWindow::SaveWithVirtualStoreCopy(const PatchPlan& plan) {
    const CheckedSaveResult saved = SaveOneFile(loadedFilePath_, plan, loadedState_);
    if (saved.Declined) return false;  // No: nothing was written, and nothing more is said
    if (!saved.Result) {
        // Before any load the path is empty, and the message asks for a file first.
        const PatchFailure& failure = *saved.Result.Failure();
        const FileFindings* before = saved.Findings ? &*saved.Findings : nullptr;
        ShowMessage(window_,
                    virtualStoreCopy_
                        ? SaveFailureWithCopyMessage(loadedFilePath_, *virtualStoreCopy_, failure, plan, before)
                        : SaveFailureMessage(loadedFilePath_, failure, plan, before),
                    FailureIcon(failure.Error));
        return false;
    }
    if (!virtualStoreCopy_) return true;
    const CheckedSaveResult copySaved = SaveOneFile(*virtualStoreCopy_, plan, copyState_);
    if (copySaved.Declined) {
        // Nothing failed, but the game will not see the change: a warning.
        ShowMessage(window_, VirtualStoreCopyNotSavedMessage(*virtualStoreCopy_), BoxIcon::Warning);
        return false;
    }
    if (!copySaved.Result) {
        const FileFindings* before = copySaved.Findings ? &*copySaved.Findings : nullptr;
        ShowMessage(window_,
                    VirtualStoreCopySaveFailureMessage(*virtualStoreCopy_, *copySaved.Result.Failure(), plan, before),
                    FailureIcon(copySaved.Result.Failure()->Error));
        return false;
    }
    return true;
}

}  // namespace trovix
