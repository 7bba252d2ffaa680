#include <algorithm>
#include <array>
#include <vector>

#include "areas_left.h"
#include "file_steps_seam.h"
#include "save_writer.h"

namespace trovix {

bool StepResult::WritingDenied() const {
    if (!Failure || (Failure->Step != StepStage::Open && Failure->Step != StepStage::Probe)) return false;
    const FailureReason reason = Failure->Error.Reason;
    return reason == FailureReason::AccessDenied || reason == FailureReason::ReadOnly;
}

bool PlanChangesNothing(const FileFindings& findings, const SavePlan& plan) {
    // Only the bytes of the areas were read: a write elsewhere may change anything.
    const auto insideAnArea = [](const PlannedWrite& write) {
        return std::ranges::any_of(FileAreas, [&](const AreaPlace& area) {
            return write.Offset >= area.Offset && write.Offset - area.Offset + WriteWidth <= area.Length;
        });
    };
    return std::ranges::all_of(plan, insideAnArea) && LengthAfter(findings.FileLength, plan) == findings.FileLength &&
           AreasAfterPlan(findings, plan) == AreaBytesOf(findings);
}

namespace detail {
namespace {

StepResult FailedAt(StepStage step, const FileError& error, std::uint64_t originalLength) {
    StepResult result;
    result.Outcome = StepOutcome::Failed;
    result.Failure = StepFailure{.Step = step, .Error = error, .OriginalLength = originalLength};
    return result;
}

// Reads each of the three areas through the open file, and nothing else of it. An area the file
// ends before is read as empty, without asking the system.
std::variant<AreaBytes, FileError> ReadAreas(TargetFile& file, std::uint64_t length) {
    AreaBytes all;
    for (std::size_t i = 0; i < FileAreas.size(); ++i) {
        const AreaPlace& area = FileAreas[i];
        std::vector<std::uint8_t>& bytes = all[i];
        if (area.Offset < length)
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(area.Length, length - area.Offset)));
        if (bytes.empty()) continue;
        const auto read = file.ReadAt(area.Offset, bytes);
        if (const auto* error = std::get_if<FileError>(&read)) return *error;
        bytes.resize(std::get<std::size_t>(read));  // the file was cut shorter meanwhile
    }
    return all;
}

// Opens the target and reads its areas. On success `opened` holds the open file and the result
// its findings and final path; on any failure the file is released and the result says why.
StepResult OpenAndRead(const TargetFileOpener& open, const FileTarget& target, OpenMode mode, OpenResult& opened) {
    // No file was chosen, and the system is not asked.
    if (target.Path.empty()) return FailedAt(StepStage::Validate, {.Reason = FailureReason::EmptyPath}, 0);
    opened = open(target.Path, mode);
    if (!opened.File) return FailedAt(StepStage::Open, opened.Error, 0);
    const NativePath finalPath = opened.File->FinalPath();
    if (target.CopyIn)
        if (const auto skip = NotACopy(target.Path, *target.CopyIn, finalPath, opened.Links)) {
            (void)opened.File->Close();
            opened.File.reset();
            StepResult skipped;
            skipped.Outcome = StepOutcome::Skipped;
            skipped.Skip = skip;
            skipped.FinalPath = finalPath;
            return skipped;
        }
    const auto read = ReadAreas(*opened.File, opened.Length);
    if (const auto* error = std::get_if<FileError>(&read)) {
        // Nothing was written: whatever the close says changes nothing of the file.
        (void)opened.File->Close();
        opened.File.reset();
        StepResult failed = FailedAt(StepStage::Read, *error, opened.Length);
        failed.FinalPath = finalPath;
        return failed;
    }
    StepResult result;
    result.Findings = RecogniseAreas(opened.Length, std::get<AreaBytes>(read), opened.Identity);
    result.FinalPath = finalPath;
    return result;
}

// Ends a step that writes nothing: the close of a file only read can change nothing of it.
StepResult Closed(OpenResult& opened, StepResult result, StepOutcome outcome) {
    (void)opened.File->Close();
    result.Outcome = outcome;
    return result;
}

// Whether the file could be opened for a save now, asked through the look's own open; then closed.
StepResult ProbedWritable(OpenResult& opened, StepResult result) {
    if (const auto denied = opened.File->ProbeWritable()) {
        result.Failure = StepFailure{.Step = StepStage::Probe, .Error = *denied, .OriginalLength = opened.Length};
        return Closed(opened, std::move(result), StepOutcome::Failed);
    }
    return Closed(opened, std::move(result), StepOutcome::Done);
}

StepResult Written(OpenResult& opened, const TargetFileOpener& open, const FileTarget& target, const SavePlan& plan,
                   StepResult result) {
    if (const auto failure = WritePlanThrough(opened, open, target.Path, plan)) {
        result.Outcome = StepOutcome::Failed;
        result.Failure = failure;
    }
    return result;
}

// A denial a look can see past: the file may still be read, and may hold the plan's values.
bool LookCanTell(const StepFailure& failure) {
    const FailureReason reason = failure.Error.Reason;
    return failure.Step == StepStage::Open && (reason == FailureReason::AccessDenied ||
                                               reason == FailureReason::ReadOnly || reason == FailureReason::InUse);
}

}  // namespace

StepResult LookAtFileWith(const TargetFileOpener& open, const FileTarget& target, LookProbe probe) {
    OpenResult opened;
    StepResult result = OpenAndRead(open, target, OpenMode::Look, opened);
    if (!opened.File) return result;
    if (probe == LookProbe::Writable) return ProbedWritable(opened, std::move(result));
    return Closed(opened, std::move(result), StepOutcome::Done);
}

StepResult SaveSeenFileWith(const TargetFileOpener& open, const FileTarget& target, const FileFindings& seen,
                            const SavePlan& plan) {
    OpenResult opened;
    StepResult result = OpenAndRead(open, target, OpenMode::Save, opened);
    if (!opened.File) return result;
    const FileFindings& now = *result.Findings;
    if (now.Identity != seen.Identity || AreaBytesOf(now) != AreaBytesOf(seen))
        return Closed(opened, std::move(result), StepOutcome::Changed);
    if (target.CopyIn && !now.Recognised()) return Closed(opened, std::move(result), StepOutcome::Refused);
    return Written(opened, open, target, plan, std::move(result));
}

StepResult SaveByRuleWith(const TargetFileOpener& open, const FileTarget& target, SaveRule rule, const SavePlan& plan) {
    const bool force = rule.Force && !target.CopyIn;
    const auto decided = [&](const FileFindings& findings) -> std::optional<StepOutcome> {
        if (!findings.Recognised() && !force) return StepOutcome::Refused;
        if (PlanChangesNothing(findings, plan)) return StepOutcome::Unchanged;
        return std::nullopt;
    };
    OpenResult opened;
    if (rule.WriteNothing) {
        StepResult result = OpenAndRead(open, target, OpenMode::Look, opened);
        if (!opened.File) return result;
        if (const auto outcome = decided(*result.Findings)) return Closed(opened, std::move(result), *outcome);
        return ProbedWritable(opened, std::move(result));
    }
    StepResult result = OpenAndRead(open, target, OpenMode::Save, opened);
    if (!opened.File) {
        if (!result.Failure || !LookCanTell(*result.Failure)) return result;
        StepResult looked = LookAtFileWith(open, target, LookProbe::None);
        if (looked.Outcome == StepOutcome::Skipped) return looked;
        if (!looked.Findings) return result;
        if (decided(*looked.Findings) == StepOutcome::Unchanged) {
            looked.Outcome = StepOutcome::Unchanged;
            return looked;
        }
        result.Findings = std::move(looked.Findings);
        result.FinalPath = std::move(looked.FinalPath);
        return result;
    }
    if (const auto outcome = decided(*result.Findings)) return Closed(opened, std::move(result), *outcome);
    return Written(opened, open, target, plan, std::move(result));
}

}  // namespace detail

StepResult LookAtFile(const FileTarget& target, LookProbe probe) {
    return detail::LookAtFileWith(detail::OpenTargetFile, target, probe);
}

StepResult SaveSeenFile(const FileTarget& target, const FileFindings& seen, const SavePlan& plan) {
    return detail::SaveSeenFileWith(detail::OpenTargetFile, target, seen, plan);
}

StepResult SaveByRule(const FileTarget& target, SaveRule rule, const SavePlan& plan) {
    return detail::SaveByRuleWith(detail::OpenTargetFile, target, rule, plan);
}

}  // namespace trovix
