// The reader over every store of this build, one table of values: which types give text, where
// the text ends, and the 1024-byte limit.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

#include "memory_registry.h"
#include "registry_reader.h"
#include "registry_value_suite.h"

namespace trovix::testing_support {
namespace {

using Bytes = std::vector<std::uint8_t>;

const std::string KeyPath = "SOFTWARE\\Maker\\Game\\Install";
const std::string ValueName = "Save Path";

// The in-memory store, which also checks on every read what the reader asked of it: one query
// with its 1024-byte buffer, and the key it opened closed again.
class MemoryRegistryUnderTest final : public RegistryUnderTest {
public:
    MemoryRegistryUnderTest() : store_(LocalMachineKey) { store_.AddKey(KeyPath, KeyReadAccess | KeyWow64View32); }
    void Put(std::int32_t type, const Bytes& data) override { store_.SetValue(KeyPath, ValueName, {type, data}); }
    std::string Read() override {
        const std::string text = ReadRegistryAnsiText(store_, LocalMachineKey, KeyPath, ValueName);
        EXPECT_EQ(store_.QueriedSize, std::vector<std::uint32_t>{1024});
        EXPECT_EQ(store_.Closed.size(), 1u);
        EXPECT_TRUE(store_.Closed.empty() || store_.Closed[0] != 0u) << "the opened key was closed, not handle 0";
        EXPECT_EQ(store_.OpenKeys(), 0u);
        return text;
    }

private:
    MemoryRegistry store_;
};

Bytes Text(const std::string& text, bool terminated = true) {
    Bytes bytes(text.begin(), text.end());
    if (terminated) bytes.push_back(0);
    return bytes;
}

struct ValueCase {
    const char* Name;
    std::int32_t Type;
    Bytes Data;
    std::string Expected;
};

const std::string A1023(1023, 'A');
const std::string C1025(1025, 'C');

// Types: 1 REG_SZ, 2 REG_EXPAND_SZ, 3 REG_BINARY, 4 REG_DWORD, 5 REG_DWORD_BIG_ENDIAN, 6 REG_LINK,
// 7 REG_MULTI_SZ, 11 REG_QWORD. A number is "&h" and its bytes' hex digits, last byte first, each
// byte without a leading zero, so a first byte of zero adds no digit.
const ValueCase Cases[] = {
    {"StringValue", 1, Text("C:\\Gry\\THAW\\Save\\"), "C:\\Gry\\THAW\\Save\\"},
    {"StringWithoutTerminator", 1, Text("D:\\Save", false), "D:\\Save"},
    {"ExpandStringKeepsReferences", 2, Text("%USERPROFILE%\\THAW"), "%USERPROFILE%\\THAW"},
    {"ZeroInsideEndsTheText", 1, Bytes{'a', 'b', 0, 'c', 'd', 0}, "ab"},
    {"EmptyString", 1, Text(""), ""},
    {"EmptyData", 1, Bytes{}, ""},
    {"Exactly1024WithTerminator", 1, Text(A1023), A1023},
    {"LongerThan1024", 1, Text(C1025), ""},
    {"LongerThan1024Unterminated", 1, Text(C1025, false), ""},
    {"AnsiBytesPassUnchanged", 1, Bytes{0xB3, 0xBF, 0xF3, 0}, std::string("\xB3\xBF\xF3")},
    {"Number10", 4, Bytes{0x10, 0x00, 0x00, 0x00}, "&h10"},
    {"Number0105IsWrittenPerByte", 4, Bytes{0x05, 0x01, 0x00, 0x00}, "&h15"},
    {"NumberWithZeroFirstByte", 4, Bytes{0x00, 0x01, 0x00, 0x00}, "&h"},
    {"NumberAllBytes", 4, Bytes{0x12, 0xAB, 0x0C, 0xF0}, "&hF0CAB12"},
    {"NumberZero", 4, Bytes{0, 0, 0, 0}, "&h"},
    {"None", 0, Text("x"), ""},
    {"Binary", 3, Text("C:\\Save"), ""},
    {"Binary1024WithoutZero", 3, Text(std::string(1024, 'C'), false), ""},
    {"BigEndianNumber", 5, Bytes{0, 0, 0, 1}, ""},
    {"Link", 6, Text("x"), ""},
    {"MultiString", 7, Bytes{'a', 0, 'b', 0, 0}, ""},
    {"QuadNumber", 11, Bytes{1, 0, 0, 0, 0, 0, 0, 0}, ""},
    {"NegativeType", -1, Text("C:\\Save"), ""},
    {"MostNegativeType", INT32_MIN, Text("C:\\Save"), ""},
};

using ReaderCase = std::tuple<RegistryKind, ValueCase>;

class RegistryValue : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(RegistryValue, GivesTheTextForTheType) {
    const auto& [kind, value] = GetParam();
    const auto registry = kind.Make();
    registry->Put(value.Type, value.Data);
    EXPECT_EQ(registry->Read(), value.Expected);
}

INSTANTIATE_TEST_SUITE_P(Stores, RegistryValue,
                         ::testing::Combine(::testing::ValuesIn(RegistriesUnderTest()), ::testing::ValuesIn(Cases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).Name) + "_" + std::get<1>(info.param).Name;
                         });

}  // namespace

std::unique_ptr<RegistryUnderTest> MakeMemoryRegistry() { return std::make_unique<MemoryRegistryUnderTest>(); }

std::vector<RegistryKind> RegistriesUnderTest() {
    std::vector<RegistryKind> kinds{{"Memory", &MakeMemoryRegistry}};
#ifdef _WIN32
    kinds.push_back({"Win32", &MakeWin32Registry});
#endif
    return kinds;
}

}  // namespace trovix::testing_support
