#pragma once
// A file error in trovix-cli's words, one wording for show, the dry run and apply: what the path
// names or what the system said, and what the user can do about it.

#include <string>

#include "file_error.h"

namespace trovix::cli {

// "it is a folder, not a file", "it is a pipe (FIFO), not a file"; "No such file or directory"
// for a missing file or folder; else the system's own text ("Resource temporarily unavailable").
std::string FileErrorFact(const FileError& error);

// What to do when the fault lies in the path or with another program, whatever was being done
// with the file: a folder, a special file, a file used as a folder, a file in use. Empty otherwise.
const char* PathAdvice(FailureReason reason);

// Why `file` could not be read, as show and the dry run say it after "cannot read ...: ": the
// fact, the folder that may not be entered, then the advice; ends in a full stop.
std::string ReadFailureText(const std::string& file, const FileError& error);

}  // namespace trovix::cli
