#pragma once
// The English message for a failed apply: what failed, in which file, the system's reason and
// what to do about it.

#include <string>

#include "file_recogniser.h"
#include "step_failure.h"

namespace trovix::cli {

// `before`, when not null, is what the check read from the areas: an area whose bytes are all as
// they were is then untouched, even where a write made before the failure put the same bytes.
std::string DescribeFailure(const std::string& file, const StepFailure& failure, const SavePlan& plan,
                            const FileFindings* before);

}  // namespace trovix::cli
