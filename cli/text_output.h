#pragma once
// Where trovix-cli's text goes: standard output or error, or a string. A small interface of our
// own rather than std::ostream: constructing the first stream sets up the C++ locale machinery,
// about a tenth of a millisecond of every run and most of the exe's size.

#include <concepts>
#include <string>
#include <string_view>

#include "number_text.h"

namespace trovix::cli {

class TextOutput {
public:
    virtual ~TextOutput() = default;
    // UTF-8 text; it may be held back until Flush.
    virtual void Write(std::string_view text) = 0;
    // Writes out what is held back. True while everything written so far has reached its place;
    // after a failure the rest is dropped and it stays false.
    virtual bool Flush() = 0;
};

inline TextOutput& operator<<(TextOutput& out, std::string_view text) {
    out.Write(text);
    return out;
}

inline TextOutput& operator<<(TextOutput& out, char c) {
    out.Write(std::string_view(&c, 1));
    return out;
}

// Integers in decimal; char and bool are no numbers here.
template <std::integral Number>
requires(!std::same_as<Number, char> && !std::same_as<Number, bool>) TextOutput& operator<<(TextOutput& out, Number n) {
    out.Write(DecimalText(n));
    return out;
}

// The text collected in a string: text built before it is written.
class StringOutput final : public TextOutput {
public:
    void Write(std::string_view text) override { text_ += text; }
    bool Flush() override { return true; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace trovix::cli
