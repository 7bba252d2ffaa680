#pragma once
// The save and the visit through the files a given opener makes rather than the system's
// (ApplyPatchPlan and VisitFile pass OpenTargetFile): how the visit makes its save through its own
// open, and how the tests put a fault-injecting file in front of the real one. Core's own code
// and the tests include this; the front ends never do.

#include "file_visit.h"
#include "patch_writer.h"
#include "target_file.h"

namespace trovix::detail {

// ApplyPatchPlan with the files `open` gives.
PatchResult ApplyPatchPlanWith(const TargetFileOpener& open, const NativePath& path, const PatchPlan& plan);

// Makes every write of the plan through the open file and closes it, as ApplyPatchPlan does
// after its open; `open` and `path` serve only the reopening that gives the length back after a
// failed close.
PatchResult WritePlanThrough(OpenResult& opened, const TargetFileOpener& open, const NativePath& path,
                             const PatchPlan& plan);

// VisitFile with the files `open` gives.
VisitResult VisitFileWith(const TargetFileOpener& open, const NativePath& path, const FileVisit& visit);

}  // namespace trovix::detail
