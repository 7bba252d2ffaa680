// The JSON writer: separators, nesting and the escaping of every kind of text a file name may
// hold. The JSON parser that reads the real reports back is Python's (cli_test.sh json).
#include "json_writer.h"

#include <gtest/gtest.h>

#include <string>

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

// A string the writer wrote, read as JSON reads it: its short escapes and \uXXXX below U+0800
// (all that the two rows below can need) put back as UTF-8.
std::string ReadBack(const std::string& json) {
    if (json.size() < 2 || json.front() != '"' || json.back() != '"') return "not a JSON string: " + json;
    std::string text;
    for (std::size_t at = 1; at + 1 < json.size(); ++at) {
        if (json[at] != '\\') {
            text += json[at];
            continue;
        }
        const char kind = json[++at];
        if (kind == '"' || kind == '\\') {
            text += kind;
        } else if (kind == 'u' && at + 5 < json.size()) {
            const auto code = static_cast<unsigned>(std::stoul(json.substr(at + 1, 4), nullptr, 16));
            at += 4;
            if (code >= 0x800) return "an escape this reader does not take in " + json;
            if (code < 0x80) {
                text += static_cast<char>(code);
            } else {
                text += static_cast<char>(0xC0 | (code >> 6));
                text += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else {
            return "an escape this reader does not take in " + json;
        }
    }
    return text;
}

// The last control of the C0 range and of the C1 range never goes out raw, and what goes out in
// its place reads back as the same character.
TEST(JsonWriter, EscapesTheLastControlOfEachRange) {
    struct Case {
        const char* Name;
        std::string Text;
        std::string Raw;
    };
    const Case cases[] = {
        {"U+001F", "a\x1f.wpc", "\x1f"},
        {"U+009F", "a\xc2\x9f.wpc", "\xc2\x9f"},
    };
    for (const Case& c : cases) {
        JsonWriter json;
        json.String(c.Text);
        EXPECT_EQ(json.Text().find(c.Raw), std::string::npos) << c.Name << " is raw in " << json.Text();
        EXPECT_EQ(ReadBack(json.Text()), c.Text) << c.Name;
    }
}

}  // namespace
}  // namespace trovix::cli
