// The command line split by CommandLineToArgvW's rules, and the file named by its first argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_line.h"

namespace trovix {
namespace {

struct SplitCase {
    const char* Name;
    std::wstring Line;
    std::vector<std::wstring> Arguments;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.Name; }

class SplitCommandLineTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitCommandLineTest, GivesTheArgumentsTheSystemGives) {
    EXPECT_EQ(SplitCommandLine(GetParam().Line), GetParam().Arguments);
}

// The examples of the rules as Windows documents them, and the lines Explorer and shortcuts make.
INSTANTIATE_TEST_SUITE_P(
    Rules, SplitCommandLineTest,
    ::testing::Values(
        SplitCase{"NameOnly", L"trovix.exe", {L"trovix.exe"}},
        SplitCase{"QuotedNameKeepsBlanksAndBackslashes",
                  L"\"C:\\Program Files\\Trovix\\trovix.exe\"",
                  {L"C:\\Program Files\\Trovix\\trovix.exe"}},
        SplitCase{"ExplorersOpenWith",
                  L"\"C:\\Gry\\trovix.exe\" \"C:\\Program Files (x86)\\Aspyr Media, "
                  L"Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc\"",
                  {L"C:\\Gry\\trovix.exe",
                   L"C:\\Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc"}},
        SplitCase{"UnquotedPathWithBackslashes",
                  L"trovix.exe C:\\Gry\\qb_e.pab.wpc",
                  {L"trovix.exe", L"C:\\Gry\\qb_e.pab.wpc"}},
        SplitCase{"BlanksAndTabsSeparate", L"a.exe  b\t\tc ", {L"a.exe", L"b", L"c"}},
        SplitCase{"QuotesGroup", L"a.exe \"abc\" d e", {L"a.exe", L"abc", L"d", L"e"}},
        SplitCase{"BackslashesAreLiteralBeforeOtherLetters",
                  L"a.exe a\\\\b d\"e f\"g h",
                  {L"a.exe", L"a\\\\b", L"de fg", L"h"}},
        SplitCase{"OddBackslashesBeforeAQuoteGiveAQuote", L"a.exe a\\\\\\\"b c d", {L"a.exe", L"a\\\"b", L"c", L"d"}},
        SplitCase{
            "EvenBackslashesBeforeAQuoteGiveHalf", L"a.exe a\\\\\\\\\"b c\" d e", {L"a.exe", L"a\\\\b c", L"d", L"e"}},
        SplitCase{"QuotedFolderEndingInABackslash", L"a.exe \"C:\\Gry\\\\\" x", {L"a.exe", L"C:\\Gry\\", L"x"}},
        SplitCase{"TwoQuotesInsideAQuotedPartGiveOne", L"a.exe \"a\"\"b\"", {L"a.exe", L"a\"b"}},
        SplitCase{"AnEmptyQuotedArgument", L"a.exe \"\" b", {L"a.exe", L"", L"b"}},
        SplitCase{"UnclosedQuoteRunsToTheEnd", L"a.exe \"C:\\Gra gry\\qb.wpc", {L"a.exe", L"C:\\Gra gry\\qb.wpc"}},
        SplitCase{"PolishLetters",
                  L"a.exe \"D:\\\u0141\u00F3d\u017A\\qb_e.pab.wpc\"",
                  {L"a.exe", L"D:\\\u0141\u00F3d\u017A\\qb_e.pab.wpc"}},
        SplitCase{"EmptyLine", L"", {L""}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FileArgument, IsTheFirstArgumentWhenThereIsOne) {
    EXPECT_EQ(FileArgument(L"\"C:\\Gry\\trovix.exe\" \"D:\\Gra\\qb_e.pab.wpc\" --more"), L"D:\\Gra\\qb_e.pab.wpc");
    EXPECT_EQ(FileArgument(L"trovix.exe qb_e.pab.wpc"), L"qb_e.pab.wpc");
}

// Without one (or with an empty one) the program starts as it always has.
TEST(FileArgument, IsNoneWithoutAnArgument) {
    for (const wchar_t* line :
         {L"", L"trovix.exe", L"\"C:\\Program Files\\trovix.exe\"", L"trovix.exe   ", L"trovix.exe \"\""})
        EXPECT_EQ(FileArgument(line), std::nullopt) << ::testing::PrintToString(std::wstring(line));
}

}  // namespace
}  // namespace trovix
