/*
 * Builds JSON by appending to one string. Values first pass through BeforeValue, which adds the
 * comma after an earlier sibling; a stack with one flag per open object or array tells it whether
 * one is needed. Begin and End calls must pair up, since each End pops one flag.
 */
#include "json_writer.h"

#include <charconv>

#include "utf8.h"

namespace trovix::cli {
namespace {

void AppendEscape(std::string& text, unsigned code) {
    constexpr char Hex[] = "0123456789abcdef";
    text += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) text += Hex[(code >> shift) & 0xF];
}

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
        const std::size_t length = Utf8SequenceLength(text, at);
        const auto lead = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            AppendEscape(text_, 0xDC00u + lead);
            ++at;
            continue;
        }
        // C1 controls (U+0080 to U+009F) are escaped too, so the text can never drive a terminal.
        const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
        if (lead == '"' || lead == '\\') {
            text_ += '\\';
            text_ += static_cast<char>(lead);
        } else if (lead == '\n') {
            text_ += "\\n";
        } else if (lead == '\t') {
            text_ += "\\t";
        } else if (lead < 0x20 || lead == 0x7F) {
            AppendEscape(text_, lead);
        } else if (c1) {
            AppendEscape(text_, static_cast<unsigned char>(text[at + 1]));
        } else {
            text_.append(text.substr(at, length));
        }
        at += length;
    }
    text_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Number(std::uint64_t n) {
    BeforeValue();
    // The largest 64-bit value has 20 digits, so to_chars has room enough.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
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
