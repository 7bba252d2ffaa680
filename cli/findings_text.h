#pragma once
// The recogniser's findings in trovix-cli's words: `show`'s listing of the three areas, and the
// areas that made `apply` refuse a file.

#include <string>

#include "file_error.h"
#include "file_recogniser.h"

namespace trovix::cli {

// One line per area, e.g. "pack:   zoo      (offset 2613932: 9E F4 8C 62)".
std::string FormatAreas(const FileFindings& findings);

// One indented line for each area that holds no known choice: its unknown bytes, or where the
// file ends. Empty when the file is recognised.
std::string FormatUnrecognised(const FileFindings& findings);

// "a pipe (FIFO)", "a character device", ...: what a path names that is no regular file.
std::string FileKindName(FileKind kind);

// Why a file could not be read, e.g. "No such file or directory".
std::string DescribeReadFailure(const FileError& failure);

}  // namespace trovix::cli
