#include "final_path_win32.h"

#include "final_path.h"
#include "long_path_win32.h"

namespace trovix {

std::wstring FinalPathOfHandle(HANDLE handle) {
    std::wstring path(MAX_PATH, L'\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        const DWORD length = GetFinalPathNameByHandleW(handle, path.data(), static_cast<DWORD>(path.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) return {};
        // Too small: the length asked for counts the terminator.
        if (length >= path.size()) {
            path.resize(length);
            continue;
        }
        path.resize(length);
        return WithoutLongPathPrefix(path);
    }
    return {};
}

std::wstring FinalPathOf(const std::wstring& path) {
    const HANDLE handle = CreateFileW(PathForFileFunctions(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return {};
    std::wstring final = FinalPathOfHandle(handle);
    CloseHandle(handle);
    return final;
}

}  // namespace trovix
