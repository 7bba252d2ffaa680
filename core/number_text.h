#pragma once
// Integers and bytes as text: the one writer of decimal and of hexadecimal digits, narrow or wide,
// for the core and both front ends. Not snprintf, swprintf or std::to_string: on MinGW-w64 each of
// those links the runtime's own printf with its floating-point conversions, about 30 KB of every
// exe that uses one.
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace trovix {

// "-42", "4294967295".
template <class Char = char, std::integral Integer>
std::basic_string<Char> DecimalText(Integer value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::basic_string<Char>(digits, end);
}

// The JSON writes its digits in lower case; the messages and the text reports in upper case.
enum class HexCase { Upper, Lower };

// At least `width` digits, zeros in front: HexText(10, 2) is "0A", HexText(0x1F4) is "1F4".
template <class Char = char, std::unsigned_integral Integer>
std::basic_string<Char> HexText(Integer value, std::size_t width = 1, HexCase letters = HexCase::Upper) {
    const char* digits = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::basic_string<Char> text;
    do {
        text.insert(text.begin(), static_cast<Char>(digits[value % 16]));
        value /= 16;
    } while (value != 0);
    if (text.size() < width) text.insert(0, width - text.size(), static_cast<Char>('0'));
    return text;
}

// The two forms of a run of bytes: the messages' and reports' "9E F4 8C 62" (Spaced, with the
// space given: the window joins them with no-break spaces) and the JSON's "9ef48c62" (Packed).
enum class HexBytesForm { Spaced, Packed };

template <class Char = char>
std::basic_string<Char> HexBytes(std::span<const std::uint8_t> bytes, HexBytesForm form = HexBytesForm::Spaced,
                                 Char space = static_cast<Char>(' ')) {
    const bool spaced = form == HexBytesForm::Spaced;
    std::basic_string<Char> text;
    for (const std::uint8_t byte : bytes) {
        if (spaced && !text.empty()) text += space;
        text += HexText<Char>(byte, 2, spaced ? HexCase::Upper : HexCase::Lower);
    }
    return text;
}

}  // namespace trovix
