#pragma once
// A save that writes only the file it checked: one open of the existing file for reading and
// writing, held against other saves, through which the three areas are read and recognised, the
// caller decides, and the plan is written. The path is never opened a second time, except to
// give the length back after a failed close, and then only if it is still the same file.

#include <functional>
#include <optional>

#include "file_recogniser.h"
#include "patch_writer.h"

namespace trovix {

struct CheckedSaveResult {
    // Step Open: the open (or its lock) was refused; Read: the check's reads failed; Write, Flush,
    // Close as ApplyPatchPlan. Succeeded also when the decision declined.
    PatchResult Result;
    std::optional<FileFindings> Findings;  // what the check found; set once the areas were read
    bool Declined = false;                 // the decision said no: nothing was written
};

// Whether to write, from what the check found; called while the file is open and held.
using SaveDecision = std::function<bool(const FileFindings&)>;

// Opens the existing file (never creates one), reads and recognises its areas, asks `decide`,
// and then makes the plan's writes through the same open as ApplyPatchPlan does.
CheckedSaveResult CheckAndApplyPatchPlan(const NativePath& path, const PatchPlan& plan, const SaveDecision& decide);

namespace detail {

// CheckAndApplyPatchPlan with the files `open` gives.
CheckedSaveResult CheckAndApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path,
                                             const PatchPlan& plan, const SaveDecision& decide);

}  // namespace detail

}  // namespace trovix
