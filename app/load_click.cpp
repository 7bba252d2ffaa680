// The load command: the Click of Command1 ("Wczytaj plik").
#include "choice_rules.h"
#include "failure_messages.h"
#include "file_recogniser.h"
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

// The caption of the option or box that puts `choice` into the area.
std::wstring CaptionOfChoice(FileArea area, const AreaChoice& choice) {
    if (const auto* pack = std::get_if<ItemPack>(&choice)) {
        for (const PackOption& option : PackOptions())
            if (option.Pack == *pack) return ControlRow(option.Option).Caption;
    } else {
        const ColourGroup group = area == FileArea::Arrow ? ColourGroup::Arrow : ColourGroup::Meter;
        for (const ColourBox& box : ColourBoxes())
            if (box.Group == group && box.Colour == std::get<GaugeColour>(choice)) return ControlRow(box.Box).Caption;
    }
    return {};
}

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
    const std::wstring& chosen = CommonDialog1.FileName;

    // Trovix writes blindly at fixed places: a file that does not hold known values there is
    // probably not the game's, and the user decides. No keeps the window (and any earlier
    // file) as it was.
    const auto found = RecogniseFile(chosen);
    if (const auto* failure = std::get_if<ReadFailure>(&found)) {
        ShowMessage(window_, LoadFailureMessage(chosen, {PatchStep::Open, failure->Reason, 0, failure->SystemCode}));
        return;
    }
    const auto& findings = std::get<FileFindings>(found);
    if (!findings.Recognised() && !AskYesNo(window_, NotTheGameFileQuestion(chosen, findings, CaptionOfChoice)))
        return;

    // The file must be writable now, or the save would fail later: say so, and keep the window
    // (and any earlier file) as it was.
    const PatchResult check = CheckTargetFile(chosen);
    if (!check) {
        ShowMessage(window_, LoadFailureMessage(chosen, *check.Failure()));
        return;
    }
    LoadedFilePath = chosen;
    for (const ControlId control : EnabledByLoad) SetEnabled(control, true);
    SetVisible(ControlId::Label4, true);
    SetVisible(ControlId::Label5, true);
}

}  // namespace trovix
