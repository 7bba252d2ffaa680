#pragma once
// What a save leaves in the areas: each area's bytes once every write of the plan is made, and
// after a failed save the state of each area it writes, from the failure and the bytes the check
// read before the writes. The one reckoning the window and trovix-cli both put into words.

#include <vector>

#include "file_recogniser.h"
#include "step_failure.h"

namespace trovix {

// What each area holds once the plan's writes are made over the file the findings describe: a
// file the writes grow gets zeros up to them, in whichever areas it then reaches.
AreaBytes AreasAfterPlan(const FileFindings& before, const SavePlan& plan);

enum class AreaLeft {
    Untouched,      // no byte of it landed, or (with the bytes read before) each is as it was
    Written,        // every byte holds what the plan puts there
    PartlyWritten,  // anything else
};

struct AreaLeftByFailure {
    AreaPlace Place;
    AreaLeft State;
};

// The areas the plan writes, in FileAreas order. The writes before the failed one count whole,
// the failed one with the bytes of it that landed (StepFailure::PartWritten), and none after; after a
// failed flush or close every write counts. What lay past the original length counts as gone
// when that length was given back. `before` (may be null) is what the check found.
std::vector<AreaLeftByFailure> AreasLeftByFailure(const StepFailure& failure, const SavePlan& plan,
                                                  const FileFindings* before);

}  // namespace trovix
