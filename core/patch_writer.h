#pragma once
// Applies a PatchPlan to a file in place: one open, the positioned writes in plan order, one
// close (and a flush before it when the writes grew the file), reading nothing of it. A save that
// reads the areas first is a visit (file_visit.h), which makes these writes through its own open:
// the steps and the failure here are the visit's too.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "file_error.h"
#include "native_path.h"
#include "patch_plan.h"

namespace trovix {

// Which step of ApplyPatchPlan (or of a visit of the file, see file_visit.h) failed.
enum class PatchStep {
    Path,  // no path was given: nothing was asked of the system
    Open,
    Read,      // the check's read of the three areas, through the visit's own open
    Writable,  // the load's check that the file could be opened for a save now
    Write,
    Flush,  // only when the writes grew the file: the system could not confirm they reached the disk
    Close,
};

struct PatchFailure {
    PatchStep Step;
    std::size_t WriteIndex = 0;  // with Step == Write: index into the plan; with Flush or Close: the
                                 // plan's size (every write was made)
    FileError Error;
    // False only when the writes had grown the file and cutting it back failed too. When true,
    // the file has OriginalLength bytes again (or never grew).
    bool LengthRestored = true;
    std::uint64_t OriginalLength = 0;  // the length at the open (Steps Read, Write, Flush, Close)
    std::uint32_t Landed = 0;          // with Step == Write: bytes of the failed write that reached the file

    bool operator==(const PatchFailure&) const = default;
};

class [[nodiscard]] PatchResult {
public:
    PatchResult() = default;
    PatchResult(PatchFailure failure) : failure_(failure) {}

    bool Succeeded() const { return !failure_; }
    explicit operator bool() const { return Succeeded(); }
    const std::optional<PatchFailure>& Failure() const { return failure_; }

private:
    std::optional<PatchFailure> failure_;
};

// Opens the existing regular file for reading and writing (never created, never truncated), makes every write of the
// plan in order and closes it. A write beyond the end grows the file with zero bytes; then the
// writes are flushed before the close, so that an error writing them back is still heard while
// the file is open. No reported failure leaves the file longer than it was: on a failed write no
// further write is made, and after a failed write, flush or close the file is cut back to the
// length it had when opened (LengthRestored says whether that worked). The file is released on
// every path. While open, others may only read it, and another save of it is refused as InUse.
PatchResult ApplyPatchPlan(const NativePath& path, const PatchPlan& plan);
inline PatchResult ApplyPatchPlan(const std::filesystem::path& path, const PatchPlan& plan) {
    return ApplyPatchPlan(path.native(), plan);
}

}  // namespace trovix
