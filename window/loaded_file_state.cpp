#include "loaded_file_state.h"

#include "areas_left.h"

namespace trovix {

LoadedFileState StateAtLoad(const FileFindings& findings) {
    return {.Identity = findings.Identity, .Found = AreaBytesOf(findings), .LastSaved = std::nullopt};
}

void RecordSave(LoadedFileState& state, const FileFindings& checked, const SavePlan& plan) {
    state.Identity = checked.Identity;
    state.LastSaved = AreasAfterPlan(checked, plan);
}

SaveQuestion QuestionBeforeSaving(const LoadedFileState& state, const FileFindings& now) {
    if (now.Identity != state.Identity) return now.Recognised() ? SaveQuestion::Replaced : SaveQuestion::NotTheGameFile;
    if (now.Recognised()) return SaveQuestion::None;
    const AreaBytes areas = AreaBytesOf(now);
    return areas != state.Found && areas != state.LastSaved ? SaveQuestion::NotTheGameFile : SaveQuestion::None;
}

bool HoldsWhatWasSeen(const FileFindings& seen, const FileFindings& now) {
    return now.Identity == seen.Identity && AreaBytesOf(now) == AreaBytesOf(seen);
}

SaveQuestion QuestionAfterChange(const FileFindings& seen, const FileFindings& now) {
    if (!now.Recognised()) return SaveQuestion::NotTheGameFile;
    return now.Identity != seen.Identity ? SaveQuestion::Replaced : SaveQuestion::Changed;
}

}  // namespace trovix
