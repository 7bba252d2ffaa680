// The end of a load: the files it accepted (the file and its VirtualStore copies, or the copies
// alone) are compared with what a save of the selection would write, and one box tells the user of
// what a save would change. The load itself ticks nothing.
#include <algorithm>

#include "file_recogniser.h"
#include "load_differences.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"
#include "selection_rules.h"

namespace trovix {
namespace {

// What the load found in each area, from the bytes it kept of them.
std::array<AreaFinding, 3> FindingsOf(const AreaBytes& bytes) {
    std::array<AreaFinding, 3> areas;
    for (std::size_t i = 0; i < FileAreas.size(); ++i) areas[i] = RecogniseArea(FileAreas[i], bytes[i]);
    return areas;
}

}  // namespace

void MainWindow::TellWhatTheLoadedFilesHold() {
    const SaveSelection selection = SelectionFromControls(*this);
    std::vector<FileDifferences> files;
    const auto compare = [&](const std::wstring& path, bool copy, const std::optional<LoadedFileState>& state) {
        if (!state) return;
        const std::array<AreaFinding, 3> held = FindingsOf(state->Found);
        // A copy the check does not recognise is never written, and the load told of it already.
        if (copy &&
            !std::ranges::all_of(held, [](const AreaFinding& area) { return area.Content == AreaContent::Known; }))
            return;
        std::vector<AreaDifference> areas = DifferencesFromSelection(held, selection);
        if (!areas.empty()) files.push_back({.Path = path, .Copy = copy, .Areas = std::move(areas)});
    };
    // A save of the copies alone leaves the file as it is.
    if (!copiesOnly_) compare(loadedFilePath_, false, loadedState_);
    for (const LoadedCopy& copy : copies_) compare(copy.Path, true, copy.State);
    if (!files.empty()) ShowMessage(window_, HeldOtherThanTickedMessage(files));
}

}  // namespace trovix
