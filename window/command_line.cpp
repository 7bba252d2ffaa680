#include "command_line.h"

namespace trovix {
namespace {

constexpr bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

// The program's name: no backslash rules, one quoted part or one unquoted word.
std::wstring ProgramName(std::wstring_view line, std::size_t& at) {
    std::wstring name;
    if (at < line.size() && line[at] == L'"') {
        for (++at; at < line.size() && line[at] != L'"'; ++at) name += line[at];
        if (at < line.size()) ++at;  // the closing quote
        return name;
    }
    for (; at < line.size() && !IsBlank(line[at]); ++at) name += line[at];
    return name;
}

std::wstring NextArgument(std::wstring_view line, std::size_t& at) {
    std::wstring argument;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
        const wchar_t c = line[at];
        if (c == L'\\') {
            std::size_t backslashes = 0;
            for (; at < line.size() && line[at] == L'\\'; ++at) ++backslashes;
            if (at < line.size() && line[at] == L'"') {
                argument.append(backslashes / 2, L'\\');
                if (backslashes % 2 == 1) {
                    argument += L'"';
                    ++at;
                }
            } else {
                argument.append(backslashes, L'\\');
            }
        } else if (c == L'"') {
            ++at;
            if (quoted && at < line.size() && line[at] == L'"') {
                argument += L'"';
                ++at;
            } else {
                quoted = !quoted;
            }
        } else {
            argument += c;
            ++at;
        }
    }
    return argument;
}

}  // namespace

std::optional<std::wstring> FileArgument(std::wstring_view line) {
    // Only the first argument: the program needs no more.
    std::size_t at = 0;
    ProgramName(line, at);
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at >= line.size()) return std::nullopt;
    std::wstring argument = NextArgument(line, at);
    if (argument.empty()) return std::nullopt;
    return argument;
}

}  // namespace trovix
