#pragma once
// Integers and bytes as text, in decimal or in upper-case hexadecimal, narrow or wide. Not snprintf,
// swprintf or std::to_wstring: on MinGW-w64 each of those links the runtime's own printf with its
// floating-point conversions, about 30 KB of every exe that uses one.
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

// At least `width` digits, zeros in front: HexText(10, 2) is "0A", HexText(0x1F4) is "1F4".
template <class Char = char, std::unsigned_integral Integer>
std::basic_string<Char> HexText(Integer value, std::size_t width = 1) {
    constexpr char Digits[] = "0123456789ABCDEF";
    std::basic_string<Char> text;
    do {
        text.insert(text.begin(), static_cast<Char>(Digits[value % 16]));
        value /= 16;
    } while (value != 0);
    if (text.size() < width) text.insert(0, width - text.size(), static_cast<Char>('0'));
    return text;
}

// Bytes as the reports show them: "9E F4 8C 62".
inline std::string HexBytes(std::span<const std::uint8_t> bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) text += ' ';
        text += HexText(byte, 2);
    }
    return text;
}

}  // namespace trovix
