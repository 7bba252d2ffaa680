// Two of the window's three commands: load a file ("Wczytaj plik") and show the credits
// ("About"); and the load of a file given any other way (dropped on the window, named on the
// command line), which takes the same steps as one chosen in the dialog. The load checks the
// file's VirtualStore copies as it checks the file, and tells the user of them. The save
// ("Zapisz plik") is save_command.cpp.
#include "dropped_files.h"
#include "file_recogniser.h"
#include "file_steps.h"
#include "loaded_file_state.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "open_dialog.h"
#include "save_files.h"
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
    // a failure says so, and keeps the window (and any earlier file) as it was too.
    const StepResult check = LookAtFile(chosen, LookProbe::Writable);
    if (check.Findings && !check.Findings->Recognised() &&
        !AskYesNo(window_, NotTheGameFileQuestion(chosen, *check.Findings)))
        return;
    // Only a file that is there and read is worth looking for copies of.
    const bool refused = check.WritingDenied();
    if (check.Outcome == StepOutcome::Failed && !refused) {
        ShowMessage(window_, LoadFailureMessage(chosen, check.Failure->Error), FailureIcon(check.Failure->Error));
        return;
    }
    const SaveFiles files = FilesASaveMeans(chosen, &check);
    std::vector<std::wstring> copyPaths;
    for (const FileTarget& copy : files.Copies) copyPaths.push_back(copy.Path);
    // A file this user may not write, whose copy the game reads: the copy alone can be saved.
    if (refused) {
        if (files.Copies.empty()) {
            ShowMessage(window_, LoadFailureMessage(chosen, check.Failure->Error), FailureIcon(check.Failure->Error));
            return;
        }
        if (!AskYesNo(window_, CopiesOnlyQuestion(chosen, check.Failure->Error, copyPaths))) return;
    }
    std::vector<LoadedCopy> copies;
    if (!AcceptVirtualStoreCopies(chosen, files.Copies, refused, copies)) return;
    loadedFilePath_ = chosen;
    loadedState_.reset();
    if (check.Findings) loadedState_ = StateAtLoad(*check.Findings);
    copies_ = std::move(copies);
    copiesOnly_ = refused;
    for (const ControlSpec& spec : ControlTable())
        if (IsChoice(spec)) SetEnabled(spec.Id, true);
    SetVisible(ControlId::DescriptionHeading, true);
    SetVisible(ControlId::PackDescription, true);
}

bool MainWindow::AcceptVirtualStoreCopies(const std::wstring& file, const std::vector<FileTarget>& found,
                                          bool copiesOnly, std::vector<LoadedCopy>& accepted) {
    for (const FileTarget& target : found) {
        const std::wstring& copy = target.Path;
        const StepResult check = LookAtFile(target, LookProbe::Writable);
        if (check.Outcome == StepOutcome::Skipped) continue;  // no copy after all: never written
        if (check.Findings && !check.Findings->Recognised() &&
            !AskYesNo(window_, NotTheGameFileQuestion(copy, *check.Findings)))
            return false;
        if (check.Outcome == StepOutcome::Failed) {
            ShowMessage(window_, VirtualStoreCopyLoadFailureMessage(copy, check.Failure->Error),
                        FailureIcon(check.Failure->Error));
            return false;
        }
        accepted.push_back({.Path = copy, .State = StateAtLoad(*check.Findings)});
    }
    // Nothing failed: a notice with the warning icon. The question of a save of the copies alone
    // named them already.
    if (!copiesOnly)
        for (const LoadedCopy& copy : accepted)
            ShowMessage(window_, VirtualStoreCopyNotice(file, copy.Path), BoxIcon::Warning);
    return true;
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

void MainWindow::OnAboutClicked() { ShowMessage(window_, AboutMessage); }

}  // namespace trovix
