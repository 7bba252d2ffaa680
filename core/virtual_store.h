#pragma once
// The VirtualStore copies of a file. Windows virtualises a 32-bit program that has no manifest and
// runs without administrator rights (the game's own exe is one): its writes into a protected
// folder go to a per-user copy under %LOCALAPPDATA%\VirtualStore, and once that copy exists every
// read of the file gets the copy. A tool that writes only the real file then changes nothing the
// game sees, so Trovix writes the copies too.
//
// The copy of C:\Program Files (x86)\Game\qb_e.pab.wpc is
// %LOCALAPPDATA%\VirtualStore\Program Files (x86)\Game\qb_e.pab.wpc: the path without its drive,
// under the store. A path has many spellings (8.3 names, "\\?\", "\\.\", a second drive letter
// for the same folder, '/', any case), so the file and the folders are compared in the form the
// system gives their opened handles (see final_path.h), and the copy's path is built from the
// folder as the environment names it.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "user_profile.h"

namespace trovix {

// A folder Windows virtualises: Program Files, Program Files (x86), ProgramData, the Windows
// folder.
struct VirtualisedRoot {
    std::wstring Canonical;  // its final path: what a file's final path is compared with
    std::wstring AsNamed;    // as the environment names it: what the copy's path is built from
};

struct VirtualStoreLayout {
    std::vector<VirtualisedRoot> Roots;  // entries with an empty form are ignored
    // The %LOCALAPPDATA% folders whose VirtualStore holds copies the game may read, this
    // process's own first (see LocalAppDataToSearch).
    std::vector<std::wstring> LocalAppData;
};

// Where the copies of the file whose final path is `finalPath` would be, one per LocalAppData
// folder and no two the same; none when the file lies under no root. Names compare as Windows
// compares them here: ASCII letters in either case, '/' as '\'. The file's own spelling of the
// part below the root is kept.
std::vector<std::wstring> VirtualStorePaths(std::wstring_view finalPath, const VirtualStoreLayout& layout);

// Names compared as Windows compares them here: ASCII letters in either case, '/' as '\'.
bool SamePath(std::wstring_view a, std::wstring_view b);

// The LOCALAPPDATA folders to look in: this process's own; and when it runs elevated, also
// AppData\Local of every user account's profile (an elevated Trovix runs as the administrator
// who typed the password, while the game of whoever is signed in reads that user's own copy).
// The system's service accounts, keys ending in ".bak" and folders not given in full are left
// out; no folder is named twice.
std::vector<std::wstring> LocalAppDataToSearch(std::wstring_view own, bool elevated,
                                               std::span<const UserProfile> profiles);

}  // namespace trovix
