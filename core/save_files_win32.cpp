#include <windows.h>

#include "final_path.h"
#include "long_path_win32.h"
#include "process_elevation_win32.h"
#include "process_environment_win32.h"
#include "save_files.h"
#include "user_profiles_win32.h"
#include "virtual_store.h"

namespace trovix {
namespace {

// The folders of this system and its users: the roots from the environment (ProgramFiles,
// ProgramFiles(x86), ProgramW6432, ProgramData, SystemRoot and windir), each opened and named by
// the system; the stores from LOCALAPPDATA and, when elevated, the profiles of the machine.
VirtualStoreLayout SystemVirtualStoreLayout() {
    VirtualStoreLayout layout;
    // A 32-bit program on 64-bit Windows sees Program Files (x86) as ProgramFiles; ProgramW6432
    // names the other one.
    for (const wchar_t* name :
         {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"ProgramData", L"SystemRoot", L"windir"}) {
        std::wstring folder = EnvironmentVariable(name);
        if (folder.empty()) continue;
        std::wstring canonical = FinalPathOf(folder);
        if (!canonical.empty()) layout.Roots.push_back({std::move(canonical), std::move(folder)});
    }
    const bool elevated = ProcessIsElevated();
    const std::vector<UserProfile> profiles = elevated ? UserProfiles() : std::vector<UserProfile>{};
    layout.LocalAppData = LocalAppDataToSearch(EnvironmentVariable(L"LOCALAPPDATA"), elevated, profiles);
    return layout;
}

bool IsFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(PathForFileFunctions(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

SaveFiles FilesASaveMeans(const NativePath& chosen, const NativePath& finalPath) {
    SaveFiles files{.Chosen = chosen};
    const std::wstring file = finalPath.empty() ? FinalPathOf(chosen) : finalPath;
    if (file.empty()) return files;
    for (std::wstring& copy : VirtualStorePaths(file, SystemVirtualStoreLayout()))
        if (IsFile(copy)) files.Copies.push_back(std::move(copy));
    return files;
}

}  // namespace trovix
