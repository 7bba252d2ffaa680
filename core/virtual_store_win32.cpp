#include <windows.h>

#include "long_path_win32.h"
#include "process_environment_win32.h"
#include "virtual_store.h"

namespace trovix {

VirtualisedFolders SystemVirtualisedFolders() {
    VirtualisedFolders folders;
    // A 32-bit program on 64-bit Windows sees Program Files (x86) as ProgramFiles; ProgramW6432
    // names the other one.
    for (const wchar_t* name :
         {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"ProgramData", L"SystemRoot", L"windir"})
        folders.Roots.push_back(EnvironmentVariable(name));
    folders.LocalAppData = EnvironmentVariable(L"LOCALAPPDATA");
    return folders;
}

std::optional<std::wstring> ExistingVirtualStoreCopy(const std::wstring& file) {
    const auto copy = VirtualStorePath(FullPath(file), SystemVirtualisedFolders());
    if (!copy) return std::nullopt;
    const DWORD attributes = GetFileAttributesW(PathForFileFunctions(*copy).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return copy;
}

}  // namespace trovix
