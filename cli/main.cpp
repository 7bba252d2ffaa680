// trovix-cli: the patch engine from a command line, for scripted installs and for Linux.
#include <string>
#include <vector>

#include "run_cli.h"

#ifdef _WIN32
#include <windows.h>

#include "console_output_win32.h"
#include "system_text.h"

// wmain: the arguments arrive as UTF-16, so file names outside the ANSI code page survive. One
// that does not convert (an unpaired surrogate) is refused: turned into U+FFFD it would name
// another file.
int wmain(int argc, wchar_t** argv) {
    // A console gets UTF-16 and a redirected handle UTF-8 bytes (see ConsoleOutput). stdout's
    // text goes out before each line of stderr's, as it was written.
    trovix::cli::ConsoleOutput out(GetStdHandle(STD_OUTPUT_HANDLE));
    trovix::cli::ConsoleOutput err(GetStdHandle(STD_ERROR_HANDLE), true, &out);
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
    // What was printed must have reached its place, as in the POSIX version below.
    if (out.Flush()) return status;
    err << "trovix-cli: cannot write the output: " << trovix::cli::SystemMessage(out.Error()) << "\n";
    return status == trovix::cli::ExitSuccess ? trovix::cli::ExitFailure : status;
}
#else
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "file_output_posix.h"
#include "standard_descriptors_posix.h"

int main(int argc, char** argv) {
    // Before anything is opened: a closed output must never become the user's file.
    if (!trovix::cli::OpenStandardDescriptors()) {
        trovix::cli::FileOutput err(STDERR_FILENO, true);
        err << "trovix-cli: a standard input or output is closed and /dev/null cannot be opened in its place\n";
        return trovix::cli::ExitFailure;
    }
    // Beyond a file-size limit a write then fails (EFBIG), which the writer reports and undoes,
    // instead of the signal killing the program halfway through a save. A closed pipe likewise
    // fails the write (EPIPE), so that a patched file is still reported on stderr.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    trovix::cli::FileOutput out(STDOUT_FILENO, false);
    trovix::cli::FileOutput err(STDERR_FILENO, true);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const int status = trovix::cli::RunCli(arguments, out, err);
    // What was printed must have reached its place: output that could not be written (a full
    // disk, a closed pipe) is a failure, said on stderr.
    if (out.Flush()) return status;
    err << "trovix-cli: cannot write the output: " << std::strerror(out.Error()) << "\n";
    return status == trovix::cli::ExitSuccess ? trovix::cli::ExitFailure : status;
}
#endif
