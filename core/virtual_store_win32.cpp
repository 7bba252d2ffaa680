#include <windows.h>

#include "virtual_store.h"

namespace trovix {
namespace {

std::wstring EnvironmentVariable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length == 0 || length >= size) return {};
    value.resize(length);
    return value;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

}  // namespace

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
    const DWORD attributes = GetFileAttributesW(copy->c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return std::nullopt;
    return copy;
}

}  // namespace trovix
