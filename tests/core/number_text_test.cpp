#include "number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace trovix {
namespace {

TEST(DecimalText, GivesEveryDigitAndTheSign) {
    EXPECT_EQ(DecimalText(0), "0");
    EXPECT_EQ(DecimalText(7u), "7");
    EXPECT_EQ(DecimalText(1397540), "1397540");
    EXPECT_EQ(DecimalText(-42), "-42");
    EXPECT_EQ(DecimalText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
    EXPECT_EQ(DecimalText(std::numeric_limits<std::uint32_t>::max()), "4294967295");
    EXPECT_EQ(DecimalText(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
    EXPECT_EQ(DecimalText(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
}

TEST(DecimalText, WideGivesTheSameDigits) {
    EXPECT_EQ(DecimalText<wchar_t>(0), L"0");
    EXPECT_EQ(DecimalText<wchar_t>(2613936u), L"2613936");
    EXPECT_EQ(DecimalText<wchar_t>(-5), L"-5");
}

TEST(HexText, UpperCaseWithZerosUpToTheWidth) {
    EXPECT_EQ(HexText(0u), "0");
    EXPECT_EQ(HexText(0u, 2), "00");
    EXPECT_EQ(HexText(std::uint8_t{0x0A}, 2), "0A");
    EXPECT_EQ(HexText(std::uint8_t{0xFF}, 2), "FF");
    EXPECT_EQ(HexText(0x1F4u), "1F4");
    EXPECT_EQ(HexText(0x1F4u, 2), "1F4");
    EXPECT_EQ(HexText(0xDEADBEEFu), "DEADBEEF");
    EXPECT_EQ(HexText(std::numeric_limits<std::uint64_t>::max()), "FFFFFFFFFFFFFFFF");
    EXPECT_EQ(HexText<wchar_t>(0x80070005u), L"80070005");
    EXPECT_EQ(HexText<wchar_t>(std::uint8_t{0x0C}, 2), L"0C");
}

TEST(HexText, LowerCaseGivesTheSameDigits) {
    EXPECT_EQ(HexText(0x1Fu, 4, HexCase::Lower), "001f");
    EXPECT_EQ(HexText(0xDEADBEEFu, 1, HexCase::Lower), "deadbeef");
}

// Each form of bytes as text, with its edges: no bytes, one byte, a zero byte and every digit.
TEST(HexBytes, EachFormWritesEveryByteInTwoDigits) {
    const std::vector<std::uint8_t> four{0x9E, 0xF4, 0x0C, 0x00};
    const std::vector<std::uint8_t> digits{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
    const std::vector<std::uint8_t> none;
    EXPECT_EQ(HexBytes(four), "9E F4 0C 00");
    EXPECT_EQ(HexBytes(digits), "01 23 45 67 89 AB CD EF");
    EXPECT_EQ(HexBytes(std::vector<std::uint8_t>{0x07}), "07");
    EXPECT_EQ(HexBytes(none), "");
    EXPECT_EQ(HexBytes(four, HexBytesForm::Packed), "9ef40c00");
    EXPECT_EQ(HexBytes(digits, HexBytesForm::Packed), "0123456789abcdef");
    EXPECT_EQ(HexBytes(none, HexBytesForm::Packed), "");
    EXPECT_EQ(HexBytes<wchar_t>(four, HexBytesForm::Spaced, L'\u00A0'), L"9E\u00A0F4\u00A00C\u00A000");
}

}  // namespace
}  // namespace trovix
