// The reader's algorithm over an in-memory store: the buffer and its end, the choice by type,
// the access it asks for, and the close on every path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory_registry.h"
#include "registry_reader.h"

namespace trovix {
namespace {

using namespace testing_support;
using Bytes = std::vector<std::uint8_t>;

const std::string KeyPath = "SOFTWARE\\Maker\\Game\\Install";
const std::string ValueName = "Save Path";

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

void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.Name; }

class RegistryReaderValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(RegistryReaderValue, GivesTheTextForTheTypeAndClosesTheKey) {
    const auto& c = GetParam();
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, KeyReadAccess | KeyWow64View32);
    store.SetValue(KeyPath, ValueName, {c.Type, c.Data});

    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), c.Expected);
    ASSERT_EQ(store.QueriedSize, std::vector<std::uint32_t>{1024});
    ASSERT_EQ(store.Closed.size(), 1u);
    EXPECT_NE(store.Closed[0], 0u);
    EXPECT_EQ(store.OpenKeys(), 0u);
}

const std::string A1023(1023, 'A');
const std::string B1024(1024, 'B');
const std::string C1025(1025, 'C');

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryReaderValue,
    ::testing::Values(ValueCase{"StringValue", 1, Text("C:\\Gry\\THAW\\Save\\"), "C:\\Gry\\THAW\\Save\\"},
                      ValueCase{"StringWithoutTerminator", 1, Text("D:\\Save", false), "D:\\Save"},
                      ValueCase{"ExpandStringKeepsReferences", 2, Text("%USERPROFILE%\\THAW"), "%USERPROFILE%\\THAW"},
                      ValueCase{"ZeroInsideEndsTheText", 1, Bytes{'a', 'b', 0, 'c', 'd', 0}, "ab"},
                      ValueCase{"EmptyString", 1, Text(""), ""}, ValueCase{"EmptyData", 1, Bytes{}, ""},
                      ValueCase{"Exactly1024WithTerminator", 1, Text(A1023), A1023},
                      ValueCase{"Exactly1024WithoutZeroIsTakenWhole", 1, Text(B1024, false), B1024},
                      ValueCase{"LongerThan1024", 1, Text(C1025), ""},
                      ValueCase{"LongerThan1024Unterminated", 1, Text(C1025, false), ""},
                      ValueCase{"AnsiBytesPassUnchanged", 1, Bytes{0xB3, 0xBF, 0xF3, 0}, std::string("\xB3\xBF\xF3")},
                      ValueCase{"Number10", 4, Bytes{0x10, 0x00, 0x00, 0x00}, "&h10"},
                      ValueCase{"Number0105IsWrittenPerByte", 4, Bytes{0x05, 0x01, 0x00, 0x00}, "&h15"},
                      ValueCase{"NumberWithZeroFirstByte", 4, Bytes{0x00, 0x01, 0x00, 0x00}, "&h"},
                      ValueCase{"NumberAllBytes", 4, Bytes{0x12, 0xAB, 0x0C, 0xF0}, "&hF0CAB12"},
                      ValueCase{"NumberZero", 4, Bytes{0, 0, 0, 0}, "&h"}, ValueCase{"None", 0, Text("x"), ""},
                      ValueCase{"Binary", 3, Text("C:\\Save"), ""},
                      ValueCase{"BigEndianNumber", 5, Bytes{0, 0, 0, 1}, ""}, ValueCase{"Link", 6, Text("x"), ""},
                      ValueCase{"MultiString", 7, Bytes{'a', 0, 'b', 0, 0}, ""},
                      ValueCase{"QuadNumber", 11, Bytes{1, 0, 0, 0, 0, 0, 0, 0}, ""},
                      ValueCase{"NegativeType", -1, Text("C:\\Save"), ""},
                      ValueCase{"MostNegativeType", INT32_MIN, Text("C:\\Save"), ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(RegistryReader, MissingKeyGivesEmptyTextAndStillCloses) {
    MemoryRegistry store(LocalMachineKey);
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "");
    EXPECT_TRUE(store.QueriedSize.empty());
    EXPECT_EQ(store.Closed, std::vector<RegistryKey>{0});
}

TEST(RegistryReader, RefusedOpenGivesEmptyTextAndStillCloses) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, 0);  // nothing granted
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\Save")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "");
    EXPECT_TRUE(store.QueriedSize.empty());
    EXPECT_EQ(store.Closed, std::vector<RegistryKey>{0});
}

TEST(RegistryReader, MissingValueGivesEmptyTextAndCloses) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, KeyReadAccess | KeyWow64View32);
    store.SetValue(KeyPath, "Other", {1, Text("C:\\Save")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "");
    ASSERT_EQ(store.Closed.size(), 1u);
    EXPECT_NE(store.Closed[0], 0u);
    EXPECT_EQ(store.OpenKeys(), 0u);
}

TEST(RegistryReader, AnotherRootFindsNothing) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, KeyReadAccess | KeyWow64View32);
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\Save")});
    const RegistryKey currentUser = LocalMachineKey - 1;  // HKEY_CURRENT_USER, 0x80000001
    EXPECT_EQ(ReadRegistryAnsiText(store, currentUser, KeyPath, ValueName), "");
}

// A key that grants reading only (what an ordinary user gets under HKEY_LOCAL_MACHINE) is read.
TEST(RegistryReader, AsksForReadAccessInThe32BitViewOnly) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, 0x20019 | 0x0200);
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\Save")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "C:\\Save");
    EXPECT_EQ(store.OpenAccess, std::vector<std::uint32_t>{0x20219});
    EXPECT_EQ(store.OpenOptions, std::vector<std::uint32_t>{0});
}

TEST(RegistryReader, EveryCallReadsAfresh) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, KeyReadAccess | KeyWow64View32);
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\First")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "C:\\First");
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\Second")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "C:\\Second");
    EXPECT_EQ(store.Closed.size(), 2u);
    EXPECT_EQ(store.OpenKeys(), 0u);
}

// A query that copies short data over a buffer that held something else would show it; the
// reader's own buffer is zero-filled, so a short value ends where its data end.
class ScribblingStore final : public RegistryApi {
public:
    long OpenKey(RegistryKey, const char*, std::uint32_t, std::uint32_t, RegistryKey* key) override {
        *key = 7;
        return RegistryOk;
    }
    long QueryValue(RegistryKey, const char*, std::int32_t* type, std::uint8_t* data, std::uint32_t* size) override {
        for (std::uint32_t i = 0; i < 3; ++i) data[i] = 'x';
        *type = 1;
        *size = 1024;  // claims more than it wrote: the reader must not believe it
        return RegistryOk;
    }
    long CloseKey(RegistryKey key) override {
        closed = key;
        return RegistryOk;
    }
    RegistryKey closed = 0;
};

TEST(RegistryReader, EndIsTheFirstZeroByteNotTheReturnedSize) {
    ScribblingStore store;
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "xxx");
    EXPECT_EQ(store.closed, 7u);
}

}  // namespace
}  // namespace trovix
