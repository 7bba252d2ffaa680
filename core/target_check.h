#pragma once
// The load's check of a chosen file, without touching it: one open for looking, through which
// the three areas are read and recognised and the caller decides; then, through that same open,
// whether the file could be opened for a save now. The path is opened once.

#include <functional>
#include <optional>

#include "file_error.h"
#include "file_recogniser.h"
#include "native_path.h"

namespace trovix {

struct TargetCheckResult {
    std::optional<FileError> Failure;      // why the file cannot be read, or could not be saved now
    std::optional<FileFindings> Findings;  // what the areas hold; set once they were read
    bool Declined = false;                 // the decision said no: writability was not checked

    bool Succeeded() const { return !Failure && !Declined; }
};

// Whether to go on with a file, from what its areas hold; called while the file is open.
using TargetDecision = std::function<bool(const FileFindings&)>;

// Reads and recognises the file's areas, asks `decide`, and then checks that the file may be
// opened for reading and writing now (never created, never truncated). Nothing is written, so
// the file's bytes, length and times stay as they were.
TargetCheckResult CheckTargetFile(const NativePath& path, const TargetDecision& decide);

}  // namespace trovix
