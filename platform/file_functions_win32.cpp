#include "file_functions_win32.h"

#include "long_path_win32.h"

namespace trovix {

OwnedHandle OpenExisting(const std::wstring& path, DWORD access, DWORD share, DWORD flags) {
    return OwnedHandle(
        CreateFileW(PathForFileFunctions(path).c_str(), access, share, nullptr, OPEN_EXISTING, flags, nullptr));
}

OwnedHandle OpenForAttributes(const std::wstring& path) {
    return OpenExisting(path, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                        FILE_FLAG_BACKUP_SEMANTICS);
}

std::optional<DWORD> FileAttributesOf(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(PathForFileFunctions(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return std::nullopt;
    return attributes;
}

}  // namespace trovix
