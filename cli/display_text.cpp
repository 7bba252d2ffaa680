#include "display_text.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "number_text.h"
#include "utf8.h"

namespace trovix::cli {
namespace {

constexpr std::size_t ExcerptLength = 60;

std::string Escaped(unsigned char byte) { return "\\x" + HexText(byte, 2); }

struct CodeRange {
    std::uint32_t First, Last;
};

// Characters that are drawn as nothing but change how the text around them reads: the
// bidirectional marks, embeddings, overrides and isolates (a name holding U+202E reads
// backwards), the zero-width ones, the line and paragraph separators, and the rest of Unicode's
// format characters (category Cf). In order, for the search below.
constexpr CodeRange Invisible[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
    {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x2028, 0x202E},
    {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD},
    {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

bool IsInvisible(std::uint32_t code) {
    const auto range = std::upper_bound(std::begin(Invisible), std::end(Invisible), code,
                                        [](std::uint32_t c, const CodeRange& r) { return c < r.First; });
    return range != std::begin(Invisible) && code <= std::prev(range)->Last;
}

// The code point of the valid sequence of `length` bytes at `at`.
std::uint32_t CodeAt(std::string_view text, std::size_t at, std::size_t length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    if (length == 1) return byte(0);
    std::uint32_t code = byte(0) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(k) & 0x3F);
    return code;
}

}  // namespace

std::string Shown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = Utf8SequenceLength(text, at);
        // C1 controls (U+0080 to U+009F) are C2 80 to C2 9F in UTF-8.
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) ||
                             (length > 1 && IsInvisible(CodeAt(text, at, length)));
        if (length == 0 || control) {
            for (std::size_t k = 0; k < (length == 0 ? 1 : length); ++k)
                shown += Escaped(static_cast<unsigned char>(text[at + k]));
            at += length == 0 ? 1 : length;
            continue;
        }
        shown.append(text.substr(at, length));
        at += length;
    }
    return shown;
}

std::string Quoted(std::string_view text) {
    // Appended, not "'" + ...: GCC 12 at -O2 warns falsely (-Wrestrict) on that form.
    std::string quoted(1, '\'');
    quoted += Shown(text);
    quoted += '\'';
    return quoted;
}

std::string Excerpt(std::string_view text) {
    if (text.size() <= ExcerptLength) return Shown(text);
    std::size_t cut = ExcerptLength;
    // Never inside a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return Shown(text.substr(0, cut)) + "... (" + DecimalText(text.size()) + " bytes)";
}

}  // namespace trovix::cli
