#pragma once
// The command line of trovix-cli, parsed into one command or a usage error.

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

#include "native_path.h"
#include "save_plan.h"

namespace trovix::cli {

enum class CommandKind { Help, Version, Apply, Show, Choices };

struct Command {
    CommandKind Kind = CommandKind::Help;
    std::vector<std::string> Files = {};          // Apply and Show: the FILE operands as given (UTF-8), in order
    std::vector<std::size_t> FileArguments = {};  // the index of each among the arguments
    std::vector<NativePath> NativeFiles = {};     // each in the system's form (filled in by RunCli)
    SaveSelection Selection = {};                 // Apply only
    bool DryRun = false;                          // Apply only
    bool Force = false;                           // Apply only: write even into a file the check does not recognise
    bool CopyOnly = false;                        // Apply only: write the VirtualStore copies and leave FILE as it is
    bool Json = false;                            // the report as one JSON document on stdout (see json_report.h)
    bool Quiet = false;                           // nothing printed on success
    bool Writes = false;                          // Apply with DryRun: list the plan's writes too

    bool operator==(const Command&) const = default;
};

// What was wrong with the command line, as one English sentence.
struct UsageError {
    std::string Message;
    // The command line asked for --json (before any "--"), so the error is reported as JSON too;
    // and the command it named, when it named one ("apply", "show", "choices").
    bool Json = false;
    std::string CommandName = {};
};

using ParseResult = std::variant<Command, UsageError>;

// Arguments after the program's name, in UTF-8.
ParseResult ParseArguments(const std::vector<std::string>& arguments);

// Every valid name, joined by `separator` ("normal|mod|zoo|quarn|head").
std::string PackNames(const char* separator);
std::string ColourNames(const char* separator);

}  // namespace trovix::cli
