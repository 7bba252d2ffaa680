#pragma once
// trovix-cli as a function: arguments in (UTF-8, without the program's name), text out,
// exit status back.

#include <string>
#include <vector>

#include "exit_status.h"
#include "native_path.h"
#include "text_output.h"

namespace trovix::cli {

// `nativeArguments`, when not empty, are the same arguments in the system's form (on Windows the
// UTF-16 the program was given): a FILE is opened from its own, never converted there and back.
int RunCli(const std::vector<std::string>& arguments, const std::vector<NativePath>& nativeArguments, TextOutput& out,
           TextOutput& err);

}  // namespace trovix::cli
