#pragma once
// trovix-cli as a function: arguments in (UTF-8, without the program's name), text out,
// exit status back.

#include <string>
#include <vector>

#include "exit_status.h"
#include "text_output.h"

namespace trovix::cli {

int RunCli(const std::vector<std::string>& arguments, TextOutput& out, TextOutput& err);

}  // namespace trovix::cli
