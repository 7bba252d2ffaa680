#include "file_error_text.h"

#include <system_error>

#include "closed_folder.h"
#include "utf8_system_error_text.h"

namespace trovix::cli {
namespace {

// What a path names that is no regular file.
const char* FileKindName(FileKind kind) {
    switch (kind) {
    case FileKind::CharacterDevice: return "a character device";
    case FileKind::BlockDevice: return "a block device";
    case FileKind::Pipe: return "a pipe (FIFO)";
    case FileKind::Socket: return "a socket";
    case FileKind::Unknown: break;
    }
    return "no regular file";
}

}  // namespace

std::string FileErrorFact(const FileError& error) {
    switch (error.Reason) {
    case FailureReason::FileMissing:
    case FailureReason::FolderMissing: return std::make_error_code(std::errc::no_such_file_or_directory).message();
    case FailureReason::NotAFile: return "it is a folder, not a file";
    case FailureReason::SpecialFile: return std::string("it is ") + FileKindName(error.Kind) + ", not a file";
    default: return Utf8SystemErrorText(error.SystemCode);
    }
}

std::string FileErrorAdvice(const std::string& file, const FileError& error, FileUse use) {
    // Faults of the path, or of another program, whatever the file was opened for.
    switch (error.Reason) {
    case FailureReason::NotAFile: return "The path names a folder; give the file inside it.";
    case FailureReason::SpecialFile: return "Give the path of the game's file.";
#ifdef _WIN32
    case FailureReason::FileAsFolder:
        return "Check the path: a part of it that should be a folder is a file (a '\\' after the file's name?).";
#else
    case FailureReason::FileAsFolder:
        return "Check the path: a part of it that should be a folder is a file (a '/' after the file's name?).";
#endif
    case FailureReason::InUse: return "Another program holds the file; close it (the game?) and try again.";
    default: break;
    }
    if (use == FileUse::Reading) return {};
    if (std::string closed = ClosedFolderAdvice(file, error); !closed.empty()) return closed;
        // Fitted to who runs the program: a file of another user cannot be made writable by this one.
#ifdef _WIN32
    if (error.Elevated && error.Reason == FailureReason::AccessDenied)
        return "trovix-cli already runs as administrator, so rights are not the cause. Check that the file is not "
               "read-only (Properties, General), that the permissions of the file and of its folder let "
               "Administrators modify it (Properties, Security), and that Controlled Folder Access does not block "
               "trovix-cli.exe (Windows Security > Virus & threat protection > Manage ransomware protection > Allow "
               "an app through Controlled folder access); then try again.";
#else
    if (error.NotOwner && error.Reason == FailureReason::ReadOnly)
        return "The file is read-only and belongs to another user, who (or root) must make it writable; or run as "
               "its owner.";
    if (error.NotOwner && error.Reason == FailureReason::AccessDenied)
        return "The file belongs to another user and your permissions do not allow writing it: run as a user who "
               "may write it, or ask its owner to allow it.";
#endif
    switch (error.Reason) {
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
    default: return {};
    }
}

std::string ReadFailureText(const std::string& file, const FileError& error) {
    std::string text = FileErrorFact(error) + ClosedFolderNote(file, error) + ".";
    const std::string advice = FileErrorAdvice(file, error, FileUse::Reading);
    if (!advice.empty()) text += " " + advice;
    return text;
}

}  // namespace trovix::cli
