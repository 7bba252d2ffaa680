#pragma once
// The English message for a failed apply: what failed, in which file, the system's reason and
// what to do about it.

#include <string>

#include "patch_writer.h"

namespace trovix::cli {

// What the user can do about a failure of this reason; empty where the system's reason says it all.
const char* Advice(FailureReason reason);

std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan);

}  // namespace trovix::cli
