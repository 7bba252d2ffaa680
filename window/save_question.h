#pragma once
// What the window keeps of the file it loaded, so that a save can tell whether the file it holds
// now is still that file, and whether to ask the load's question again before writing it.

#include <optional>

#include "file_recogniser.h"
#include "patch_plan.h"

namespace trovix {

struct LoadedFileState {
    FileIdentity Identity;               // of the file the load checked, or the last save wrote
    AreaBytes Found;                     // what the load found in the three areas
    std::optional<AreaBytes> LastSaved;  // what the last save left there
};

LoadedFileState StateAtLoad(const FileFindings& findings);

// After a save made `plan` over what its check found: that file is now the one loaded, and its
// areas hold what the plan left.
void RecordSave(LoadedFileState& state, const FileFindings& checked, const PatchPlan& plan);

// True when the save must ask again: the file is another one than was loaded (or last saved), or
// it is no longer recognised and its areas hold neither what the load found nor what the last
// save left.
bool AsksBeforeSaving(const LoadedFileState& state, const FileFindings& now);

}  // namespace trovix
