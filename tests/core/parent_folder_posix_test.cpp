// The folder of a path, worked out on the string, agrees with std::filesystem::path's.
#include <gtest/gtest.h>

#include <filesystem>

#include "parent_folder_posix.h"

namespace {

TEST(ParentFolderOf, AgreesWithFilesystemPath) {
    for (const char* path : {"qb_e.pab.wpc", "dir/qb_e.pab.wpc", "/qb_e.pab.wpc", "/a/b/qb_e.pab.wpc", "a//b", "a/b/",
                             "/", "//x", "./x", "../x", "", "a/file.wpc/x"}) {
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        EXPECT_EQ(trovix::ParentFolderOf(path), parent.empty() ? "." : parent.string()) << "path '" << path << "'";
    }
}

}  // namespace
