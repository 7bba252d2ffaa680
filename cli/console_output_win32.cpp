#include "console_output_win32.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace trovix::cli {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes of text[0, size) end on a complete UTF-8 sequence: an unfinished one at the end
// is left out (at most 3 bytes). Invalid bytes count as complete; they turn into U+FFFD.
std::size_t CompleteLength(const char* text, std::size_t size) {
    std::size_t start = size;
    while (start > 0 && size - start < 4 && IsContinuationByte(text[start - 1])) --start;
    if (start == 0) return size;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return size - (start - 1) < needed ? start - 1 : size;
}

// The UTF-8 text as UTF-16; empty when the system cannot convert it (GetLastError says why).
std::wstring Widened(const char* text, int size) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
    return wide;
}

}  // namespace

ConsoleOutput::ConsoleOutput(HANDLE handle, bool eachLine, TextOutput* before)
    : handle_(handle), eachLine_(eachLine), before_(before) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
    // GetConsoleOutputCP gives 0 when the program has no console: its pipe then gets UTF-8.
    if (!console_ && handle_ != nullptr && GetFileType(handle_) == FILE_TYPE_PIPE)
        if (const UINT consoleCodePage = GetConsoleOutputCP(); consoleCodePage != 0) codePage_ = consoleCodePage;
}

ConsoleOutput::~ConsoleOutput() { WriteBuffered(true); }

void ConsoleOutput::Write(std::string_view text) {
    while (!text.empty()) {
        const std::size_t taken = std::min(buffer_.size() - used_, text.size());
        std::memcpy(buffer_.data() + used_, text.data(), taken);
        used_ += taken;
        text.remove_prefix(taken);
        // A full buffer always writes something: an unfinished sequence is 3 bytes at most.
        if (used_ == buffer_.size()) WriteBuffered(false);
    }
    if (eachLine_ && used_ > 0 && buffer_[used_ - 1] == '\n') {
        // A failure of `before` is its own to report (see main.cpp); this line goes out anyway.
        if (before_) (void)before_->Flush();
        WriteBuffered(true);
    }
}

bool ConsoleOutput::Flush() { return WriteBuffered(true); }

bool ConsoleOutput::WriteBuffered(bool all) {
    const bool converted = console_ || codePage_ != CP_UTF8;
    const std::size_t ready = all || !converted ? used_ : CompleteLength(buffer_.data(), used_);
    const bool written =
        error_ == 0 && (ready == 0 || (console_               ? WriteWide(buffer_.data(), static_cast<int>(ready))
                                       : codePage_ != CP_UTF8 ? WriteInCodePage(buffer_.data(), static_cast<int>(ready))
                                                              : WriteBytes(buffer_.data(), static_cast<DWORD>(ready))));
    // After a failure the rest is dropped, as with a full disk; it stays failed from now on.
    const std::size_t kept = written ? used_ - ready : 0;
    std::memmove(buffer_.data(), buffer_.data() + ready, kept);
    used_ = kept;
    return written;
}

bool ConsoleOutput::Failed(DWORD error) {
    error_ = error != 0 ? error : ERROR_WRITE_FAULT;
    return false;
}

bool ConsoleOutput::WriteBytes(const char* text, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_, text, size, &written, nullptr)) return Failed(GetLastError());
        if (written == 0) return Failed(ERROR_WRITE_FAULT);
        text += written;
        size -= written;
    }
    return true;
}

bool ConsoleOutput::WriteWide(const char* text, int size) {
    const std::wstring wide = Widened(text, size);
    if (wide.empty()) return Failed(GetLastError());
    const wchar_t* next = wide.data();
    auto left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(handle_, next, left, &written, nullptr)) return Failed(GetLastError());
        if (written == 0) return Failed(ERROR_WRITE_FAULT);
        next += written;
        left -= written;
    }
    return true;
}

bool ConsoleOutput::WriteInCodePage(const char* text, int size) {
    const std::wstring wide = Widened(text, size);
    if (wide.empty()) return Failed(GetLastError());
    const int length = static_cast<int>(wide.size());
    // No best fit: "ł" must not come out as "l". Some code pages (UTF-7, ISO-2022) take no flags.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    int needed = WideCharToMultiByte(codePage_, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    if (needed <= 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        needed = WideCharToMultiByte(codePage_, flags, wide.data(), length, nullptr, 0, nullptr, nullptr);
    }
    if (needed <= 0) return Failed(GetLastError());
    std::string bytes(static_cast<std::size_t>(needed), '\0');
    WideCharToMultiByte(codePage_, flags, wide.data(), length, bytes.data(), needed, nullptr, nullptr);
    return WriteBytes(bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace trovix::cli
