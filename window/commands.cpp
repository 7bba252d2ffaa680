// The window's three commands: load a file ("Wczytaj plik"), save the choices into it ("Zapisz
// plik") and show the credits ("About").
#include "failure_messages.h"
#include "load_command.h"
#include "main_window.h"
#include "message_box.h"
#include "patch_writer.h"
#include "selection_from_controls.h"
#include "target_check.h"

namespace trovix {

namespace {

// Enabled in this order once a file is loaded, then the heading and the description shown.
constexpr ControlId EnabledByLoad[] = {ControlId::PackNormal,  ControlId::PackMod,     ControlId::PackZoo,
                                       ControlId::PackHead,    ControlId::PackQuarn,   ControlId::ArrowNormal,
                                       ControlId::ArrowViolet, ControlId::ArrowYellow, ControlId::MeterNormal,
                                       ControlId::MeterViolet, ControlId::MeterYellow};

}  // namespace

void MainWindow::OnLoadClicked() {
    SetUpLoadDialog(openDialog_);
    const DialogResult shown = openDialog_.ShowOpen(window_);
    if (shown.Outcome == DialogOutcome::Failed) {
        ShowMessage(window_, DialogFailureMessage(shown.ErrorCode));
        return;
    }
    if (openDialog_.FileName.empty()) return;  // cancelled: nothing changes

    // The file must be writable now, or the save would fail later: say so, and keep the window
    // (and any earlier file) as it was.
    const PatchResult check = CheckTargetFile(openDialog_.FileName);
    if (!check) {
        ShowMessage(window_, LoadFailureMessage(openDialog_.FileName, *check.Failure()));
        return;
    }
    loadedFilePath_ = openDialog_.FileName;
    for (const ControlId control : EnabledByLoad) SetEnabled(control, true);
    SetVisible(ControlId::PackHeading, true);
    SetVisible(ControlId::PackDescription, true);
}

// Reads the choices, writes them into the loaded file, and says "Zapisano!" only once every
// write is made and the file is closed. A failure is reported instead, and nothing more is
// written.
void MainWindow::OnSaveClicked() {
    const PatchPlan plan = BuildPatchPlan(SelectionFromControls(*this));
    const PatchResult result = ApplyPatchPlan(loadedFilePath_, plan, OpenPolicy::ExistingOnly);
    if (!result) {
        // Before any load the path is empty, and the message asks for a file first.
        ShowMessage(window_, SaveFailureMessage(loadedFilePath_, *result.Failure()));
        return;
    }
    ShowMessage(window_, L"Zapisano!");
}

void MainWindow::OnAboutClicked() {
    ShowMessage(window_, L"Made By Ulbrano For THAW Community.| Stworzone przez Ulbrana dla społeczności THAW.");
}

}  // namespace trovix
