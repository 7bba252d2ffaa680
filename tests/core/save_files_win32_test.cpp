// The files a save means, under Wine with a copy laid out in the prefix as Windows keeps it: found
// from the final path the visit's own open gave, without the path being opened again.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "expected_layout.h"
#include "file_visit.h"
#include "save_files.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

std::wstring Environment(const wchar_t* name) {
    wchar_t value[32768] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 32768);
    return length > 0 && length < 32768 ? value : L"";
}

class SaveFilesWin32 : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring programs = Environment(L"ProgramFiles");
        const std::wstring local = Environment(L"LOCALAPPDATA");
        ASSERT_FALSE(programs.empty() || local.empty()) << "no ProgramFiles or LOCALAPPDATA in the prefix";
        ASSERT_EQ(programs.substr(1, 2), L":\\");
        const std::wstring game = L"TrovixFiles " + std::to_wstring(std::random_device{}());
        gameFolder = fs::path(programs) / game;
        copyFolder = fs::path(local) / L"VirtualStore" / programs.substr(3) / game;
        file = gameFolder / L"qb_e.pab.wpc";
        copy = copyFolder / L"qb_e.pab.wpc";
        fs::create_directories(gameFolder);
        fs::create_directories(copyFolder);
        WriteFileBytes(file, GameFile());
        WriteFileBytes(copy, GameFile());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(gameFolder, ignored);
        fs::remove_all(copyFolder, ignored);
    }
    fs::path gameFolder, copyFolder, file, copy;
};

// The visit's final path is all the lookup needs: with the file gone since the visit, its copy is
// still named, so the lookup did not open the path again. Without a final path it must, and then
// finds no file and no copy.
TEST_F(SaveFilesWin32, TheVisitsFinalPathNeedsNoSecondOpen) {
    const VisitResult looked = VisitFile(file.native(), {});
    ASSERT_TRUE(looked.Succeeded());
    ASSERT_FALSE(looked.FinalPath.empty());
    EXPECT_EQ(looked.FinalPath.rfind(L"\\\\?\\", 0), std::wstring::npos) << "the prefix is left on";
    fs::rename(file, gameFolder / L"moved.wpc");
    const SaveFiles files = FilesASaveMeans(file.native(), looked.FinalPath);
    EXPECT_EQ(files.Chosen, file.native());
    ASSERT_EQ(files.Copies.size(), 1u);
    EXPECT_EQ(fs::path(files.Copies[0]), copy);
    EXPECT_TRUE(FilesASaveMeans(file.native(), L"").Copies.empty());
}

// A copy that is a folder, or missing, is no copy.
TEST_F(SaveFilesWin32, OnlyACopyThatIsAFileCounts) {
    fs::remove(copy);
    EXPECT_TRUE(FilesASaveMeans(file.native(), L"").Copies.empty());
    fs::create_directory(copy);
    EXPECT_TRUE(FilesASaveMeans(file.native(), L"").Copies.empty());
}

}  // namespace
}  // namespace trovix
