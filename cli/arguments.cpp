/*
 * Turns the argument list into one Command or one UsageError. ParseArguments calls ParseCommand,
 * which chooses by the first argument; "apply" and "show" share ParseFileCommand, while "choices"
 * has a smaller parser of its own. Parsing goes left to right and stops at the first error, and
 * rules that join several options wait until all arguments are read. ParseArguments then completes
 * an error from the raw arguments, since the parser may have stopped before it reached --json.
 */
#include "arguments.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "display_text.h"
#include "number_text.h"

namespace trovix::cli {
namespace {

// The two overloads let Choose take the setting out of a pack row or a colour row with the same
// code.
ItemPack SettingOf(const PackChoice& row) { return row.Pack; }
GaugeColour SettingOf(const ColourChoice& row) { return row.Colour; }

// The command-line names of the catalogue's rows, joined by `separator`.
template <typename Rows>
std::string JoinNames(const Rows& rows, const char* separator) {
    // An empty list marks the first row, so the separator stands only between names.
    std::string list;
    for (const auto& row : rows) {
        if (!list.empty()) list += separator;
        list += row.CliName;
    }
    return list;
}

// Names are matched without regard to case: "Zoo" and "ZOO" are "zoo".
bool SameName(std::string_view given, std::string_view name) {
    // Folds ASCII letters only; other bytes, such as those of UTF-8 sequences, must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // With both ends given, std::equal also compares the lengths, so "zo" does not match "zoo".
    return std::equal(given.begin(), given.end(), name.begin(), name.end(),
                      [&](char a, char b) { return lower(a) == lower(b); });
}

// Stores the setting named `value` into `field`, or says why it cannot.
template <typename Rows, typename Setting>
std::optional<UsageError> Choose(std::string_view option, std::string_view value, const Rows& rows,
                                 std::optional<Setting>& field) {
    // A filled field means the option was seen before. A repeat is refused even with the same
    // name, and before the name is looked up, so no later value silently replaces an earlier one.
    if (field) return UsageError{std::string(option) + " is given more than once"};
    for (const auto& row : rows) {
        if (SameName(value, row.CliName)) {
            field = SettingOf(row);
            return std::nullopt;
        }
    }
    return UsageError{"unknown name '" + Excerpt(value) + "' for " + std::string(option) +
                      " (valid names: " + JoinNames(rows, ", ") + ")"};
}

// On Windows "/?" and "-?" too, as its own programs take them.
bool IsHelp(std::string_view argument) {
#ifdef _WIN32
    if (argument == "/?" || argument == "-?") return true;
#endif
    return argument == "--help" || argument == "-h";
}

bool IsVersion(std::string_view argument) { return argument == "--version" || argument == "-V"; }

// The options that take no value, and the field each sets.
struct FlagOption {
    std::string_view Name;
    // A pointer to member, so that one assignment in ParseFileCommand serves every row; --quiet
    // and -q name the same field.
    bool Command::*Field;
    // When true, ParseFileCommand reports the option as unknown for "show".
    bool ApplyOnly;
};
constexpr FlagOption FlagOptions[] = {
    {"--dry-run", &Command::DryRun, true}, {"--force", &Command::Force, true},
    {"--writes", &Command::Writes, true},  {"--copy-only", &Command::CopyOnly, true},
    {"--json", &Command::Json, false},     {"--quiet", &Command::Quiet, false},
    {"-q", &Command::Quiet, false},
};

// The arguments after "apply" or "show".
ParseResult ParseFileCommand(CommandKind kind, std::string_view commandName,
                             const std::vector<std::string>& arguments) {
    Command command{.Kind = kind};
    bool optionsEnded = false;
    // Starts at 1 because argument 0 is the command's own name.
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is too short to be an option and counts as a FILE, as does everything after
        // "--", even "--force".
        const bool isOption = !optionsEnded && argument.size() > 1 && argument[0] == '-';
        // Must come before the FILE branch: "/?" has no leading dash and would be taken for a file
        // name. Help drops what was parsed so far, but an error found earlier has already
        // returned.
        if (!optionsEnded && IsHelp(argument)) return Command{.Kind = CommandKind::Help};
        if (!isOption) {
            // Numbers the FILE operands from 1 and skips options: with two files stored, an empty
            // third gives "FILE 3 is empty".
            if (argument.empty()) return UsageError{"FILE " + DecimalText(command.Files.size() + 1) + " is empty"};
            command.Files.push_back(argument);
            // Keeps this list parallel to Files. The index counts the command name too: in "apply
            // --force a.wpc" the file has index 2.
            command.FileArguments.push_back(i);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        // "--pack zoo" and "--pack=zoo" alike.
        std::string_view option = argument;
        std::optional<std::string_view> inlineValue;
        // Splits at the first "=": "--pack=zoo" gives "--pack" and "zoo". "--pack=" gives an empty
        // value that is still present, so the next argument is not taken in its place.
        if (const auto equals = option.find('='); equals != std::string_view::npos) {
            inlineValue = option.substr(equals + 1);
            option = option.substr(0, equals);
        }
        const bool isSetting = option == "--pack" || option == "--arrow" || option == "--meter";
        const auto flag = std::find_if(std::begin(FlagOptions), std::end(FlagOptions),
                                       [&](const FlagOption& f) { return f.Name == option; });
        const bool isFlag = flag != std::end(FlagOptions) && (!flag->ApplyOnly || kind == CommandKind::Apply);
        // For "show", the settings and the apply-only flags end here as well, with the same words
        // as a misspelt option.
        if (!isFlag && (kind != CommandKind::Apply || !isSetting))
            return UsageError{"unknown option '" + Excerpt(option) + "' for " + std::string(commandName)};
        if (isFlag) {
            if (inlineValue) return UsageError{std::string(option) + " takes no value"};
            // Giving a flag twice has no further effect, unlike a setting, which Choose refuses
            // the second time.
            command.*(flag->Field) = true;
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size()) {
            // Takes the next argument whatever it looks like, so "--pack --force" looks up
            // "--force" as a pack name. The increment keeps the loop from reading the value again
            // as an argument.
            value = arguments[++i];
        } else {
            return UsageError{std::string(option) + " needs a name"};
        }
        std::optional<UsageError> error;
        if (option == "--pack") error = Choose(option, value, PackChoices, command.Selection.Pack);
        if (option == "--arrow") error = Choose(option, value, ColourChoices, command.Selection.ArrowColour);
        if (option == "--meter") error = Choose(option, value, ColourChoices, command.Selection.MeterColour);
        if (error) return *error;
    }
    // These checks wait for the end of the loop because order is free: --writes may stand before
    // the --dry-run it needs.
    if (command.Files.empty()) return UsageError{std::string(commandName) + " needs a FILE"};
    const SaveSelection& s = command.Selection;
    // The kind is tested because "show" never fills the selection.
    if (kind == CommandKind::Apply && !s.Pack && !s.ArrowColour && !s.MeterColour)
        return UsageError{"apply needs at least one of --pack, --arrow and --meter"};
    if (command.Json && command.Quiet) return UsageError{"--json and --quiet cannot be given together"};
    if (command.Writes && !command.DryRun) return UsageError{"--writes goes with --dry-run"};
    return command;
}

// The arguments after "choices": --json at most.
ParseResult ParseChoicesCommand(const std::vector<std::string>& arguments) {
    Command command{.Kind = CommandKind::Choices};
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (IsHelp(argument)) return Command{.Kind = CommandKind::Help};
        if (argument != "--json") {
            // The same test as in ParseFileCommand, so a lone "-" is reported as a FILE.
            const bool isOption = argument.size() > 1 && argument[0] == '-';
            return UsageError{isOption ? "unknown option '" + Excerpt(argument) + "' for choices"
                                       : "choices takes no FILE, not '" + Excerpt(argument) + "'"};
        }
        // Stricter than "apply" and "show", where a repeated --json is accepted.
        if (command.Json) return UsageError{"--json is given more than once"};
        command.Json = true;
    }
    return command;
}

// Whether --json stands among the options, before any "--".
bool AsksForJson(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        // What follows "--" is a file name, even when it is spelt "--json".
        if (argument == "--") return false;
        if (argument == "--json") return true;
    }
    return false;
}

ParseResult ParseCommand(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return UsageError{"no command given"};
    const std::string& first = arguments.front();
    const bool alone = arguments.size() == 1;
    if (IsHelp(first) || first == "help") {
        // arguments[1] exists here, because more than one argument was given.
        if (!alone) return UsageError{Excerpt(first) + " takes nothing after it, not '" + Excerpt(arguments[1]) + "'"};
        return Command{.Kind = CommandKind::Help};
    }
    if (IsVersion(first)) {
        if (!alone) return UsageError{Excerpt(first) + " takes nothing after it, not '" + Excerpt(arguments[1]) + "'"};
        return Command{.Kind = CommandKind::Version};
    }
    if (first == "apply") return ParseFileCommand(CommandKind::Apply, first, arguments);
    if (first == "show") return ParseFileCommand(CommandKind::Show, first, arguments);
    if (first == "choices") return ParseChoicesCommand(arguments);
    // An empty first argument fails this test and is reported as an unknown command.
    if (!first.empty() && first[0] == '-') return UsageError{"unknown option '" + Excerpt(first) + "'"};
    return UsageError{"unknown command '" + Excerpt(first) + "' (commands: apply, show, choices)"};
}

}  // namespace

ParseResult ParseArguments(const std::vector<std::string>& arguments) {
    ParseResult parsed = ParseCommand(arguments);
    if (auto* error = std::get_if<UsageError>(&parsed)) {
        // Scans all arguments afresh: in "apply --bogus --json" parsing stops at the second, yet
        // the error is still marked for JSON.
        error->Json = AsksForJson(arguments);
        const std::string first = arguments.empty() ? "" : arguments.front();
        // Any other first word leaves CommandName empty.
        if (first == "apply" || first == "show" || first == "choices") error->CommandName = first;
    }
    return parsed;
}

std::string PackNames(const char* separator) { return JoinNames(PackChoices, separator); }
std::string ColourNames(const char* separator) { return JoinNames(ColourChoices, separator); }

}  // namespace trovix::cli
