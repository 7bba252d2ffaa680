#pragma once
// What one run of trovix-cli did with each file it means (the file named, then its VirtualStore
// copies): the facts its text and its JSON report put into words.

#include <cstddef>
#include <optional>
#include <string>

#include "file_recogniser.h"
#include "file_steps.h"
#include "native_path.h"
#include "step_failure.h"

namespace trovix::cli {

enum class FileOutcome {
    Read,          // show: its areas were read
    Unreadable,    // show: it could not be read
    WouldWrite,    // dry run: apply would write it
    WouldRefuse,   // dry run: apply would refuse it, as it is not recognised
    WouldFail,     // dry run: apply could not read it, or not open it for writing
    Patched,       // apply: every write was made
    Unchanged,     // apply and dry run: every area the options name holds its new value already; nothing written
    Refused,       // apply: not recognised, so nothing was written
    Failed,        // apply: a step failed (see Failure)
    NotAttempted,  // apply: the copy, left alone because the file before it failed
    Skipped,       // a path in a VirtualStore that is no copy to write (see Skip), never read or written
};

struct FileReport {
    std::string Path;        // as given; for a copy, as worked out from the file's path
    NativePath Native = {};  // the same path in the system's form, the one opened
    NativePath Opened = {};  // the file the open reached, as the system names it; empty when unknown
    bool IsCopy = false;
    std::optional<StoreFolder> CopyIn = {};  // a copy's store, which each step checks it against
    std::size_t Given = 0;                   // the index of the FILE operand it belongs to (a copy: its file's)
    FileOutcome Outcome = FileOutcome::NotAttempted;
    std::optional<FileFindings> Findings = {};  // what the check read
    std::optional<StepFailure> Failure = {};    // why it could not be read, opened or written
    std::string FailureText = {};               // that failure as the error output words it
    std::optional<CopySkip> Skip = {};          // with Skipped: why it is no copy to write

    FileTarget Target() const { return {Native, CopyIn}; }
};

// Whether nothing is left to do for the file: read, written, or (would be) written already.
inline bool Succeeded(FileOutcome outcome) {
    return outcome == FileOutcome::Read || outcome == FileOutcome::WouldWrite || outcome == FileOutcome::Patched ||
           outcome == FileOutcome::Unchanged;
}

}  // namespace trovix::cli
