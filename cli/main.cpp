// trovix-cli: the patch engine from a command line, for scripted installs and for Linux.
#include <iostream>
#include <string>
#include <vector>

#include "run_cli.h"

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

// wmain: the arguments arrive as UTF-16, so file names outside the ANSI code page survive.
int wmain(int argc, wchar_t** argv) {
    const Utf8Console console;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(trovix::cli::Utf8FromWide(argv[i]));
    const int status = trovix::cli::RunCli(arguments, std::cout, std::cerr);
    std::cout.flush();
    return status;
}
#else
int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return trovix::cli::RunCli(arguments, std::cout, std::cerr);
}
#endif
