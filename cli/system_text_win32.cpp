#include <windows.h>

#include "process_environment_win32.h"
#include "system_error_text.h"
#include "system_text.h"

namespace trovix::cli {
namespace {

std::wstring WideFromUtf8(std::string_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::optional<std::string> StrictUtf8FromWide(std::wstring_view text) {
    if (text.empty()) return std::string();
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return std::nullopt;
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

NativePath PathFromArgument(const std::string& argument) { return WideFromUtf8(argument); }

std::string TextOfPath(const NativePath& path) { return Utf8FromWide(path); }

std::string FullPathOf(const std::string& argument) { return Utf8FromWide(FullPath(PathFromArgument(argument))); }

std::string SystemMessage(std::uint32_t code) {
    std::wstring text = SystemErrorText(code);
    // System messages end in a full stop; the caller goes on with its own punctuation.
    while (!text.empty() && text.back() == L'.') text.pop_back();
    if (text.empty()) return "system error " + std::to_string(code);
    return Utf8FromWide(text) + " (error " + std::to_string(code) + ")";
}

}  // namespace trovix::cli
