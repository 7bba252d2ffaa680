#include "number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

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

}  // namespace
}  // namespace trovix
