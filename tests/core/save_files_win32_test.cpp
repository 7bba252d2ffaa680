// The files a save means, under Wine with a copy laid out in the prefix as Windows keeps it: found
// from the final path the look's own open gave, without the path being opened again.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "expected_file_bytes.h"
#include "file_and_store_copy.h"
#include "file_steps.h"
#include "save_files.h"
#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class SaveFilesWin32 : public testing::Test, protected FileAndStoreCopy {
protected:
    void SetUp() override { LayOutFileAndCopy(L"TrovixFiles", GameFile(), GameFile()); }
    void TearDown() override { RemoveFileAndCopy(); }
};

// The look's final path is all the lookup needs: with the file gone since the look, its copy is
// still named, so the lookup did not open the path again. Without a final path it must, and then
// finds no file and no copy.
TEST_F(SaveFilesWin32, TheLooksFinalPathNeedsNoSecondOpen) {
    const StepResult looked = LookAtFile(file.native());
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
