// Names and arguments as trovix-cli prints them: control, invisible format characters and broken UTF-8 escaped,
// everything else as given; a huge argument cut short.
#include <gtest/gtest.h>

#include <string>

#include "display_text.h"

namespace trovix::cli {
namespace {

struct ShownCase {
    std::string In;
    std::string Out;
};

class ShownText : public testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, EscapesOnlyWhatCouldDriveTheTerminal) { EXPECT_EQ(Shown(GetParam().In), GetParam().Out); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownText,
    testing::Values(
        ShownCase{"qb_e.pab.wpc", "qb_e.pab.wpc"},
        ShownCase{"C:\\Gry\\THAW\\qb_e.pab.wpc", "C:\\Gry\\THAW\\qb_e.pab.wpc"},
        ShownCase{"Zażółć gęślą 日本 😀.wpc", "Zażółć gęślą 日本 😀.wpc"},
        ShownCase{"\x1b[31mred\x1b[0m", "\\x1B[31mred\\x1B[0m"},
        ShownCase{"a\nb\tc\rd\x7f", "a\\x0Ab\\x09c\\x0Dd\\x7F"},
        ShownCase{"csi\xc2\x9b"
                  "2J",
                  "csi\\xC2\\x9B2J"},                         // U+009B, the one-character CSI
        ShownCase{"nbsp\xc2\xa0ok", "nbsp\xc2\xa0ok"},        // U+00A0 is no control
        ShownCase{"latin1 \xe9t\xe9", "latin1 \\xE9t\\xE9"},  // bytes that are no UTF-8
        ShownCase{"cut \xe6\x97", "cut \\xE6\\x97"},          // a sequence cut short
        ShownCase{"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        ShownCase{"overlong \xc0\xaf", "overlong \\xC0\\xAF"}, ShownCase{std::string("nul\0x", 5), "nul\\x00x"},
        // Invisible format characters: the name reads as it is.
        ShownCase{"evil\u202Egpj.wpc", "evil\\xE2\\x80\\xAEgpj.wpc"},  // RLO
        ShownCase{"a\u200Eb\u200Fc", "a\\xE2\\x80\\x8Eb\\xE2\\x80\\x8Fc"},
        ShownCase{"\u202A\u202B\u202C\u202D", "\\xE2\\x80\\xAA\\xE2\\x80\\xAB\\xE2\\x80\\xAC\\xE2\\x80\\xAD"},
        ShownCase{"\u2066x\u2069", "\\xE2\\x81\\xA6x\\xE2\\x81\\xA9"},  // isolates
        ShownCase{"zero\u200Bwidth\uFEFF", "zero\\xE2\\x80\\x8Bwidth\\xEF\\xBB\\xBF"},
        ShownCase{"line\u2028end", "line\\xE2\\x80\\xA8end"}, ShownCase{"tag\U000E0041", "tag\\xF3\\xA0\\x81\\x81"},
        // Their neighbours are ordinary characters.
        ShownCase{"\u2010\u2027\u2030\u2070\uFEFE\uFFFC", "\u2010\u2027\u2030\u2070\uFEFE\uFFFC"}));

TEST(Excerpt, KeepsShortTextAndCutsLongTextOnACharacter) {
    EXPECT_EQ(Excerpt("zoo"), "zoo");
    EXPECT_EQ(Excerpt(std::string(60, 'a')), std::string(60, 'a'));
    EXPECT_EQ(Excerpt(std::string(100000, 'a')), std::string(60, 'a') + "... (100000 bytes)");
    // 59 ASCII characters and then a two-byte one across the cut: the cut comes before it.
    const std::string text = std::string(59, 'a') + "ł" + std::string(100, 'b');
    EXPECT_EQ(Excerpt(text), std::string(59, 'a') + "... (" + std::to_string(text.size()) + " bytes)");
    EXPECT_EQ(Excerpt(std::string(100, '\x1b')).substr(0, 8), "\\x1B\\x1B");
}

}  // namespace
}  // namespace trovix::cli
