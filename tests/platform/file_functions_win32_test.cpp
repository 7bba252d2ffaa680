// The platform's file functions on real files and folders of the Wine prefix: what each says of a
// folder, a file and a name with nothing there, on a short path and on one past MAX_PATH.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "file_functions_win32.h"
#include "long_path_win32.h"

namespace trovix {
namespace {

enum class Found { Folder, File, Nothing };

struct FileCase {
    const char* Name;
    bool LongPath;  // under a folder whose path is past MAX_PATH
    const wchar_t* Leaf;
    Found Expected;
};

const FileCase Cases[] = {
    {"AFolder", false, L"folder", Found::Folder},
    {"AFile", false, L"qb_e.pab.wpc", Found::File},
    {"NothingThere", false, L"missing", Found::Nothing},
    {"NothingUnderAFile", false, L"qb_e.pab.wpc\\missing", Found::Nothing},
    {"AFolderOnALongPath", true, L"folder", Found::Folder},
    {"AFileOnALongPath", true, L"qb_e.pab.wpc", Found::File},
    {"NothingThereOnALongPath", true, L"missing", Found::Nothing},
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.Name; }

// A fresh folder in the temporary folder holding "folder" and the file "qb_e.pab.wpc", both
// again under a chain of folders whose path is past MAX_PATH; all removed afterwards.
class FileFunctions : public testing::TestWithParam<FileCase> {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        const DWORD length = GetTempPathW(MAX_PATH, temp);
        ASSERT_GT(length, 0u);
        shortBase_ = std::wstring(temp, length) + L"trovix-files-" + std::to_wstring(GetCurrentProcessId());
        MakeFolder(shortBase_);
        longBase_ = shortBase_;
        while (longBase_.size() < MAX_PATH + 20) {
            longBase_ += L"\\" + std::wstring(40, L'd');
            MakeFolder(longBase_);
        }
        for (const std::wstring& base : {shortBase_, longBase_}) {
            MakeFolder(base + L"\\folder");
            const std::wstring file = PathForFileFunctions(base + L"\\qb_e.pab.wpc");
            HANDLE made = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
            ASSERT_NE(made, INVALID_HANDLE_VALUE) << GetLastError();
            CloseHandle(made);
            made_.push_back(file);
        }
    }
    void TearDown() override {
        for (auto entry = made_.rbegin(); entry != made_.rend(); ++entry) {
            if (!DeleteFileW(entry->c_str())) RemoveDirectoryW(entry->c_str());
        }
    }

    std::wstring PathOf(const FileCase& c) const { return (c.LongPath ? longBase_ : shortBase_) + L"\\" + c.Leaf; }

private:
    void MakeFolder(const std::wstring& path) {
        const std::wstring prefixed = PathForFileFunctions(path);
        ASSERT_TRUE(CreateDirectoryW(prefixed.c_str(), nullptr)) << GetLastError();
        made_.push_back(prefixed);
    }

    std::wstring shortBase_;
    std::wstring longBase_;
    std::vector<std::wstring> made_;
};

TEST_P(FileFunctions, AttributesSayWhatIsThere) {
    const FileCase& c = GetParam();
    const std::optional<DWORD> attributes = FileAttributesOf(PathOf(c));
    switch (c.Expected) {
    case Found::Folder:
        ASSERT_TRUE(attributes);
        EXPECT_NE(*attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
        break;
    case Found::File:
        ASSERT_TRUE(attributes);
        EXPECT_EQ(*attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
        break;
    case Found::Nothing: EXPECT_FALSE(attributes); break;
    }
}

// A folder opens for its attributes as a file does; nothing there opens nothing and says why.
TEST_P(FileFunctions, OpenForAttributesHoldsWhatIsThere) {
    const FileCase& c = GetParam();
    const OwnedHandle handle = OpenForAttributes(PathOf(c));
    if (c.Expected == Found::Nothing) {
        const DWORD error = GetLastError();
        EXPECT_FALSE(handle.Held());
        EXPECT_TRUE(error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) << error;
        return;
    }
    ASSERT_TRUE(handle.Held()) << GetLastError();
    BY_HANDLE_FILE_INFORMATION information{};
    ASSERT_TRUE(GetFileInformationByHandle(handle.Get(), &information));
    EXPECT_EQ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, c.Expected == Found::Folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileFunctions, testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix
