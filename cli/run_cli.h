#pragma once
// trovix-cli as a function: arguments in (UTF-8, without the program's name), text out,
// exit status back.

#include <string>
#include <vector>

#include "text_output.h"

namespace trovix::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1;
inline constexpr int ExitUsage = 2;

int RunCli(const std::vector<std::string>& arguments, TextOutput& out, TextOutput& err);

}  // namespace trovix::cli
