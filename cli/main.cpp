// trovix-cli: the patch engine from a command line, for scripted installs and for Linux.
#include <ostream>
#include <string>
#include <vector>

#include "run_cli.h"

#ifdef _WIN32
#include <windows.h>

#include "console_stream_win32.h"
#include "system_text.h"

namespace {

// What was printed must have reached its place, as in the POSIX version below. A console gets
// UTF-16 and a redirected stream UTF-8 bytes (see ConsoleBuffer).
int WithConsoleOutputChecked(int status, std::ostream& out, trovix::cli::ConsoleBuffer& outBuffer, std::ostream& err) {
    out.flush();
    if (out && outBuffer.Error() == 0) return status;
    const DWORD error = outBuffer.Error() != 0 ? outBuffer.Error() : ERROR_WRITE_FAULT;
    err << "trovix-cli: cannot write the output: " << trovix::cli::SystemMessage(error) << "\n";
    return status == trovix::cli::ExitSuccess ? trovix::cli::ExitFailure : status;
}

}  // namespace

// wmain: the arguments arrive as UTF-16, so file names outside the ANSI code page survive. One
// that does not convert (an unpaired surrogate) is refused: turned into U+FFFD it would name
// another file.
int wmain(int argc, wchar_t** argv) {
    trovix::cli::ConsoleBuffer outBuffer(GetStdHandle(STD_OUTPUT_HANDLE));
    trovix::cli::ConsoleBuffer errBuffer(GetStdHandle(STD_ERROR_HANDLE));
    std::ostream out(&outBuffer);
    std::ostream err(&errBuffer);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const auto argument = trovix::cli::StrictUtf8FromWide(argv[i]);
        if (!argument) {
            err << "trovix-cli: argument " << i
                << " is not valid Unicode (it holds an unpaired surrogate), so it cannot name a "
                   "file here; rename the file and try again.\n";
            return trovix::cli::ExitUsage;
        }
        arguments.push_back(*argument);
    }
    const int status = trovix::cli::RunCli(arguments, out, err);
    return WithConsoleOutputChecked(status, out, outBuffer, err);
}
#else
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace {

// What was printed must have reached its place: output that could not be written (a full disk,
// a closed pipe) is a failure, said on stderr.
int WithOutputChecked(int status) {
    errno = 0;
    std::cout.flush();
    const bool flushed = std::fflush(stdout) == 0;
    if (std::cout && flushed && !std::ferror(stdout)) return status;
    const int error = errno != 0 ? errno : EIO;
    std::cerr << "trovix-cli: cannot write the output: " << std::strerror(error) << "\n";
    return status == trovix::cli::ExitSuccess ? trovix::cli::ExitFailure : status;
}

}  // namespace

int main(int argc, char** argv) {
    // Beyond a file-size limit a write then fails (EFBIG), which the writer reports and undoes,
    // instead of the signal killing the program halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return WithOutputChecked(trovix::cli::RunCli(arguments, std::cout, std::cerr));
}
#endif
