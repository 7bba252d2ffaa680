#include "final_path_win32.h"

#include "file_functions_win32.h"
#include "final_path.h"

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
    const OwnedHandle handle = OpenForAttributes(path);
    return handle.Held() ? FinalPathOfHandle(handle.Get()) : std::wstring();
}

}  // namespace trovix
