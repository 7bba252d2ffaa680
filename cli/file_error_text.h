#pragma once
// A file error in trovix-cli's words, one wording for show, the dry run and apply: what the path
// names or what the system said, and what the user can do about it.

#include <string>

#include "file_error.h"

namespace trovix::cli {

// "it is a folder, not a file", "it is a pipe (FIFO), not a file"; "No such file or directory"
// for a missing file or folder; else the system's own text ("Resource temporarily unavailable").
std::string FileErrorFact(const FileError& error);

enum class FileUse { Reading, Writing };

// What the user can do about `error`, met while reading or writing `file`; empty where the
// system's reason says it all. For reading, only faults of the path or of another program (a
// folder, a special file, a file used as a folder, a file in use) have advice; for writing,
// every reason, fitted to who runs the program (a folder that may not be entered, another
// user's file, an elevated program on Windows).
std::string FileErrorAdvice(const std::string& file, const FileError& error, FileUse use);

// Why `file` could not be read, as show and the dry run say it after "cannot read ...: ": the
// fact, the folder that may not be entered, then the advice; ends in a full stop.
std::string ReadFailureText(const std::string& file, const FileError& error);

}  // namespace trovix::cli
