// The load command: the Click of Command1 ("Wczytaj plik").
#include "failure_messages.h"
#include "form1.h"
#include "load_command.h"
#include "message_box.h"
#include "target_check.h"

namespace trovix {

namespace {

// Enabled in this order once a file is loaded, then the heading and the description shown.
constexpr ControlId EnabledByLoad[] = {ControlId::Option1, ControlId::Option2, ControlId::Option3,
                                       ControlId::Option4, ControlId::Option5, ControlId::Check3,
                                       ControlId::Check4,  ControlId::Check5,  ControlId::Check2,
                                       ControlId::Check7,  ControlId::Check8};

}  // namespace

void Form1::Command1_Click() {
    SetUpLoadDialog(CommonDialog1);
    const DialogResult shown = CommonDialog1.ShowOpen(window_);
    if (shown.Outcome == DialogOutcome::Failed) {
        ShowMessage(window_, DialogFailureMessage(shown.ErrorCode));
        return;
    }
    if (shown.Outcome == DialogOutcome::Unavailable) {
        ShowMessage(window_, DialogUnavailableMessage(CommonDialog1.Library, shown.ErrorCode));
        return;
    }
    if (CommonDialog1.FileName.empty()) return;  // cancelled: nothing changes

    // The file must be writable now, or the save would fail later: say so, and keep the window
    // (and any earlier file) as it was.
    const PatchResult check = CheckTargetFile(CommonDialog1.FileName);
    if (!check) {
        ShowMessage(window_, LoadFailureMessage(CommonDialog1.FileName, *check.Failure()));
        return;
    }
    LoadedFilePath = CommonDialog1.FileName;
    for (const ControlId control : EnabledByLoad) SetEnabled(control, true);
    SetVisible(ControlId::Label4, true);
    SetVisible(ControlId::Label5, true);
}

}  // namespace trovix
