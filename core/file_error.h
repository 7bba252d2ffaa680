#pragma once
// Why an operation on the user's file failed: the one vocabulary of the open, the reads, the
// writes and the close, which the front ends only put into words.

#include <cstdint>

namespace trovix {

// Why it failed, in the terms a user can act on.
enum class FailureReason {
    EmptyPath,       // no file was chosen
    FolderMissing,   // the folder in the path does not exist
    FileMissing,     // the file does not exist (a missing file is never created)
    NotAFile,        // the path names a folder
    SpecialFile,     // the path names a device, a pipe or a socket (see FileError::Kind)
    FileAsFolder,    // a part of the path that must be a folder is a file (e.g. "file.wpc/")
    ReadOnly,        // the file is marked read-only (readable, but nobody may write it)
    ReadOnlyMedium,  // the file system or the disk is read-only (read-only mount, write-protected)
    Locked,          // the file may not be changed even by its owner (immutable or append-only)
    AccessDenied,    // the system denies access (e.g. Program Files without elevation)
    InUse,           // another program holds the file
    DiskFull,        // no room to grow the file
    Other,           // anything else: see SystemCode
};

// What a path names when it is not a regular file, a folder aside.
enum class FileKind { Unknown, CharacterDevice, BlockDevice, Pipe, Socket };

struct FileError {
    FailureReason Reason;
    std::uint32_t SystemCode = 0;       // errno or GetLastError(); 0 when the system was not asked
    FileKind Kind = FileKind::Unknown;  // with Reason == SpecialFile
    bool NotOwner = false;              // with ReadOnly or AccessDenied: the file is another user's (POSIX)
    bool BehindClosedFolder = false;    // with AccessDenied: a folder on the path may not be entered (POSIX)
    bool Elevated = false;              // with AccessDenied: the program runs elevated (Windows)

    bool operator==(const FileError&) const = default;
};

}  // namespace trovix
