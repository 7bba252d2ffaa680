#pragma once
// What the window keeps of the file it loaded, so that a save can tell whether the file it holds
// now is still that file, and whether to ask the load's question again before writing it.

#include <optional>

#include "file_recogniser.h"
#include "save_plan.h"

namespace trovix {

struct LoadedFileState {
    FileIdentity Identity;               // of the file the load checked, or the last save wrote
    AreaBytes Found;                     // what the load found in the three areas
    std::optional<AreaBytes> LastSaved;  // what the last save left there
};

LoadedFileState StateAtLoad(const FileFindings& findings);

// After a save made `plan` over what its check found: that file is now the one loaded, and its
// areas hold what the plan left.
void RecordSave(LoadedFileState& state, const FileFindings& checked, const SavePlan& plan);

// The question a save asks before it writes, from what its own check finds now.
enum class SaveQuestion {
    None,            // the file is the one loaded (or last saved), and as the load or save left it
    Replaced,        // another file is in its place, and it looks like the game's file
    NotTheGameFile,  // another file or the same one changed since, and it does not look like the game's
    Changed,         // the same file, changed by another program while a question about it was open
};

// Replaced when the file is another one than was loaded (or last saved) and is recognised;
// NotTheGameFile when it is another and not recognised, or the same no longer recognised and
// its areas hold neither what the load found nor what the last save left.
SaveQuestion QuestionBeforeSaving(const LoadedFileState& state, const FileFindings& now);

// True when `now` is the file `seen` was of, and its three areas hold what they held.
bool HoldsWhatWasSeen(const FileFindings& seen, const FileFindings& now);

// The question asked again when the file no longer holds what the save was about (`seen`): its
// areas or identity differ now. Never None: the answer given was about something else.
// NotTheGameFile when the check does not recognise it; Replaced when it is another file; else
// Changed.
SaveQuestion QuestionAfterChange(const FileFindings& seen, const FileFindings& now);

}  // namespace trovix
