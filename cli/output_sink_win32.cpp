#include "output_sink_win32.h"

#include <string>

namespace trovix::cli {
namespace {

// The UTF-8 text as UTF-16; empty when the system cannot convert it (GetLastError says why).
std::wstring Widened(const char* text, int size) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
    return wide;
}

std::uint32_t Failure(DWORD error) { return error != 0 ? error : ERROR_WRITE_FAULT; }

// Hands the `count` units at `data` to `write` (WriteFile's or WriteConsoleW's form) until it has
// taken them all.
template <typename Unit, typename Write>
std::uint32_t WriteAll(const Unit* data, DWORD count, Write&& write) {
    while (count > 0) {
        DWORD written = 0;
        if (!write(data, count, &written)) return Failure(GetLastError());
        if (written == 0) return Failure(ERROR_WRITE_FAULT);
        data += written;
        count -= written;
    }
    return 0;
}

}  // namespace

HandleSink::HandleSink(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
    // GetConsoleOutputCP gives 0 when the program has no console: its pipe then gets UTF-8.
    if (!console_ && handle_ != nullptr && GetFileType(handle_) == FILE_TYPE_PIPE)
        if (const UINT consoleCodePage = GetConsoleOutputCP(); consoleCodePage != 0) codePage_ = consoleCodePage;
}

std::uint32_t HandleSink::Write(std::string_view text) {
    if (console_) return WriteWide(text.data(), static_cast<int>(text.size()));
    if (codePage_ != CP_UTF8) return WriteInCodePage(text.data(), static_cast<int>(text.size()));
    return WriteBytes(text.data(), static_cast<DWORD>(text.size()));
}

std::uint32_t HandleSink::WriteBytes(const char* text, DWORD size) {
    return WriteAll(text, size, [this](const char* data, DWORD count, DWORD* written) {
        return WriteFile(handle_, data, count, written, nullptr);
    });
}

std::uint32_t HandleSink::WriteWide(const char* text, int size) {
    const std::wstring wide = Widened(text, size);
    if (wide.empty()) return Failure(GetLastError());
    return WriteAll(wide.data(), static_cast<DWORD>(wide.size()),
                    [this](const wchar_t* data, DWORD count, DWORD* written) {
                        return WriteConsoleW(handle_, data, count, written, nullptr);
                    });
}

std::uint32_t HandleSink::WriteInCodePage(const char* text, int size) {
    const std::wstring wide = Widened(text, size);
    if (wide.empty()) return Failure(GetLastError());
    const int length = static_cast<int>(wide.size());
    // No best fit: "ł" must not come out as "l". Some code pages (UTF-7, ISO-2022) take no flags.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int needed = WideCharToMultiByte(codePage_, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        needed = WideCharToMultiByte(codePage_, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    }
    if (needed <= 0) return Failure(GetLastError());
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage_, flags, wide.data(), length, bytes.data(), needed, nullptr, nullptr);
    return WriteBytes(bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace trovix::cli
