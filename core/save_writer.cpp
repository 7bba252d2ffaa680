#include "save_writer.h"

#include <algorithm>

#include "write_bytes.h"

namespace trovix::detail {
namespace {

StepFailure FailureAt(StepStage step, const FileError& error, std::size_t writeIndex, std::uint64_t originalLength) {
    return {.Step = step, .WriteIndex = writeIndex, .Error = error, .OriginalLength = originalLength};
}

// Cuts the open file back to `length` if it is longer, or if its length cannot be learnt.
// True when the file is known to be no longer than that afterwards.
bool RestoreLength(TargetFile& file, std::uint64_t length) {
    const auto now = file.Length();
    if (now && *now <= length) return true;
    return !file.Truncate(length).has_value();
}

// After a failed close the handle is gone: the file is opened again, by the same path, to give
// back its length. Only if it is still the same file, and never created.
bool RestoreLengthByReopening(const TargetFileOpener& open, const NativePath& path, const FileIdentity& identity,
                              std::uint64_t length) {
    auto again = open(path, OpenMode::Save);
    if (!again.File || again.Identity != identity) return false;
    const bool restored = again.Length <= length || !again.File->Truncate(length).has_value();
    // The length is given back before this close; whatever it says cannot make the file longer.
    (void)again.File->Close();
    return restored;
}

}  // namespace

std::optional<StepFailure> WritePlanThrough(OpenResult& opened, const TargetFileOpener& open, const NativePath& path,
                                            const SavePlan& plan) {
    auto& file = *opened.File;
    const std::uint64_t originalLength = opened.Length;
    std::uint64_t endOfWrites = 0;
    for (const PlannedWrite& write : plan)
        endOfWrites = std::max(endOfWrites, std::uint64_t{write.Offset} + WriteWidth);
    const bool grows = endOfWrites > originalLength;

    for (std::size_t i = 0; i < plan.size(); ++i) {
        const auto bytes = BytesOfWrite(plan[i]);
        if (const auto error = file.WriteAt(plan[i].Offset, bytes)) {
            // Earlier writes may have grown the file (or this one partly): give back the length
            // it had. The write's own failure is what the caller hears about; a failed close
            // after it adds nothing, and comes after the length is given back.
            StepFailure failure = FailureAt(StepStage::Write, error->Error, i, originalLength);
            failure.PartWritten = error->PartWritten;
            failure.LengthRestored = RestoreLength(file, originalLength);
            (void)file.Close();
            return failure;
        }
    }
    // A grown file is flushed while still open: an error writing the new bytes back must be
    // heard while the length can still be given back. A file that did not grow needs no flush
    // (a failed close then leaves its length as it was), so the usual save costs nothing more.
    if (grows) {
        if (const auto error = file.Flush()) {
            StepFailure failure = FailureAt(StepStage::Flush, *error, plan.size(), originalLength);
            failure.LengthRestored = RestoreLength(file, originalLength);
            (void)file.Close();
            return failure;
        }
    }
    if (const auto error = file.Close()) {
        StepFailure failure = FailureAt(StepStage::Close, *error, plan.size(), originalLength);
        if (grows) failure.LengthRestored = RestoreLengthByReopening(open, path, opened.Identity, originalLength);
        return failure;
    }
    return {};
}

}  // namespace trovix::detail
