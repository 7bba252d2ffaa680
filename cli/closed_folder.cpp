#include "closed_folder.h"

#include "display_text.h"

#ifndef _WIN32
#include "unenterable_folder_posix.h"
#endif

namespace trovix::cli {
namespace {

// The folder, found again from the path given: the error only says there is one.
std::string ClosedFolderOf(const std::string& file, const FileError& error) {
#ifndef _WIN32
    if (error.BehindClosedFolder) return UnenterableFolderOf(file);
#else
    (void)file;
    (void)error;
#endif
    return {};
}

}  // namespace

std::string ClosedFolderNote(const std::string& file, const FileError& error) {
    const std::string folder = ClosedFolderOf(file, error);
    if (folder.empty()) return {};
    return " (the folder " + Quoted(folder) + " may not be entered: it lacks search permission, x, for you)";
}

std::string ClosedFolderAdvice(const std::string& file, const FileError& error) {
    const std::string folder = ClosedFolderOf(file, error);
    if (folder.empty()) return {};
    return "The folder " + Quoted(folder) +
           " may not be entered: it lacks search permission (x) for you. Its owner (or root) can allow it "
           "(chmod o+x, or g+x for a group of yours), or run as a user who may enter it.";
}

}  // namespace trovix::cli
