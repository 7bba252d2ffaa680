// The reader through advapi32 against the real registry of the Wine prefix: values written by the
// test under HKEY_LOCAL_MACHINE in the 32-bit view, read back with ReadRegistryString. The table
// of values is shared with the in-memory store (registry_value_test.cpp); here is what only the
// real registry shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "registry_reader.h"
#include "registry_value_suite.h"
#include "registry_win32.h"

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A key of its own per test (tests run in parallel processes), removed with its values after.
class TestKey {
public:
    explicit TestKey(REGSAM view = KEY_WOW64_32KEY) : view_(view) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::string("SOFTWARE\\TrovixTest\\") + test->test_suite_name() + "." + test->name() + "." +
                std::to_string(GetCurrentProcessId());
        for (char& c : path_)
            if (c == '/') c = '_';
        const LSTATUS status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view_,
                                               nullptr, &key_, nullptr);
        if (status != ERROR_SUCCESS) throw std::runtime_error("cannot create " + path_);
    }
    ~TestKey() {
        RegDeleteTreeA(key_, nullptr);
        RegCloseKey(key_);
        RegDeleteKeyExA(HKEY_LOCAL_MACHINE, path_.c_str(), view_, 0);
    }
    TestKey(const TestKey&) = delete;
    TestKey& operator=(const TestKey&) = delete;

    const std::string& Path() const { return path_; }
    void Set(const std::string& name, DWORD type, const Bytes& data) const {
        ASSERT_EQ(RegSetValueExA(key_, name.c_str(), 0, type, data.data(), static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
    }

private:
    REGSAM view_;
    std::string path_;
    HKEY key_ = nullptr;
};

Bytes Text(const std::string& text, bool terminated = true) {
    Bytes bytes(text.begin(), text.end());
    if (terminated) bytes.push_back(0);
    return bytes;
}

// The real registry as a store of the shared value table: the value is written with
// RegSetValueExA and read with ReadRegistryString, whose wide text goes back to ANSI bytes
// through the system's own conversion.
class Win32RegistryUnderTest final : public testing_support::RegistryUnderTest {
public:
    void Put(std::int32_t type, const Bytes& data) override { key_.Set("Save Path", static_cast<DWORD>(type), data); }
    std::string Read() override {
        const std::wstring text = ReadRegistryString(HKEY_LOCAL_MACHINE, key_.Path(), "Save Path");
        if (text.empty()) return {};
        const int size = static_cast<int>(text.size());
        std::string ansi(static_cast<std::size_t>(size) * 2, '\0');
        const int length = WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), static_cast<int>(ansi.size()),
                                               nullptr, nullptr);
        ansi.resize(static_cast<std::size_t>(length));
        return ansi;
    }

private:
    TestKey key_;
};

TEST(RegistryWin32, MissingKeyGivesEmptyText) {
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, "SOFTWARE\\TrovixTest\\NoSuchKey", "Save Path"), L"");
}

TEST(RegistryWin32, MissingValueGivesEmptyText) {
    TestKey key;
    key.Set("Other", REG_SZ, Text("C:\\Save"));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, key.Path(), "Save Path"), L"");
}

// 64-bit Windows keeps two views of HKLM\SOFTWARE; 32-bit Windows has one and ignores the flags.
bool HasTwoRegistryViews() {
#ifdef _WIN64
    return true;
#else
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
#endif
}

// The game is a 32-bit program: its keys are in the 32-bit view, and only there is looked.
TEST(RegistryWin32, ReadsThe32BitViewOnly) {
    if (!HasTwoRegistryViews()) GTEST_SKIP() << "this system has one registry view";
    TestKey key64(KEY_WOW64_64KEY);
    key64.Set("Save Path", REG_SZ, Text("C:\\64"));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, key64.Path(), "Save Path"), L"");
    TestKey key32(KEY_WOW64_32KEY);
    key32.Set("Save Path", REG_SZ, Text("C:\\32"));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, key32.Path(), "Save Path"), L"C:\\32");
}

// Bytes above 127 come back through the ANSI code page.
TEST(RegistryWin32, DecodesTheAnsiCodePage) {
    const std::wstring folder = L"C:\\Gry\\Caf\u00E9 \u00D3";  // é and Ó: in code pages 1250 and 1252
    BOOL lossy = FALSE;
    char ansi[64] = {};
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, folder.c_str(), -1, ansi, sizeof ansi, nullptr, &lossy);
    if (lossy) GTEST_SKIP() << "code page " << GetACP() << " lacks these letters";
    TestKey key;
    const Bytes data(reinterpret_cast<const BYTE*>(ansi),
                     reinterpret_cast<const BYTE*>(ansi) + std::char_traits<char>::length(ansi) + 1);
    EXPECT_GT(std::char_traits<char>::length(ansi), 0u);
    key.Set("Save Path", REG_SZ, data);
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, key.Path(), "Save Path"), folder);
}

// Between the reader and advapi32: records the access asked for and, with the real handle the
// open gave, tries what a read-only handle must not do.
class WriteProbe final : public RegistryApi {
public:
    long OpenKey(RegistryKey root, const char* path, std::uint32_t options, std::uint32_t access,
                 RegistryKey* key) override {
        Access = access;
        const long status = real_.OpenKey(root, path, options, access, key);
        if (status == RegistryOk) {
            const HKEY handle = reinterpret_cast<HKEY>(*key);
            const BYTE data[] = "x";
            // Only the set-value right is checked on the handle by Wine as by Windows (Wine lets
            // any handle create sub-keys), so this is the probe that can tell.
            SetValueStatus = RegSetValueExA(handle, "Probe", 0, REG_SZ, data, sizeof data);
        }
        return status;
    }
    long QueryValue(RegistryKey key, const char* name, std::int32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override {
        return real_.QueryValue(key, name, type, data, size);
    }
    long CloseKey(RegistryKey key) override {
        Closed.push_back(key);
        return real_.CloseKey(key);
    }

    std::uint32_t Access = 0;
    LSTATUS SetValueStatus = -1;
    std::vector<RegistryKey> Closed;

private:
    Win32RegistryApi real_;
};

TEST(RegistryWin32, OpensTheKeyWithoutWriteAccess) {
    TestKey key;
    key.Set("Save Path", REG_SZ, Text("C:\\Save"));
    WriteProbe probe;
    EXPECT_EQ(ReadRegistryAnsiText(probe, LocalMachineKey, key.Path(), "Save Path"), "C:\\Save");
    EXPECT_EQ(probe.Access, static_cast<std::uint32_t>(KEY_READ | KEY_WOW64_32KEY));
    EXPECT_EQ(probe.Access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK), 0u);
    // The handle the reader worked with refuses writes, so nothing can have been written.
    EXPECT_EQ(probe.SetValueStatus, ERROR_ACCESS_DENIED);
    ASSERT_EQ(probe.Closed.size(), 1u);
    EXPECT_NE(probe.Closed[0], 0u);
}

// The failed open gives no handle, so none is closed (at most the null key, which closes nothing).
TEST(RegistryWin32, MissingKeyClosesNoHandle) {
    WriteProbe probe;
    EXPECT_EQ(ReadRegistryAnsiText(probe, LocalMachineKey, "SOFTWARE\\TrovixTest\\NoSuchKey", "Save Path"), "");
    EXPECT_TRUE(std::ranges::all_of(probe.Closed, [](RegistryKey key) { return key == 0; }))
        << ::testing::PrintToString(probe.Closed);
}

}  // namespace

std::unique_ptr<testing_support::RegistryUnderTest> testing_support::MakeWin32Registry() {
    return std::make_unique<Win32RegistryUnderTest>();
}

}  // namespace trovix
