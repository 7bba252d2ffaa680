#pragma once
// The English message for a failed apply: what failed, in which file, the system's reason and
// what to do about it.

#include <string>

#include "file_recogniser.h"
#include "patch_writer.h"

namespace trovix::cli {

// What the user can do about a failure of this reason; empty where the system's reason says it all.
const char* Advice(FailureReason reason);

// The advice for this failure: as Advice, but fitted to who runs the program (a file of another
// user cannot be made writable by this one).
std::string AdviceFor(const PatchFailure& failure);

// `before`, when given, is what the check read from the areas: an area whose bytes are all as
// they were is then untouched, even where a write made before the failure put the same bytes.
std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan,
                            const FileFindings* before = nullptr);

}  // namespace trovix::cli
