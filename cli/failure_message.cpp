#include "failure_message.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "display_text.h"
#include "show.h"
#include "system_text.h"

namespace trovix::cli {

const char* Advice(FailureReason reason) {
    switch (reason) {
    case FailureReason::EmptyPath: return "Give the path of the file.";
    case FailureReason::FolderMissing: return "Check the path: its folder does not exist.";
    case FailureReason::FileMissing: return "Check the path: the file does not exist.";
    case FailureReason::NotAFile: return "The path names a folder; give the file inside it.";
    case FailureReason::SpecialFile: return "Give the path of the game's file.";
    case FailureReason::FileAsFolder:
        return "Check the path: a part of it that should be a folder is a file (a '/' after the file's name?).";
#ifdef _WIN32
    case FailureReason::ReadOnly: return "The file is read-only; clear its read-only flag and try again.";
    case FailureReason::ReadOnlyMedium: return "The disk is write-protected; allow writing to it and try again.";
    case FailureReason::Locked: return "The system locks the file against any change; unlock it and try again.";
    case FailureReason::AccessDenied:
        return "Run as a user who may write the file (as administrator for a game under Program Files).";
#else
    case FailureReason::ReadOnly:
        return "The file is read-only (nobody may write it); make it writable (chmod u+w) and try again.";
    case FailureReason::ReadOnlyMedium:
        return "The file system is mounted read-only; remount it read-write (or copy the game elsewhere) and try "
               "again.";
    case FailureReason::Locked:
        return "The file is immutable or append-only, which even root may not write; clear that "
               "(chattr -i -a, see lsattr) and try again.";
    case FailureReason::AccessDenied:
        return "Your permissions do not allow writing the file: change them (chmod u+rw) if it is yours, "
               "or run as a user who may write it.";
#endif
    case FailureReason::InUse: return "Another program holds the file; close it (the game?) and try again.";
    case FailureReason::DiskFull: return "Make room on the disk (or lift the file-size limit) and try again.";
    case FailureReason::Other: return "";
    }
    return "";
}

namespace {

std::string Reason(const PatchFailure& failure) {
    return failure.SystemCode != 0 ? ": " + SystemMessage(failure.SystemCode) : std::string();
}

std::string Count(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "all 7 writes", "the 1 write"
std::string AllWrites(std::size_t n) { return n == 1 ? "the 1 write" : "all " + Count(n, "write", "writes"); }

enum class AreaState { Untouched, Partly, Written };

// What a failed save left in each area the plan touches, in plan order, as "pack written,
// ARROW partly written, METER untouched". Writes before `made` were made whole; write `made`
// (if any) may have landed partly; nothing after it. Bytes from `kept` on were cut off again.
std::string AreasLeft(const PatchPlan& plan, std::size_t made, std::uint64_t kept) {
    std::string text;
    for (const AreaPlace& area : FileAreas) {
        bool any = false, whole = true, inPlan = false;
        for (std::size_t i = 0; i < plan.size(); ++i) {
            const PatchWrite& write = plan[i];
            if (write.Offset < area.Offset || write.Offset >= area.Offset + area.Length) continue;
            inPlan = true;
            const std::uint64_t offset = write.Offset;
            const bool landed = i < made && offset + WriteWidth <= kept;
            const bool touched = i <= made && offset < kept;
            any = any || touched;
            whole = whole && landed;
        }
        if (!inPlan) continue;
        const AreaState state = !any ? AreaState::Untouched : whole ? AreaState::Written : AreaState::Partly;
        text += text.empty() ? "" : ", ";
        text += std::string(area.Name) + (state == AreaState::Written  ? " written"
                                          : state == AreaState::Partly ? " partly written"
                                                                       : " untouched");
    }
    return text;
}

std::string LengthLeft(const PatchFailure& failure) {
    return failure.LengthRestored ? "the file keeps its original length"
                                  : "the file could not be cut back to its original length of " +
                                        Count(failure.OriginalLength, "byte", "bytes");
}

}  // namespace

std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan) {
    const std::string quoted = Quoted(file);
    const std::uint64_t kept =
        failure.LengthRestored ? failure.OriginalLength : std::numeric_limits<std::uint64_t>::max();
    std::string message;
    switch (failure.Step) {
    case PatchStep::Validate: message = "no file given. Nothing was written."; break;
    case PatchStep::Open:
        if (failure.Reason == FailureReason::FileMissing)
            return "cannot patch " + quoted + ": no such file. apply changes an existing file and never creates one.";
        if (failure.Reason == FailureReason::SpecialFile)
            message = "cannot patch " + quoted + ": it is " + FileKindName(failure.Kind) +
                      ", not a file. Nothing was written.";
        else
            message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Write: {
        const PatchWrite& write = plan.at(failure.WriteIndex);
        message = "cannot write to " + quoted + " at offset " + std::to_string(write.Offset) + " (write " +
                  std::to_string(failure.WriteIndex + 1) + " of " + std::to_string(plan.size()) + ")" +
                  Reason(failure) + ". No further write was made; " + LengthLeft(failure) +
                  ". Areas: " + AreasLeft(plan, failure.WriteIndex, kept) + ".";
        break;
    }
    case PatchStep::Flush:
        message = "writing " + quoted + " back to the disk failed after " + AllWrites(plan.size()) + Reason(failure) +
                  "; " + LengthLeft(failure) + ". Areas: " + AreasLeft(plan, plan.size(), kept) +
                  " (what is written may not have reached the disk).";
        break;
    case PatchStep::Close:
        message = "closing " + quoted + " failed after " + AllWrites(plan.size()) +
                  (plan.size() == 1 ? " was made" : " were made") + Reason(failure) + "; " + LengthLeft(failure) +
                  ". Areas: " + AreasLeft(plan, plan.size(), kept) +
                  " (what is written may not have reached the disk).";
        break;
    }
    const std::string advice = Advice(failure.Reason);
    if (!advice.empty()) message += " " + advice;
    return message;
}

}  // namespace trovix::cli
