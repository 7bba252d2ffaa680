// trovix-cli: the patch engine from a command line, for scripted installs and for Linux.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "run_cli.h"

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

#ifdef _WIN32
#include <windows.h>

#include "system_text.h"

namespace {

// UTF-8 on the console while the program runs; the console's own code page again after.
class Utf8Console {
public:
    Utf8Console() : previous_(GetConsoleOutputCP()) {
        if (previous_ != 0) SetConsoleOutputCP(CP_UTF8);
    }
    ~Utf8Console() {
        if (previous_ != 0) SetConsoleOutputCP(previous_);
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    UINT previous_;
};

}  // namespace

// wmain: the arguments arrive as UTF-16, so file names outside the ANSI code page survive. One
// that does not convert (an unpaired surrogate) is refused: turned into U+FFFD it would name
// another file.
int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        const auto argument = trovix::cli::StrictUtf8FromWide(argv[i]);
        if (!argument) {
            std::cerr << "trovix-cli: argument " << i
                      << " is not valid Unicode (it holds an unpaired surrogate), so it cannot name a "
                         "file here; rename the file and try again.\n";
            return trovix::cli::ExitUsage;
        }
        arguments.push_back(*argument);
    }
    return WithOutputChecked(trovix::cli::RunCli(arguments, std::cout, std::cerr));
}
#else
#include <csignal>

int main(int argc, char** argv) {
    // Beyond a file-size limit a write then fails (EFBIG), which the writer reports and undoes,
    // instead of the signal killing the program halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return WithOutputChecked(trovix::cli::RunCli(arguments, std::cout, std::cerr));
}
#endif
