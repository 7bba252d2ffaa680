// The save and About commands: the Clicks of Command2 ("Zapisz plik") and Command3 ("About").
#include "failure_messages.h"
#include "form1.h"
#include "message_box.h"
#include "patch_writer.h"
#include "selection_from_controls.h"

namespace trovix {

// Reads the choices, writes them into the loaded file, and says "Zapisano!" only once every
// write is made and the file is closed. A failure is reported instead, and nothing more is
// written. The file must still exist: one deleted since the load is reported, never re-created.
void Form1::Command2_Click() {
    const PatchPlan plan = BuildPatchPlan(SelectionFromControls(*this));
    const PatchResult result = ApplyPatchPlan(LoadedFilePath, plan, OpenPolicy::ExistingOnly);
    if (!result) {
        // Before any load the path is empty, and the message asks for a file first.
        ShowMessage(window_, SaveFailureMessage(LoadedFilePath, *result.Failure()));
        return;
    }
    ShowMessage(window_, L"Zapisano!");
}

void Form1::Command3_Click() {
    ShowMessage(window_, L"Made By Ulbrano For THAW Community.| Stworzone przez Ulbrana dla społeczności THAW.");
}

}  // namespace trovix
