#pragma once
// trovix-cli's output on Windows. A stream that is a console gets UTF-16 through WriteConsoleW,
// in whatever code page and font the console has: UTF-8 bytes written to a console in code page
// 65001 are counted as characters by Windows 7's WriteFile, which cuts or doubles any line with a
// Polish letter, and a raster font shows them as garbage. A stream that is redirected (a file, a
// pipe) gets the UTF-8 bytes unchanged. The console's code page is never changed, so nothing is
// left to restore when the program is stopped with Ctrl+C.

#include <windows.h>

#include <array>
#include <streambuf>

namespace trovix::cli {

class ConsoleBuffer final : public std::streambuf {
public:
    // `handle` is a standard handle (GetStdHandle); it is not closed.
    explicit ConsoleBuffer(HANDLE handle);
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

    // True when the handle is a console (GetConsoleMode succeeds on it).
    bool IsConsole() const { return console_; }
    // The system's code for the first write that failed; 0 while every write has succeeded.
    DWORD Error() const { return error_; }

protected:
    int_type overflow(int_type c) override;
    int sync() override;

private:
    // Writes what is buffered: all of it, or (while more may follow) up to the last complete
    // UTF-8 sequence, keeping an unfinished one for the next call.
    bool WriteBuffered(bool all);
    bool WriteBytes(const char* text, DWORD size);
    bool WriteWide(const char* text, int size);
    bool Failed(DWORD error);

    HANDLE handle_;
    bool console_ = false;
    DWORD error_ = 0;
    std::array<char, 4096> buffer_{};
};

}  // namespace trovix::cli
