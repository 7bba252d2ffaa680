// The file named by the command line's first argument, split by CommandLineToArgvW's rules.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "command_line.h"

namespace trovix {
namespace {

struct ArgumentCase {
    const char* Name;
    std::wstring Line;
    std::optional<std::wstring> File;
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.Name; }

class FileArgumentTest : public ::testing::TestWithParam<ArgumentCase> {};

TEST_P(FileArgumentTest, IsTheFirstArgumentTheSystemGives) {
    EXPECT_EQ(FileArgument(GetParam().Line), GetParam().File);
}

// The examples of the rules as Windows documents them, each in the first argument, and the lines
// Explorer and shortcuts make.
INSTANTIATE_TEST_SUITE_P(
    Rules, FileArgumentTest,
    ::testing::Values(
        ArgumentCase{"NameOnly", L"trovix.exe", std::nullopt},
        ArgumentCase{"QuotedNameKeepsItsBlanks", L"\"C:\\Program Files\\Trovix\\trovix.exe\" qb.wpc", L"qb.wpc"},
        ArgumentCase{"TheNameHasNoBackslashRules", L"\"C:\\Gry\\\" x.wpc", L"x.wpc"},
        ArgumentCase{"ExplorersOpenWith",
                     L"\"C:\\Gry\\trovix.exe\" \"C:\\Program Files (x86)\\Aspyr Media, "
                     L"Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc\"",
                     L"C:\\Program Files (x86)\\Aspyr Media, Inc\\THAW\\Game\\data\\pak\\qb_e.pab.wpc"},
        ArgumentCase{"UnquotedPathWithBackslashes", L"trovix.exe C:\\Gry\\qb_e.pab.wpc", L"C:\\Gry\\qb_e.pab.wpc"},
        ArgumentCase{"BlanksAndTabsSeparate", L"a.exe \t b\t\tc ", L"b"},
        ArgumentCase{"ATabEndsTheName", L"a.exe\tb", L"b"}, ArgumentCase{"QuotesGroup", L"a.exe \"a b\" c", L"a b"},
        ArgumentCase{"BackslashesAreLiteralBeforeOtherLetters", L"a.exe a\\\\b d", L"a\\\\b"},
        ArgumentCase{"QuotedPartsInsideAnArgument", L"a.exe d\"e f\"g h", L"de fg"},
        ArgumentCase{"OddBackslashesBeforeAQuoteGiveAQuote", L"a.exe a\\\\\\\"b c d", L"a\\\"b"},
        ArgumentCase{"EvenBackslashesBeforeAQuoteGiveHalf", L"a.exe a\\\\\\\\\"b c\" d e", L"a\\\\b c"},
        ArgumentCase{"QuotedFolderEndingInABackslash", L"a.exe \"C:\\Gry\\\\\" x", L"C:\\Gry\\"},
        ArgumentCase{"TwoQuotesInsideAQuotedPartGiveOne", L"a.exe \"a\"\"b\"", L"a\"b"},
        ArgumentCase{"AnEmptyQuotedArgumentNamesNoFile", L"a.exe \"\" b", std::nullopt},
        ArgumentCase{"UnclosedQuoteRunsToTheEnd", L"a.exe \"C:\\Gra gry\\qb.wpc", L"C:\\Gra gry\\qb.wpc"},
        ArgumentCase{"PolishLetters", L"a.exe \"D:\\\u0141\u00F3d\u017A\\qb_e.pab.wpc\"",
                     L"D:\\\u0141\u00F3d\u017A\\qb_e.pab.wpc"},
        ArgumentCase{"EmptyLine", L"", std::nullopt}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(FileArgument, IsTheFirstArgumentWhenThereIsOne) {
    EXPECT_EQ(FileArgument(L"\"C:\\Gry\\trovix.exe\" \"D:\\Gra\\qb_e.pab.wpc\" --more"), L"D:\\Gra\\qb_e.pab.wpc");
    EXPECT_EQ(FileArgument(L"trovix.exe qb_e.pab.wpc"), L"qb_e.pab.wpc");
}

// Without one (or with an empty one) there is no file to load.
TEST(FileArgument, IsNoneWithoutAnArgument) {
    for (const wchar_t* line :
         {L"", L"trovix.exe", L"\"C:\\Program Files\\trovix.exe\"", L"trovix.exe   ", L"trovix.exe \"\""})
        EXPECT_EQ(FileArgument(line), std::nullopt) << ::testing::PrintToString(std::wstring(line));
}

}  // namespace
}  // namespace trovix
