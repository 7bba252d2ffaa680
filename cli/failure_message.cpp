#include "failure_message.h"

#include "areas_left.h"
#include "closed_folder.h"
#include "counted.h"
#include "display_text.h"
#include "file_error_text.h"
#include "utf8_system_error_text.h"

namespace trovix::cli {
namespace {

// What the user can do about a failure of this reason; empty where the system's reason says it all.
const char* Advice(FailureReason reason) {
    if (const char* advice = PathAdvice(reason); *advice != '\0') return advice;
    switch (reason) {
    case FailureReason::EmptyPath: return "Give the path of the file.";
    case FailureReason::FolderMissing: return "Check the path: its folder does not exist.";
    case FailureReason::FileMissing: return "Check the path: the file does not exist.";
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
    case FailureReason::DiskFull: return "Make room on the disk (or lift the file-size limit) and try again.";
    default: return "";
    }
}

std::string Reason(const PatchFailure& failure) {
    return failure.Error.SystemCode != 0 ? ": " + Utf8SystemErrorText(failure.Error.SystemCode) : std::string();
}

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
                                        Counted(failure.OriginalLength, "byte", "bytes");
}

// What a save that failed after reaching its writes left: "2 of 7 writes made; the file keeps its
// original length. Areas: pack written, ARROW partly written, METER untouched". The writes made
// are those before the one that failed (every one, after a failed flush or close); the areas say
// what of the failed one landed.
std::string WhatWasLeft(const PatchFailure& failure, const PatchPlan& plan, const FileFindings* before) {
    const std::size_t made = failure.Step == PatchStep::Write ? failure.WriteIndex : plan.size();
    return std::to_string(made) + " of " + Counted(plan.size(), "write", "writes") + " made; " + LengthLeft(failure) +
           ". Areas: " + AreasLeft(failure, plan, before);
}

// The advice for this failure: as Advice, but fitted to who runs the program (a file of another
// user cannot be made writable by this one).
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

}  // namespace

std::string DescribeFailure(const std::string& file, const PatchFailure& failure, const PatchPlan& plan,
                            const FileFindings* before) {
    const std::string quoted = Quoted(file);
    std::string message;
    switch (failure.Step) {
    case PatchStep::Path: message = "no file given. Nothing was written."; break;
    case PatchStep::Open:
        if (failure.Error.Reason == FailureReason::FileMissing)
            return "cannot patch " + quoted + ": no such file. apply changes an existing file and never creates one.";
        if (failure.Error.Reason == FailureReason::SpecialFile || failure.Error.Reason == FailureReason::NotAFile)
            message = "cannot patch " + quoted + ": " + FileErrorFact(failure.Error) + ". Nothing was written.";
        else
            message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Writable:
        message = "cannot open " + quoted + " for writing" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Read:
        message = "cannot read " + quoted + " to check it" + Reason(failure) + ". Nothing was written.";
        break;
    case PatchStep::Write:
        message = "cannot write to " + quoted + " at offset " + std::to_string(plan.at(failure.WriteIndex).Offset) +
                  " (write " + std::to_string(failure.WriteIndex + 1) + " of " + std::to_string(plan.size()) + ")" +
                  Reason(failure) + ". " + WhatWasLeft(failure, plan, before) + ".";
        break;
    case PatchStep::Flush:
        message = "writing " + quoted + " back to the disk failed" + Reason(failure) + ". " +
                  WhatWasLeft(failure, plan, before) + " (what is written may not have reached the disk).";
        break;
    case PatchStep::Close:
        message = "closing " + quoted + " failed" + Reason(failure) + ". " + WhatWasLeft(failure, plan, before) +
                  " (what is written may not have reached the disk).";
        break;
    }
    const std::string closed = ClosedFolderAdvice(file, failure.Error);
    const std::string advice = closed.empty() ? AdviceFor(failure) : closed;
    if (!advice.empty()) message += " " + advice;
    return message;
}

}  // namespace trovix::cli
