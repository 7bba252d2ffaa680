#pragma once
// trovix-cli's end of an output on Windows: a standard handle, written as what it is. A console
// gets UTF-16 through WriteConsoleW, in whatever code page and font the console has: UTF-8 bytes
// written to a console in code page 65001 are counted as characters by Windows 7's WriteFile,
// which cuts or doubles any line with a Polish letter, and a raster font shows them as garbage.
// A pipe, while the program has a console, gets the text in the console's output code page:
// PowerShell decodes a program's output in it ([Console]::OutputEncoding is that code page), and
// so do cmd's "| more" and "| findstr", which show the bytes on the console. A character the code
// page lacks comes out as "?", never as a look-alike letter that would name another file. A file,
// or a pipe of a program with no console, gets the UTF-8 bytes unchanged. The console's code page
// is never changed, so nothing is left to restore when the program is stopped with Ctrl+C.

#include <windows.h>

#include "buffered_output.h"

namespace trovix::cli {

class HandleSink final : public OutputSink {
public:
    // `handle` is a standard handle (GetStdHandle); it is not closed. What it is, and a pipe's
    // code page, are read once, here.
    explicit HandleSink(HANDLE handle);

    // GetLastError() of the failure: ERROR_WRITE_FAULT where the system wrote nothing and gave
    // no reason.
    std::uint32_t Write(std::string_view text) override;

private:
    std::uint32_t WriteBytes(const char* text, DWORD size);
    std::uint32_t WriteWide(const char* text, int size);
    std::uint32_t WriteInCodePage(const char* text, int size);

    HANDLE handle_;
    bool console_ = false;
    UINT codePage_ = CP_UTF8;  // of the bytes written to a handle that is no console
};

}  // namespace trovix::cli
