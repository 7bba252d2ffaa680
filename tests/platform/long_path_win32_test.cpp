// Paths as the file functions take them: a table of paths below, at and above MAX_PATH, in the
// drive and UNC forms, relative, with "/" and "..", and already prefixed; and a file on a path of
// 300 characters opened through the answer.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "long_path_win32.h"
#include "process_environment_win32.h"

namespace trovix {
namespace {

// "\" + `name` repeated until the text is `length` characters long (the last one cut to fit).
std::wstring Folders(std::size_t length, const std::wstring& name = L"folder") {
    std::wstring text;
    while (text.size() < length) text += L"\\" + name;
    text.resize(length);
    return text;
}

struct LongPathCase {
    const char* Name;
    std::wstring Given;
    std::wstring Expected;
};

// Full paths, which the system leaves as they are.
const std::wstring Deep = Folders(300);  // "\folder\folder...", 300 characters
const LongPathCase Cases[] = {
    {"AShortDrivePathIsLeftAsItIs", L"C:\\games\\qb_e.pab.wpc", L"C:\\games\\qb_e.pab.wpc"},
    {"ADrivePathOneShortOfMaxPathIsLeftAsItIs", L"C:" + Folders(MAX_PATH - 3), L"C:" + Folders(MAX_PATH - 3)},
    {"ADrivePathOfMaxPathIsPrefixed", L"C:" + Folders(MAX_PATH - 2), L"\\\\?\\C:" + Folders(MAX_PATH - 2)},
    {"ALongDrivePathIsPrefixed", L"C:" + Deep, L"\\\\?\\C:" + Deep},
    {"ALongPathWithSlashesGetsBackslashes", L"C:/" + Folders(300, L"x").substr(1) + L"/qb_e.pab.wpc",
     L"\\\\?\\C:\\" + Folders(300, L"x").substr(1) + L"\\qb_e.pab.wpc"},
    {"ALongPathWithDotsIsResolvedFirst", L"C:" + Deep + L"\\..\\.\\qb_e.pab.wpc",
     L"\\\\?\\C:" + Deep.substr(0, Deep.rfind(L'\\')) + L"\\qb_e.pab.wpc"},
    {"AShortUncPathIsLeftAsItIs", L"\\\\server\\share\\qb_e.pab.wpc", L"\\\\server\\share\\qb_e.pab.wpc"},
    {"ALongUncPathGetsTheUncPrefix", L"\\\\server\\share" + Deep, L"\\\\?\\UNC\\server\\share" + Deep},
    {"APrefixedPathIsLeftAsItIs", L"\\\\?\\C:" + Deep, L"\\\\?\\C:" + Deep},
    {"APrefixedUncPathIsLeftAsItIs", L"\\\\?\\UNC\\server\\share" + Deep, L"\\\\?\\UNC\\server\\share" + Deep},
    {"ADevicePathIsLeftAsItIs", L"\\\\.\\C:" + Deep, L"\\\\.\\C:" + Deep},
};

class PathForFileFunctionsTest : public testing::TestWithParam<LongPathCase> {};

TEST_P(PathForFileFunctionsTest, GivesThePathTheFileFunctionsTake) {
    EXPECT_EQ(PathForFileFunctions(GetParam().Given), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, PathForFileFunctionsTest, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// A relative path is made full from the working folder: short, it stays relative.
TEST(PathForFileFunctions, ALongRelativePathIsMadeFullFromTheWorkingFolder) {
    const std::wstring relative = Folders(300).substr(1) + L"\\qb_e.pab.wpc";
    const std::wstring working = FullPath(L".");
    ASSERT_GE(working.size(), 3u);
    const std::wstring separator = working.back() == L'\\' ? L"" : L"\\";
    EXPECT_EQ(PathForFileFunctions(relative), L"\\\\?\\" + working + separator + relative);
    EXPECT_EQ(PathForFileFunctions(L"qb_e.pab.wpc"), L"qb_e.pab.wpc");
}

// The answer opens a real file on a path of 300 characters.
TEST(PathForFileFunctions, TheAnswerOpensAFileOnALongPath) {
    wchar_t temp[MAX_PATH];
    const DWORD length = GetTempPathW(MAX_PATH, temp);
    ASSERT_GT(length, 0u);
    std::wstring folder = std::wstring(temp, length) + L"trovix-long-" + std::to_wstring(GetCurrentProcessId());
    std::wstring path = folder;
    std::vector<std::wstring> made;
    for (;;) {
        made.push_back(PathForFileFunctions(path));
        ASSERT_TRUE(CreateDirectoryW(made.back().c_str(), nullptr)) << GetLastError();
        if (path.size() >= 300 - 13) break;
        path += L"\\" + std::wstring(40, L'd');
    }
    path += L"\\qb_e.pab.wpc";
    ASSERT_GE(path.size(), 300u);
    const std::wstring prefixed = PathForFileFunctions(path);
    ASSERT_TRUE(prefixed.starts_with(L"\\\\?\\"));
    HANDLE file = CreateFileW(prefixed.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(file);
    EXPECT_NE(GetFileAttributesW(prefixed.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(DeleteFileW(prefixed.c_str()));
    for (auto folder = made.rbegin(); folder != made.rend(); ++folder) RemoveDirectoryW(folder->c_str());
}

}  // namespace
}  // namespace trovix
