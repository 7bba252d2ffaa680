#include "failure_message.h"

#include "system_text.h"

namespace trovix::cli {
namespace {

// What the user can do, by reason; empty where the system's reason says it all.
const char* Advice(FailureReason reason) {
    switch (reason) {
    case FailureReason::EmptyPath: return "Give the path of the file.";
    case FailureReason::FolderMissing: return "Check the path: its folder does not exist.";
    case FailureReason::FileMissing: return "Check the path: the file does not exist.";
    case FailureReason::NotAFile: return "The path names a folder; give the file inside it.";
    case FailureReason::ReadOnly: return "The file is read-only; clear its read-only flag and try again.";
    case FailureReason::AccessDenied:
        return "Run as a user who may write the file (as administrator for a game under Program Files).";
    case FailureReason::InUse: return "Another program holds the file; close it (the game?) and try again.";
    case FailureReason::DiskFull: return "Make room on the disk (or lift the file-size limit) and try again.";
    case FailureReason::Other: return "";
    }
    return "";
}

std::string Reason(const PatchFailure& failure) {
    return failure.SystemCode != 0 ? ": " + SystemMessage(failure.SystemCode) : std::string();
}

}  // namespace

std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan) {
    const std::string quoted = "'" + file + "'";
    std::string message;
    switch (failure.Step) {
    case PatchStep::Validate:
        message = "no file given. Nothing was written.";
        break;
    case PatchStep::Open:
        message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Write: {
        const PatchWrite& write = plan.at(failure.WriteIndex);
        message = "cannot write to " + quoted + " at offset " + std::to_string(write.Offset) +
                  " (write " + std::to_string(failure.WriteIndex + 1) + " of " +
                  std::to_string(plan.size()) + ")" + Reason(failure) + ". No further write was made";
        message += failure.LengthRestored
                       ? "; the file keeps its original length."
                       : ", and the file could not be cut back to its original length.";
        break;
    }
    case PatchStep::Close:
        message = "closing " + quoted + " after all writes failed" + Reason(failure) +
                  ". The writes may not all have reached the disk.";
        break;
    }
    const std::string advice = Advice(failure.Reason);
    if (!advice.empty()) message += " " + advice;
    return message;
}

}  // namespace trovix::cli
