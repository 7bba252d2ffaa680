// The reader's algorithm over an in-memory store: what only such a store can show (the access it
// asks for, the close on every path, a store that lies about the size). The values and their
// texts are in registry_value_test.cpp, over every store.
#include <gtest/gtest.h>

#include <algorithm>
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

// Wine's registry gives nothing for an unterminated string of exactly the buffer's size (it wants
// room for the terminator it adds), so this row is the in-memory store's alone: a full buffer
// with no zero byte is taken whole.
TEST(RegistryReader, Exactly1024WithoutZeroIsTakenWhole) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, KeyReadAccess | KeyWow64View32);
    const std::string b1024(1024, 'B');
    store.SetValue(KeyPath, ValueName, {1, Text(b1024, false)});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), b1024);
}

// After a failed open there is no handle: at most the null key is closed, which closes nothing.
bool ClosesNoHandle(const std::vector<RegistryKey>& closed) {
    return std::ranges::all_of(closed, [](RegistryKey key) { return key == 0; });
}

TEST(RegistryReader, MissingKeyGivesEmptyTextAndClosesNoHandle) {
    MemoryRegistry store(LocalMachineKey);
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "");
    EXPECT_TRUE(store.QueriedSize.empty());
    EXPECT_TRUE(ClosesNoHandle(store.Closed)) << ::testing::PrintToString(store.Closed);
}

TEST(RegistryReader, FailedOpenGivesEmptyTextAndClosesNoHandle) {
    MemoryRegistry store(LocalMachineKey);
    store.AddKey(KeyPath, 0);  // nothing granted
    store.SetValue(KeyPath, ValueName, {1, Text("C:\\Save")});
    EXPECT_EQ(ReadRegistryAnsiText(store, LocalMachineKey, KeyPath, ValueName), "");
    EXPECT_TRUE(store.QueriedSize.empty());
    EXPECT_TRUE(ClosesNoHandle(store.Closed)) << ::testing::PrintToString(store.Closed);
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
