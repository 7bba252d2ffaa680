// The built programs' resources read back through Windows: the version resources, the icon and
// the manifest.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "window_test_support.h"

namespace {

// The build passes the programs' paths in Unix form; Wine maps the Unix root to drive Z:.
std::wstring WindowsPath(const std::string& unix) {
    std::wstring path = L"Z:";
    for (char c : unix) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
    return path;
}

std::wstring ProgramPath() { return WindowsPath(TROVIX_EXE_PATH); }

// Each built program's version resource: version 1.0.0.0 in the fixed part, and in its strings
// the product's name, the version as written, its own name and its file's.
struct ProgramVersion {
    const char* Name;
    const char* UnixPath;
    const wchar_t* Version;          // FileVersion and ProductVersion
    const wchar_t* InternalName;     // OriginalFilename is this with ".exe"
    const wchar_t* FileDescription;  // null: the program's is not checked
};

void PrintTo(const ProgramVersion& program, std::ostream* os) { *os << program.Name; }

const ProgramVersion Programs[] = {
    {"trovix", TROVIX_EXE_PATH, L"1.00", L"Trovalin Made By Ulbrano 0.2 Beta", nullptr},
    {"trovix_cli", TROVIX_CLI_EXE_PATH, L"1.0.0.0", L"trovix-cli", L"trovix-cli"},
};

class VersionResource : public ::testing::TestWithParam<ProgramVersion> {
protected:
    void SetUp() override {
        const std::wstring exe = WindowsPath(GetParam().UnixPath);
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &ignored);
        ASSERT_GT(size, 0u) << "no version resource, error " << GetLastError();
        data_.resize(size);
        ASSERT_TRUE(GetFileVersionInfoW(exe.c_str(), 0, size, data_.data()));
    }
    const void* Query(const std::wstring& path, UINT& length) {
        void* value = nullptr;
        length = 0;
        return VerQueryValueW(data_.data(), path.c_str(), &value, &length) ? value : nullptr;
    }
    std::vector<unsigned char> data_;
};

TEST_P(VersionResource, FileAndProductVersionAre1000) {
    UINT length = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", length));
    ASSERT_NE(fixed, nullptr);
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0u);
}

TEST_P(VersionResource, LanguageIsUsEnglishUnicode) {
    UINT length = 0;
    const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", length));
    ASSERT_NE(translation, nullptr);
    ASSERT_EQ(length, 4u);
    EXPECT_EQ(translation[0], 0x0409);
    EXPECT_EQ(translation[1], 0x04B0);
}

TEST_P(VersionResource, StringsHoldTheProgramsIdentity) {
    const ProgramVersion& program = GetParam();
    std::vector<std::pair<std::wstring, std::wstring>> strings = {
        {L"ProductName", L"Trovix"},
        {L"FileVersion", program.Version},
        {L"ProductVersion", program.Version},
        {L"InternalName", program.InternalName},
        {L"OriginalFilename", std::wstring(program.InternalName) + L".exe"},
    };
    if (program.FileDescription != nullptr) strings.emplace_back(L"FileDescription", program.FileDescription);
    for (const auto& [name, expected] : strings) {
        UINT length = 0;
        const auto* value = static_cast<const wchar_t*>(Query(L"\\StringFileInfo\\040904B0\\" + name, length));
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        ASSERT_NE(value, nullptr) << "missing";
        EXPECT_EQ(std::wstring(value), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, VersionResource, ::testing::ValuesIn(Programs),
                         [](const auto& info) { return std::string(info.param.Name); });

class ProgramModule : public ::testing::Test {
protected:
    void SetUp() override {
        module_ =
            LoadLibraryExW(ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(module_, nullptr) << "error " << GetLastError();
    }
    void TearDown() override {
        if (module_ != nullptr) FreeLibrary(module_);
    }
    HMODULE module_ = nullptr;
};

TEST_F(ProgramModule, IconLoadsAt32By26) {
    auto icon = static_cast<HICON>(LoadImageW(module_, MAKEINTRESOURCEW(1), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    const SIZE size = trovix::testing_support::IconSize(icon);
    EXPECT_EQ(size.cx, 32);
    EXPECT_EQ(size.cy, 26);
    DestroyIcon(icon);
}

#pragma pack(push, 2)
struct GroupIconEntry {
    BYTE Width, Height, ColourCount, Reserved;
    WORD Planes, BitCount;
    DWORD BytesInRes;
    WORD Id;
};
struct GroupIconHeader {
    WORD Reserved, Type, Count;
    GroupIconEntry Entries[1];
};
#pragma pack(pop)

TEST_F(ProgramModule, GroupIconHoldsOne8BitImage) {
    HRSRC group = FindResourceW(module_, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_NE(group, nullptr);
    const auto* header = static_cast<const GroupIconHeader*>(LockResource(LoadResource(module_, group)));
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->Count, 1);
    const GroupIconEntry& entry = header->Entries[0];
    EXPECT_EQ(entry.Width, 32);
    EXPECT_EQ(entry.Height, 26);
    EXPECT_EQ(entry.BitCount, 8);
    EXPECT_EQ(entry.BytesInRes, 2022u - 6u - 16u) << "the image of a 2022-byte one-image icon";
}

// The manifest as Windows reads it: the RT_MANIFEST resource 1 of the built program.
std::string ManifestOf(HMODULE module) {
    HRSRC manifest = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
    if (manifest == nullptr) return {};
    const char* text = static_cast<const char*>(LockResource(LoadResource(module, manifest)));
    return std::string(text, SizeofResource(module, manifest));
}

TEST_F(ProgramModule, ManifestAsksForPerMonitorDpiAndNoVisualStyles) {
    const std::string xml = ManifestOf(module_);
    ASSERT_FALSE(xml.empty()) << "no manifest";
    EXPECT_NE(xml.find("level=\"asInvoker\""), std::string::npos);
    EXPECT_NE(xml.find(">PerMonitorV2, PerMonitor<"), std::string::npos);
    EXPECT_NE(xml.find("supportedOS"), std::string::npos);
    EXPECT_EQ(xml.find("Microsoft.Windows.Common-Controls"), std::string::npos);
}

// The program is built for the machine this test is built for: its manifest must name that one.
TEST_F(ProgramModule, ManifestNamesTheBuildsOwnArchitecture) {
#if defined(__i386__) || defined(_M_IX86)
    const std::string own = "processorArchitecture=\"x86\"";
#else
    const std::string own = "processorArchitecture=\"amd64\"";
#endif
    const std::string xml = ManifestOf(module_);
    ASSERT_FALSE(xml.empty()) << "no manifest";
    EXPECT_NE(xml.find(own), std::string::npos) << xml;
    EXPECT_EQ(xml.find("processorArchitecture="), xml.rfind("processorArchitecture=")) << "one architecture only";
}

}  // namespace
