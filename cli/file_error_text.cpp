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

const char* PathAdvice(FailureReason reason) {
    switch (reason) {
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
    default: return "";
    }
}

std::string ReadFailureText(const std::string& file, const FileError& error) {
    std::string text = FileErrorFact(error) + ClosedFolderNote(file, error) + ".";
    const std::string advice = PathAdvice(error.Reason);
    if (!advice.empty()) text += " " + advice;
    return text;
}

}  // namespace trovix::cli
