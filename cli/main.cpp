// trovix-cli's entry point: the standard outputs made, the arguments taken as UTF-8, the run,
// and what could not be printed reported.
#include <string>
#include <vector>

#include "buffered_output.h"
#include "run_cli.h"
#include "utf8_system_error_text.h"

namespace {

using namespace trovix::cli;

// What was printed must have reached its place: output that could not be written (a full disk,
// a closed pipe) is a failure, said on stderr. A file patched meanwhile has been said there
// already (see run_cli.cpp).
int Finished(int status, BufferedOutput& out, TextOutput& err) {
    if (out.Flush()) return status;
    err << "trovix-cli: cannot write the output: " << Utf8SystemErrorText(out.SystemCode()) << "\n";
    return status == ExitUsage ? status : WorseStatus(status, ExitFailure);
}

}  // namespace

#ifdef _WIN32
#include <windows.h>

#include "output_sink_win32.h"
#include "path_text.h"

// wmain: the arguments arrive as UTF-16, so file names outside the ANSI code page survive. One
// that does not convert (an unpaired surrogate) is rejected: turned into U+FFFD it would name
// another file.
int wmain(int argc, wchar_t** argv) {
    HandleSink outSink(GetStdHandle(STD_OUTPUT_HANDLE));
    HandleSink errSink(GetStdHandle(STD_ERROR_HANDLE));
    BufferedOutput out(outSink);
    BufferedOutput err(errSink, true, &out);
    std::vector<std::string> arguments;
    std::vector<trovix::NativePath> nativeArguments(argv + 1, argv + argc);
    for (int i = 1; i < argc; ++i) {
        const auto argument = StrictUtf8FromWide(argv[i]);
        if (!argument) {
            err << "trovix-cli: argument " << i
                << " is not valid Unicode (it holds an unpaired surrogate), so it cannot name a "
                   "file here; rename the file and try again.\n";
            return ExitUsage;
        }
        arguments.push_back(*argument);
    }
    return Finished(RunCli(arguments, nativeArguments, out, err), out, err);
}
#else
#include <unistd.h>

#include <csignal>

#include "output_sink_posix.h"
#include "standard_descriptors_posix.h"

int main(int argc, char** argv) {
    DescriptorSink errSink(STDERR_FILENO);
    // Before anything is opened: a closed output must never become the user's file.
    if (!OpenStandardDescriptors()) {
        BufferedOutput err(errSink, true);
        err << "trovix-cli: a standard input or output is closed and /dev/null cannot be opened in its place\n";
        return ExitFailure;
    }
    // Beyond a file-size limit a write then fails (EFBIG), which the writer reports and undoes,
    // instead of the signal killing the program halfway through a save. A closed pipe likewise
    // fails the write (EPIPE), so that a patched file is still reported on stderr.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
    DescriptorSink outSink(STDOUT_FILENO);
    BufferedOutput out(outSink);
    BufferedOutput err(errSink, true, &out);
    // The arguments' bytes are the system's form of a path already.
    return Finished(RunCli(std::vector<std::string>(argv + 1, argv + argc), {}, out, err), out, err);
}
#endif
