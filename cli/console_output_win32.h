#pragma once
// trovix-cli's output on Windows. A handle that is a console gets UTF-16 through WriteConsoleW,
// in whatever code page and font the console has: UTF-8 bytes written to a console in code page
// 65001 are counted as characters by Windows 7's WriteFile, which cuts or doubles any line with a
// Polish letter, and a raster font shows them as garbage. A pipe, while the program has a
// console, gets the text in the console's output code page: PowerShell decodes a program's output
// in it ([Console]::OutputEncoding is that code page), and so do cmd's "| more" and "| findstr",
// which show the bytes on the console. A character the code page lacks comes out as "?", never
// as a look-alike letter that would name another file. A file, or a pipe of a program with no
// console, gets the UTF-8 bytes unchanged. The console's code page is never changed, so nothing
// is left to restore when the program is stopped with Ctrl+C.

#include <windows.h>

#include <array>

#include "text_output.h"

namespace trovix::cli {

class ConsoleOutput final : public TextOutput {
public:
    static constexpr std::size_t BufferSize = 4096;

    // `handle` is a standard handle (GetStdHandle); it is not closed. With `eachLine`, text that
    // ends a line is written at once, as stderr should be; otherwise it waits for Flush or for
    // the buffer to fill. What `before` holds (stdout, for stderr) is flushed before each line
    // of this one, so that both in one file keep the order they were written in.
    explicit ConsoleOutput(HANDLE handle, bool eachLine = false, TextOutput* before = nullptr);
    ~ConsoleOutput() override;
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

    void Write(std::string_view text) override;
    bool Flush() override;

    // True when the handle is a console (GetConsoleMode succeeds on it).
    bool IsConsole() const { return console_; }
    // The code page of the bytes written to a handle that is no console: CP_UTF8, or the
    // console's output code page for a pipe (as it was when the output was made).
    UINT CodePage() const { return codePage_; }
    // The system's code for the first write that failed; 0 while every write has succeeded.
    DWORD Error() const { return error_; }

private:
    // Writes what is buffered: all of it, or (while more may follow) up to the last complete
    // UTF-8 sequence, keeping an unfinished one for the next call.
    bool WriteBuffered(bool all);
    bool WriteBytes(const char* text, DWORD size);
    bool WriteWide(const char* text, int size);
    bool WriteInCodePage(const char* text, int size);
    bool Failed(DWORD error);

    HANDLE handle_;
    bool eachLine_;
    TextOutput* before_;
    bool console_ = false;
    UINT codePage_ = CP_UTF8;
    DWORD error_ = 0;
    std::array<char, BufferSize> buffer_{};
    std::size_t used_ = 0;
};

}  // namespace trovix::cli
