#pragma once
// The words for a file behind a folder this user may not enter: the folder, and the permission
// it lacks, are what the user must change, not the file.

#include <string>

#include "file_error.h"

namespace trovix::cli {

// " (the folder 'dir' may not be entered: it lacks search permission, x, for you)" when the
// error says the file lies behind such a folder; empty otherwise.
std::string ClosedFolderNote(const std::string& file, const FileError& error);

// The advice for that case ("The folder 'dir' may not be entered: ..."); empty otherwise.
std::string ClosedFolderAdvice(const std::string& file, const FileError& error);

}  // namespace trovix::cli
