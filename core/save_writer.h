#pragma once
// The writes of a save, through the file the save opened and read (file_steps.cpp): the
// positioned writes in plan order, one close, and a flush before it when the writes grew the
// file. Core's own; the front ends see only the failure it gives (step_failure.h).

#include <optional>

#include "native_path.h"
#include "save_plan.h"
#include "step_failure.h"
#include "target_file.h"

namespace trovix::detail {

// Makes every write of the plan in order through the open file and closes it. A write beyond
// the end grows the file with zero bytes; then the writes are flushed before the close, so that
// an error writing them back is still heard while the file is open. No reported failure leaves
// the file longer than it was: on a failed write no further write is made, and after a failed
// write, flush or close the file is cut back to the length it had when opened (LengthRestored
// says whether that worked). The file is released on every path. `open` and `path` serve only
// the reopening that gives the length back after a failed close.
std::optional<StepFailure> WritePlanThrough(OpenResult& opened, const TargetFileOpener& open, const NativePath& path,
                                            const SavePlan& plan);

}  // namespace trovix::detail
