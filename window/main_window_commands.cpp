// Two of the window's three commands: load a file ("Wczytaj plik") and show the credits
// ("About"); and the load of a file given any other way (dropped on the window, named on the
// command line), which takes the same steps as one chosen in the dialog. The save ("Zapisz plik")
// is save_command.cpp.
#include "choice_rules.h"
#include "choose_file.h"
#include "file_recogniser.h"
#include "file_visit.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "save_files.h"
#include "save_question.h"
#include "starting_folder.h"
#include "virtual_store_messages.h"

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
    const VisitResult check =
        VisitFile(chosen, {.Kind = VisitKind::CheckWritable, .Plan = {}, .Decide = [&](const FileFindings& found) {
                               return found.Recognised() || AskYesNo(window_, NotTheGameFileQuestion(chosen, found));
                           }});
    if (check.Outcome == VisitOutcome::Declined) return;
    // Only a file that is there and read is worth looking for copies of.
    const bool refused = check.RefusedForWriting();
    if (check.Outcome == VisitOutcome::Failed && !refused) {
        ShowMessage(window_, LoadFailureMessage(chosen, check.Failure->Error), FailureIcon(check.Failure->Error));
        return;
    }
    const SaveFiles files = FilesASaveMeans(chosen, check.FinalPath);
    // A file this user may not write, whose copy the game reads: the copy alone can be saved.
    if (refused) {
        if (files.Copies.empty()) {
            ShowMessage(window_, LoadFailureMessage(chosen, check.Failure->Error), FailureIcon(check.Failure->Error));
            return;
        }
        if (!AskYesNo(window_, CopiesOnlyQuestion(chosen, check.Failure->Error, files.Copies))) return;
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
    SetVisible(ControlId::PackHeading, true);
    SetVisible(ControlId::PackDescription, true);
}

std::vector<std::wstring> MainWindow::VirtualStoreCopies() const {
    std::vector<std::wstring> paths;
    for (const LoadedCopy& copy : copies_) paths.push_back(copy.Path);
    return paths;
}

void MainWindow::OnAboutClicked() { ShowMessage(window_, AboutMessage); }

}  // namespace trovix
