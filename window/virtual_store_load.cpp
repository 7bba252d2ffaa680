// The load's part in the VirtualStore copies of the loaded file: each copy is checked as the file
// is, and the user is told of it.
#include "file_recogniser.h"
#include "file_visit.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "virtual_store_messages.h"

namespace trovix {

bool MainWindow::AcceptVirtualStoreCopies(const std::wstring& file, const std::vector<std::wstring>& found,
                                          bool copiesOnly, std::vector<LoadedCopy>& accepted) {
    for (const std::wstring& copy : found) {
        const VisitResult check =
            VisitFile(copy, {.Kind = VisitKind::CheckWritable, .Plan = {}, .Decide = [&](const FileFindings& seen) {
                                 return seen.Recognised() || AskYesNo(window_, NotTheGameFileQuestion(copy, seen));
                             }});
        if (check.Outcome == VisitOutcome::Declined) return false;
        if (check.Outcome == VisitOutcome::Failed) {
            ShowMessage(window_, VirtualStoreCopyLoadFailureMessage(copy, check.Failure->Error),
                        FailureIcon(check.Failure->Error));
            return false;
        }
        accepted.push_back({copy, StateAtLoad(*check.Findings)});
    }
    // Nothing failed: a notice with the warning icon. The question of a save of the copies alone
    // named them already.
    if (!copiesOnly)
        for (const LoadedCopy& copy : accepted)
            ShowMessage(window_, VirtualStoreCopyNotice(file, copy.Path), BoxIcon::Warning);
    return true;
}

}  // namespace trovix
