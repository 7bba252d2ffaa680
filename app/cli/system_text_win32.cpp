/*
 * Converts text between UTF-8, used inside the program, and the UTF-16 that Windows calls take,
 * and words system error codes. Each conversion calls the system twice, first for the length and
 * then to fill a string of that size. Paths go in through one direction and error messages come
 * out through the other.
 */
#include <windows.h>

#include <memory>

#include "system_text.h"

namespace trovix::cli {
namespace {

std::wstring WideFromUtf8(std::string_view text) {
    // The system call treats a size of 0 as an error, so empty text is answered here.
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    // The size is passed explicitly, so the text needs no terminator and the length counts none.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// FormatMessageW allocates its buffer with LocalAlloc, so it must be released with LocalFree and
// not with delete.
struct LocalFreer {
    void operator()(wchar_t* buffer) const { LocalFree(buffer); }
};

}  // namespace

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::filesystem::path PathFromArgument(const std::string& argument) {
    // Built from wide text, because a path made from a narrow string would be read in the system's
    // code page and not as UTF-8.
    return WideFromUtf8(argument);
}

std::string SystemMessage(std::uint32_t code) {
    wchar_t* raw = nullptr;
    // With ALLOCATE_BUFFER the call stores a new pointer in raw, hence the address and the cast.
    // IGNORE_INSERTS leaves placeholders such as %1 alone, as there are no arguments to fill them.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&raw), 0, nullptr);
    // Must outlive the view below, which points into this buffer.
    const std::unique_ptr<wchar_t, LocalFreer> owned(raw);
    std::wstring_view text(raw ? raw : L"", length);
    // System messages end in ".\r\n"; the caller goes on with its own punctuation.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.remove_suffix(1);
    // Also covers a failed lookup, where raw stays null and length is 0. Otherwise code 5 reads,
    // in English, "Access is denied (error 5)".
    if (text.empty()) return "system error " + std::to_string(code);
    return Utf8FromWide(text) + " (error " + std::to_string(code) + ")";
}

}  // namespace trovix::cli
