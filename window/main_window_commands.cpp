// Two of the window's three commands: load a file ("Wczytaj plik") and show the credits
// ("About"); and the load of a file given any other way (dropped on the window, named on the
// command line), which takes the same steps as one chosen in the dialog. The load checks the
// file's VirtualStore copies as it checks the file, and tells the user of them. The save
// ("Zapisz plik") is save_command.cpp.
#include <algorithm>

#include "dropped_files.h"
#include "file_and_copies.h"
#include "file_recogniser.h"
#include "file_steps.h"
#include "loaded_file_state.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "open_dialog.h"
#include "starting_folder.h"
#include "system_library.h"

namespace trovix {

void MainWindow::OnLoadClicked() {
    const OpenDialogResult dialog = ShowOpenDialog(window_, LoadDialogRequest());
    switch (dialog.Outcome) {
    case DialogOutcome::Chosen: LoadFile(dialog.Path); return;
    case DialogOutcome::Cancelled: return;  // nothing changes
    case DialogOutcome::Failed: ShowMessage(window_, DialogFailureMessage(dialog.SystemCode), BoxIcon::Error); return;
    case DialogOutcome::Unavailable:
        ShowMessage(window_, DialogUnavailableMessage(LibraryFile(OpenDialogLibrary), dialog.SystemCode),
                    BoxIcon::Error);
        return;
    }
}

void MainWindow::LoadFile(const std::wstring& chosen) {
    // Trovix writes blindly at fixed places: a file that does not hold known values there is
    // probably not the game's, and the user decides. No keeps the window (and any earlier
    // file) as it was. After Yes the file must be writable now, or the save would fail later:
    // a failure says so, and keeps the window (and any earlier file) as it was too. The question
    // is asked with nothing held, so the file is looked at again after Yes: a file changed
    // meanwhile into another unrecognised one is asked about again.
    StepResult look = LookAtFile(chosen, LookProbe::Writable);
    std::optional<FileFindings> asked;
    while (look.Findings && !look.Findings->Recognised() && !(asked && HoldsWhatWasSeen(*asked, *look.Findings))) {
        if (!AskYesNo(window_, NotTheGameFileQuestion(chosen, *look.Findings))) return;
        asked = look.Findings;
        look = LookAtFile(chosen, LookProbe::Writable);
    }
    // Only a file that is there and read is worth looking for copies of.
    const bool denied = look.WritingDenied();
    if (look.Outcome == StepOutcome::Failed && !denied) {
        ShowMessage(window_, LoadFailureMessage(chosen, look.Failure->Error, host_), FailureIcon(look.Failure->Error));
        return;
    }
    const FileAndCopies files = FileAndCopiesOf(chosen, &look);
    // Each copy is looked at as the file is; one that saves will not write is told of with why,
    // and stands in the way of neither the file nor the other copies.
    std::vector<LoadedCopy> copies;
    const std::vector<CopyReport> left = LookAtVirtualStoreCopies(files, copies);
    std::vector<std::wstring> writable;
    for (const LoadedCopy& copy : copies)
        if (std::ranges::none_of(left, [&](const CopyReport& report) { return report.Path == copy.Path; }))
            writable.push_back(copy.Path);
    // A file this user may not write, whose copy the game reads: the copy alone can be saved.
    if (denied) {
        if (writable.empty()) {
            ShowMessage(window_, LoadFailureMessage(chosen, look.Failure->Error, host_),
                        FailureIcon(look.Failure->Error));
            return;
        }
        if (!AskYesNo(window_, CopiesOnlyQuestion(chosen, look.Failure->Error, writable, host_))) return;
    }
    loadedFilePath_ = chosen;
    loadedState_.reset();
    if (look.Findings) loadedState_ = StateAtLoad(*look.Findings);
    copies_ = std::move(copies);
    copiesOnly_ = denied;
    for (const ControlSpec& spec : ControlTable())
        if (IsSelectionControl(spec)) SetEnabled(spec.Id, true);
    SetVisible(ControlId::DescriptionHeading, true);
    SetVisible(ControlId::PackDescription, true);
    // Nothing failed: notices with the warning icon. The question of a save of the copies alone
    // named them already.
    if (!denied)
        for (const std::wstring& copy : writable)
            ShowMessage(window_, VirtualStoreCopyNotice(chosen, copy), BoxIcon::Warning);
    if (!left.empty()) ShowMessage(window_, CopiesLeftAtLoadMessage(left, host_), BoxIcon::Warning);
    TellWhatTheLoadedFilesHold();
}

std::vector<CopyReport> MainWindow::LookAtVirtualStoreCopies(const FileAndCopies& files,
                                                             std::vector<LoadedCopy>& copies) {
    std::vector<CopyReport> left;
    for (const FileTarget& target : files.Copies) {
        const StepResult look = LookAtFile(target, LookProbe::Writable);
        if (look.Outcome == StepOutcome::Skipped) {
            left.push_back({.Path = target.Path, .Outcome = CopyOutcome::Skipped, .Skip = look.Skip});
            continue;
        }
        // Every copy there is, is tried again at each save: what fails now may not then.
        copies.push_back({.Path = target.Path, .State = std::nullopt});
        if (look.Findings) copies.back().State = StateAtLoad(*look.Findings);
        if (look.Outcome == StepOutcome::Failed)
            left.push_back({.Path = target.Path,
                            .Outcome = CopyOutcome::Failed,
                            .Failure = look.Failure,
                            .Before = look.Findings});
        else if (!look.Findings->Recognised())
            left.push_back({.Path = target.Path, .Outcome = CopyOutcome::NotTheGameFile});
    }
    for (const SkippedCopy& skipped : files.Skipped)
        left.push_back(
            {.Path = skipped.Path, .Outcome = CopyOutcome::Skipped, .Skip = skipped.Reason, .Error = skipped.Error});
    return left;
}

void MainWindow::OnFilesDropped(HDROP drop) {
    const DroppedFiles files = ReadDroppedFiles(drop);
    if (!files.Read) {
        ShowMessage(window_, DropUnavailableMessage(LibraryFile(DropLibrary), files.SystemCode), BoxIcon::Error);
        return;
    }
    if (files.Count > 1) {
        // Which one was meant is not for Trovix to guess: nothing changes.
        ShowMessage(window_, TooManyFilesDroppedMessage(files.Count), BoxIcon::Warning);
        return;
    }
    if (files.Count == 1) LoadFile(files.First);
}

std::vector<std::wstring> MainWindow::VirtualStoreCopies() const {
    std::vector<std::wstring> paths;
    for (const LoadedCopy& copy : copies_) paths.push_back(copy.Path);
    return paths;
}

MainWindow::LoadedFiles MainWindow::Loaded() const {
    return {.Path = loadedFilePath_, .Copies = VirtualStoreCopies(), .CopiesOnly = copiesOnly_};
}

void MainWindow::OnAboutClicked() { ShowMessage(window_, AboutMessage); }

}  // namespace trovix
