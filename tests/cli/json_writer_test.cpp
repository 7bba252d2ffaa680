// The JSON writer: separators, nesting and the escaping of every kind of text a file name may
// hold. The JSON parser that reads the real reports back is Python's (cli_test.sh json).
#include "json_writer.h"

#include <gtest/gtest.h>

namespace trovix::cli {
namespace {

TEST(JsonWriter, SeparatesMembersAndNests) {
    JsonWriter json;
    json.BeginObject().Key("a").Number(1).Key("b").BeginArray().Bool(true).Null().BeginObject().EndObject();
    json.BeginArray().EndArray().EndArray().Key("c").Number(18446744073709551615u).EndObject();
    EXPECT_EQ(json.Text(), R"({"a":1,"b":[true,null,{},[]],"c":18446744073709551615})");
}

TEST(JsonWriter, WritesPlainAsciiWhateverTheText) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Json;
    };
    const Case cases[] = {
        {"plain", "qb_e.pab.wpc", R"("qb_e.pab.wpc")"},
        {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
        {"newline and tab", "a\nb\tc", R"("a\nb\tc")"},
        {"C0 controls and DEL", std::string("\x01\x1b[2J\x7f", 6), R"("\u0001\u001b[2J\u007f")"},
        {"a C1 control", "a\xc2\x85z", R"("a\u0085z")"},
        {"Polish and CJK as escapes", "zażółć 日本", R"("za\u017c\u00f3\u0142\u0107 \u65e5\u672c")"},
        {"the last two-byte and the first three-byte", "\u07ff\u0800", R"("\u07ff\u0800")"},
        {"beyond U+FFFF as a surrogate pair", "\U0001F600 \U0010FFFF", R"("\ud83d\ude00 \udbff\udfff")"},
        {"U+FFFF itself", "\uffff", R"("\uffff")"},
        {"a byte that is no UTF-8", "\xff.wpc", R"("\udcff.wpc")"},
        {"a cut sequence", "\xc5", R"("\udcc5")"},
        {"an overlong form", "\xc0\xaf", R"("\udcc0\udcaf")"},
        {"an encoded surrogate", "\xed\xa0\x80", R"("\udced\udca0\udc80")"},
        {"a NUL", std::string("a\0b", 3), R"("a\u0000b")"},
    };
    for (const Case& c : cases) {
        JsonWriter json;
        json.String(c.Text);
        EXPECT_EQ(json.Text(), c.Json) << c.Name;
    }
}

}  // namespace
}  // namespace trovix::cli
