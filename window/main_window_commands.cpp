// The window's three commands: load a file ("Wczytaj plik"), save the choices into it ("Zapisz
// plik") and show the credits ("About"); and the load of a file given any other way (dropped on
// the window, named on the command line), which takes the same steps as one chosen in the dialog.
#include "checked_save.h"
#include "choice_rules.h"
#include "choose_file.h"
#include "file_recogniser.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "patch_writer.h"
#include "save_question.h"
#include "starting_folder.h"
#include "target_check.h"

namespace trovix {

void MainWindow::OnLoadClicked() {
    const FileChoice choice = ChooseFile(window_, LoadOffer(), {.Library = dialogLibrary_});
    switch (choice.Outcome) {
    case ChoiceOutcome::Chosen: LoadFile(choice.Path); return;
    case ChoiceOutcome::Cancelled: return;  // nothing changes
    case ChoiceOutcome::Failed: ShowMessage(window_, DialogFailureMessage(choice.ErrorCode), BoxIcon::Error); return;
    case ChoiceOutcome::Unavailable:
        ShowMessage(window_, DialogUnavailableMessage(dialogLibrary_, choice.ErrorCode), BoxIcon::Error);
        return;
    }
}

void MainWindow::LoadFile(const std::wstring& chosen) {
    // Trovix writes blindly at fixed places: a file that does not hold known values there is
    // probably not the game's, and the user decides. No keeps the window (and any earlier
    // file) as it was. After Yes the file must be writable now, or the save would fail later:
    // a failure says so, and keeps the window (and any earlier file) as it was too.
    const TargetCheckResult check = CheckTargetFile(chosen, [&](const FileFindings& found) {
        return found.Recognised() || AskYesNo(window_, NotTheGameFileQuestion(chosen, found));
    });
    if (check.Declined) return;
    if (check.Failure) {
        ShowMessage(window_, LoadFailureMessage(chosen, *check.Failure), FailureIcon(*check.Failure));
        return;
    }
    const FileFindings& findings = *check.Findings;
    std::optional<std::wstring> copy;
    LoadedFileState copyState;
    if (!AcceptVirtualStoreCopy(chosen, copy, copyState)) return;
    loadedFilePath_ = chosen;
    loadedState_ = StateAtLoad(findings);
    virtualStoreCopy_ = std::move(copy);
    copyState_ = copyState;
    for (const ControlSpec& spec : ControlTable())
        if (IsChoice(spec)) SetEnabled(spec.Id, true);
    SetVisible(ControlId::PackHeading, true);
    SetVisible(ControlId::PackDescription, true);
}

// Reads the choices, writes them into the loaded file and into its VirtualStore copy if it has
// one, and says "Zapisano!" only once every write is made and both files are closed. A failure is
// reported instead, and nothing more is written. The file must still exist: one deleted since the
// load is reported, never re-created. Each file is checked again through the open its writes go
// through (see SaveOneFile).
void MainWindow::OnSaveClicked() {
    const PatchPlan plan = BuildPatchPlan(SelectionFromControls(*this));
    if (!SaveWithVirtualStoreCopy(plan)) return;
    ShowMessage(window_, SavedMessage);
}

void MainWindow::OnAboutClicked() { ShowMessage(window_, AboutMessage); }

}  // namespace trovix
