// The text output's own operators: text and integers as trovix-cli prints them.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "text_output.h"

namespace {

using trovix::cli::StringOutput;

TEST(TextOutput, WritesTextCharactersAndIntegersInDecimal) {
    StringOutput out;
    const std::string name = "qb_e.pab.wpc";
    out << "'" << name << "': " << std::uint64_t{2613936} << " bytes" << '\n'
        << std::size_t{1} << ' ' << -7 << ' ' << std::numeric_limits<std::uint64_t>::max() << ' '
        << std::numeric_limits<std::int64_t>::min() << ' ' << 0u;
    EXPECT_EQ(out.Text(), "'qb_e.pab.wpc': 2613936 bytes\n1 -7 18446744073709551615 -9223372036854775808 0");
    EXPECT_TRUE(out.Flush());
}

}  // namespace
