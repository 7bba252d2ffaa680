#pragma once
// The steps of file_steps.h through the files a given opener makes rather than the system's:
// how the tests put a fault-injecting or swapping file in front of the real one. Core's own
// file_steps.cpp and the tests include this; the front ends never do.

#include "file_steps.h"
#include "target_file.h"

namespace trovix::detail {

StepResult LookAtFileWith(const TargetFileOpener& open, const FileTarget& target, LookProbe probe);
StepResult SaveSeenFileWith(const TargetFileOpener& open, const FileTarget& target, const FileFindings& seen,
                            const SavePlan& plan);
StepResult SaveByRuleWith(const TargetFileOpener& open, const FileTarget& target, SaveRule rule, const SavePlan& plan);

}  // namespace trovix::detail
