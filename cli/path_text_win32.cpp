/*
 * Converts between UTF-8 and the UTF-16 of Windows paths. Each conversion calls the system twice,
 * first for the length and then to fill a string of that size. Utf8FromWide replaces unpaired
 * surrogates, which suits text for display, while StrictUtf8FromWide rejects them.
 */
#include <windows.h>

#include "path_text.h"
#include "process_environment_win32.h"

namespace trovix::cli {

std::string Utf8FromWide(std::wstring_view text) {
    // The system call fails on a length of zero, so empty text is answered beforehand.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::optional<std::string> StrictUtf8FromWide(std::wstring_view text) {
    // Empty text is a success, kept apart from the nullopt of a failed conversion.
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

NativePath PathFromArgument(const std::string& argument) {
    if (argument.empty()) return {};
    const int size = static_cast<int>(argument.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, argument.data(), size, nullptr, 0);
    // Counted in UTF-16 units, with no terminator because the size is passed: "ł" is two bytes but
    // one unit.
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, argument.data(), size, wide.data(), length);
    return wide;
}

std::string TextOfPath(const NativePath& path) { return Utf8FromWide(path); }

std::string FullPathText(const NativePath& path) { return Utf8FromWide(FullPath(path)); }

}  // namespace trovix::cli
