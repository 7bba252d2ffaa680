#include "json_writer.h"

#include "number_text.h"
#include "utf8.h"

namespace trovix::cli {
namespace {

void AppendEscape(std::string& text, unsigned code) {
    text += "\\u";
    text += HexText(code, 4, HexCase::Lower);
}

// The code point of one valid UTF-8 sequence (see Utf8SequenceLength).
std::uint32_t DecodeUtf8(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    std::uint32_t code = lead & (0x7F >> sequence.size());
    for (std::size_t k = 1; k < sequence.size(); ++k) code = (code << 6) | (sequence[k] & 0x3F);
    return code;
}

// Everything above U+007F as \uXXXX, beyond U+FFFF as its surrogate pair: plain ASCII passes
// intact through a Windows console's code page conversion of a pipe, and through any other.
void AppendCodePoint(std::string& text, std::uint32_t code) {
    if (code <= 0xFFFF) return AppendEscape(text, code);
    code -= 0x10000;
    AppendEscape(text, 0xD800 + (code >> 10));
    AppendEscape(text, 0xDC00 + (code & 0x3FF));
}

// Printable ASCII written as it is: not a quote or backslash, no control character.
bool IsPlainAscii(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

}  // namespace

void JsonWriter::BeforeValue() {
    // A value right after its key takes no comma: the key already got it on its own way through
    // here.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!hasMembers_.empty()) {
        if (hasMembers_.back()) text_ += ',';
        hasMembers_.back() = true;
    }
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    text_ += '{';
    hasMembers_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    text_ += '}';
    hasMembers_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    text_ += '[';
    hasMembers_.push_back(false);
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    text_ += ']';
    hasMembers_.pop_back();
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
    String(name);
    text_ += ':';
    // Set only after String has run, or the name itself would use up the flag.
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    text_ += '"';
    for (std::size_t at = 0; at < text.size();) {
        // A run of printable ASCII that needs no escape goes in at once: most text is only that.
        std::size_t plain = at;
        while (plain < text.size() && IsPlainAscii(text[plain])) ++plain;
        if (plain != at) {
            text_.append(text.data() + at, plain - at);
            at = plain;
            continue;
        }
        const std::size_t length = Utf8SequenceLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            AppendEscape(text_, 0xDC00u + lead);
            ++at;
            continue;
        }
        if (lead == '"' || lead == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(lead);
        } else if (lead == '\n') {
            text_ += "\\n";
        } else if (lead == '\t') {
            text_ += "\\t";
        } else if (lead < 0x20 || lead == 0x7F) {
            AppendEscape(text_, lead);
        } else if (length == 1) {
            text_ += static_cast<char>(lead);
        } else {
            AppendCodePoint(text_, DecodeUtf8(text.substr(at, length)));
        }
        at += length;
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(std::uint64_t n) {
    BeforeValue();
    text_ += DecimalText(n);
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

}  // namespace trovix::cli
