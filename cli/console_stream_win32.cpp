#include "console_stream_win32.h"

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

}  // namespace

ConsoleBuffer::ConsoleBuffer(HANDLE handle) : handle_(handle) {
    DWORD mode = 0;
    console_ = handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE && GetConsoleMode(handle_, &mode);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

ConsoleBuffer::~ConsoleBuffer() { WriteBuffered(true); }

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
    if (!WriteBuffered(false)) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int ConsoleBuffer::sync() { return WriteBuffered(true) ? 0 : -1; }

bool ConsoleBuffer::WriteBuffered(bool all) {
    const auto size = static_cast<std::size_t>(pptr() - pbase());
    const std::size_t ready = all || !console_ ? size : CompleteLength(pbase(), size);
    const bool written = error_ == 0 && (ready == 0 || (console_ ? WriteWide(pbase(), static_cast<int>(ready))
                                                                 : WriteBytes(pbase(), static_cast<DWORD>(ready))));
    // After a failure the rest is dropped: the stream is bad from now on, as with a full disk.
    const std::size_t kept = written ? size - ready : 0;
    std::char_traits<char>::move(buffer_.data(), pbase() + ready, kept);
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    pbump(static_cast<int>(kept));
    return written;
}

bool ConsoleBuffer::Failed(DWORD error) {
    error_ = error != 0 ? error : ERROR_WRITE_FAULT;
    return false;
}

bool ConsoleBuffer::WriteBytes(const char* text, DWORD size) {
    while (size > 0) {
        DWORD written = 0;
        if (!WriteFile(handle_, text, size, &written, nullptr)) return Failed(GetLastError());
        if (written == 0) return Failed(ERROR_WRITE_FAULT);
        text += written;
        size -= written;
    }
    return true;
}

bool ConsoleBuffer::WriteWide(const char* text, int size) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text, size, nullptr, 0);
    if (length <= 0) return Failed(GetLastError());
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, size, wide.data(), length);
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

}  // namespace trovix::cli
