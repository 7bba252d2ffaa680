#include "failure_message.h"

#include <algorithm>
#include <limits>
#include <map>
#include <vector>

#include "areas_left.h"
#include "closed_folder.h"
#include "display_text.h"
#include "findings_text.h"
#include "system_text.h"

namespace trovix::cli {

const char* Advice(FailureReason reason) {
    switch (reason) {
    case FailureReason::EmptyPath: return "Give the path of the file.";
    case FailureReason::FolderMissing: return "Check the path: its folder does not exist.";
    case FailureReason::FileMissing: return "Check the path: the file does not exist.";
    case FailureReason::NotAFile: return "The path names a folder; give the file inside it.";
    case FailureReason::SpecialFile: return "Give the path of the game's file.";
#ifdef _WIN32
    case FailureReason::FileAsFolder:
        return "Check the path: a part of it that should be a folder is a file (a '\\' after the file's name?).";
    case FailureReason::ReadOnly: return "The file is read-only; clear its read-only flag and try again.";
    case FailureReason::ReadOnlyMedium: return "The disk is write-protected; allow writing to it and try again.";
    case FailureReason::Locked: return "The system locks the file against any change; unlock it and try again.";
    case FailureReason::AccessDenied:
        return "Run as a user who may write the file (as administrator for a game under Program Files).";
#else
    case FailureReason::FileAsFolder:
        return "Check the path: a part of it that should be a folder is a file (a '/' after the file's name?).";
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
    return failure.Error.SystemCode != 0 ? ": " + SystemMessage(failure.Error.SystemCode) : std::string();
}

std::string Count(std::uint64_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "all 7 writes", "the 1 write"
std::string AllWrites(std::size_t n) { return n == 1 ? "the 1 write" : "all " + Count(n, "write", "writes"); }

// What a failed save left in each area the plan touches, in plan order, as "pack written,
// ARROW partly written, METER untouched" (see AreasLeftAfter).
std::string AreasLeft(const PatchFailure& failure, const PatchPlan& plan, const FileFindings* before) {
    std::string text;
    for (const AreaLeftAfter& area : AreasLeftAfter(failure, plan, before)) {
        text += text.empty() ? "" : ", ";
        text += area.Place.Name;
        switch (area.State) {
        case AreaLeft::Untouched: text += " untouched"; break;
        case AreaLeft::Written: text += " written"; break;
        case AreaLeft::PartlyWritten: text += " partly written"; break;
        }
    }
    return text;
}

std::string LengthLeft(const PatchFailure& failure) {
    return failure.LengthRestored ? "the file keeps its original length"
                                  : "the file could not be cut back to its original length of " +
                                        Count(failure.OriginalLength, "byte", "bytes");
}

}  // namespace

std::string AdviceFor(const PatchFailure& failure) {
#ifdef _WIN32
    if (failure.Error.Elevated && failure.Error.Reason == FailureReason::AccessDenied)
        return "trovix-cli already runs as administrator, so rights are not the cause. Check that the file is not "
               "read-only (Properties, General), that the permissions of the file and of its folder let "
               "Administrators modify it (Properties, Security), and that Controlled Folder Access does not block "
               "trovix-cli.exe (Windows Security > Virus & threat protection > Manage ransomware protection > Allow "
               "an app through Controlled folder access); then try again.";
#else
    if (failure.Error.NotOwner && failure.Error.Reason == FailureReason::ReadOnly)
        return "The file is read-only and belongs to another user, who (or root) must make it writable; or run as "
               "its owner.";
    if (failure.Error.NotOwner && failure.Error.Reason == FailureReason::AccessDenied)
        return "The file belongs to another user and your permissions do not allow writing it: run as a user who "
               "may write it, or ask its owner to allow it.";
#endif
    return Advice(failure.Error.Reason);
}

std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan,
                            const FileFindings* before) {
    const std::string quoted = Quoted(file);
    std::string message;
    switch (failure.Step) {
    case PatchStep::Path: message = "no file given. Nothing was written."; break;
    case PatchStep::Open:
        if (failure.Error.Reason == FailureReason::FileMissing)
            return "cannot patch " + quoted + ": no such file. apply changes an existing file and never creates one.";
        if (failure.Error.Reason == FailureReason::SpecialFile)
            message = "cannot patch " + quoted + ": it is " + FileKindName(failure.Error.Kind) +
                      ", not a file. Nothing was written.";
        else if (failure.Error.Reason == FailureReason::NotAFile)
            message = "cannot patch " + quoted + ": it is a folder, not a file. Nothing was written.";
        else
            message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Writable:
        message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Read:
        message = "cannot read " + quoted + " to check it" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Write: {
        const PatchWrite& write = plan.at(failure.WriteIndex);
        message = "cannot write to " + quoted + " at offset " + std::to_string(write.Offset) + " (write " +
                  std::to_string(failure.WriteIndex + 1) + " of " + std::to_string(plan.size()) + ")" +
                  Reason(failure) + ". No further write was made; " + LengthLeft(failure) +
                  ". Areas: " + AreasLeft(failure, plan, before) + ".";
        break;
    }
    case PatchStep::Flush:
        message = "writing " + quoted + " back to the disk failed after " + AllWrites(plan.size()) + Reason(failure) +
                  "; " + LengthLeft(failure) + ". Areas: " + AreasLeft(failure, plan, before) +
                  " (what is written may not have reached the disk).";
        break;
    case PatchStep::Close:
        message = "closing " + quoted + " failed after " + AllWrites(plan.size()) +
                  (plan.size() == 1 ? " was made" : " were made") + Reason(failure) + "; " + LengthLeft(failure) +
                  ". Areas: " + AreasLeft(failure, plan, before) + " (what is written may not have reached the disk).";
        break;
    }
    const std::string closed = ClosedFolderAdvice(file, failure.Error);
    const std::string advice = closed.empty() ? AdviceFor(failure) : closed;
    if (!advice.empty()) message += " " + advice;
    return message;
}

}  // namespace trovix::cli
