#pragma once
// How a step with the user's file (a look or a save, file_steps.h) failed: at which of its
// stages, why, and what the writes had left of the file by then.

#include <cstddef>
#include <cstdint>

#include "file_error.h"

namespace trovix {

// Where in a step with the file it failed.
enum class StepStage {
    Validate,  // the path given is empty: nothing was asked of the system
    Open,
    Read,   // the read of the three areas, through the step's own open
    Probe,  // a look's probe: the file could not be opened for a save now
    Write,
    Flush,  // only when the writes grew the file: the system could not confirm they reached the disk
    Close,
};

struct StepFailure {
    StepStage Step;
    std::size_t WriteIndex = 0;  // with Step == Write: index into the plan; with Flush or Close: the
                                 // plan's size (every write was made)
    FileError Error;
    // False only when the writes had grown the file and cutting it back failed too. When true,
    // the file has OriginalLength bytes again (or never grew).
    bool LengthRestored = true;
    std::uint64_t OriginalLength = 0;  // the length at the open (Steps Read, Write, Flush, Close)
    std::uint32_t PartWritten = 0;     // with Step == Write: bytes of the failed write that reached the file

    bool operator==(const StepFailure&) const = default;
};

}  // namespace trovix
