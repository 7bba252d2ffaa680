#pragma once
// The VirtualStore copy of a file. Windows virtualises a 32-bit program that has no manifest and
// runs without administrator rights (the game's own exe is one): its writes into a protected
// folder go to a per-user copy under %LOCALAPPDATA%\VirtualStore, and once that copy exists every
// read of the file gets the copy. A tool that writes only the real file then changes nothing the
// game sees, so Trovix writes both.
//
// The copy of C:\Program Files (x86)\Game\qb_e.pab.wpc is
// %LOCALAPPDATA%\VirtualStore\Program Files (x86)\Game\qb_e.pab.wpc: the path without its drive,
// under the store.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovix {

struct VirtualisedFolders {
    // The folders Windows virtualises, as full paths: Program Files, Program Files (x86),
    // ProgramData and the Windows folder. Empty entries are ignored.
    std::vector<std::wstring> Roots;
    // The user's %LOCALAPPDATA%; the store is its VirtualStore folder.
    std::wstring LocalAppData;
};

// Where the VirtualStore copy of `file` (a full Windows path, e.g. from the open dialog) would be;
// empty when the file lies under none of the roots, or nothing is known of LOCALAPPDATA. Names
// compare as Windows compares them here: ASCII letters in either case, '/' as '\'.
std::optional<std::wstring> VirtualStorePath(std::wstring_view file, const VirtualisedFolders& folders);

#ifdef _WIN32
// The folders of this system and user, from the environment (ProgramFiles, ProgramFiles(x86),
// ProgramW6432, ProgramData, SystemRoot and windir; LOCALAPPDATA).
VirtualisedFolders SystemVirtualisedFolders();

// The copy of `file` that exists as a file in this user's VirtualStore; empty when there is
// none. `file` is made a full path first.
std::optional<std::wstring> ExistingVirtualStoreCopy(const std::wstring& file);
#endif

}  // namespace trovix
