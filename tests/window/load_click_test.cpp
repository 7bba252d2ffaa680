// "Wczytaj plik" on the real window, through the real open dialog: a chosen file moves the window
// to Loaded and is kept as LoadedFilePath; a cancel or a file that cannot be written changes
// nothing; the file itself is never touched.
#include <windows.h>

#include <gtest/gtest.h>

#include "commands_test_support.h"
#include "expected_texts.h"
#include "test_files.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

class LoadClick : public MainWindowTest {
protected:
    // Not loaded: the eleven choices greyed, the heading and description hidden.
    void ExpectNotLoaded() {
        EXPECT_TRUE(window().LoadedFilePath().empty());
        for (const ControlId id : Options) EXPECT_FALSE(window().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_FALSE(window().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_FALSE(window().IsVisible(ControlId::PackHeading));
        EXPECT_FALSE(window().IsVisible(ControlId::PackDescription));
    }
    void ExpectLoaded(const fs::path& path) {
        EXPECT_EQ(window().LoadedFilePath(), path.wstring());
        for (const ControlId id : Options) EXPECT_TRUE(window().IsEnabled(id)) << static_cast<int>(id);
        for (const ControlId id : Boxes) EXPECT_TRUE(window().IsEnabled(id)) << static_cast<int>(id);
        EXPECT_TRUE(window().IsVisible(ControlId::PackHeading));
        EXPECT_TRUE(window().IsVisible(ControlId::PackDescription));
    }
    fs::path MakeFile(const fs::path& name, std::size_t length = 100) {
        const fs::path path = dir / name;
        fs::create_directories(path.parent_path());
        WriteFileBytes(path, Bytes(length, 0x5C));
        return path;
    }

    TempDir dir;
};

TEST_F(LoadClick, AChosenFileIsLoadedAndLeftAsItWas) {
    const fs::path file = MakeFile("qb_e.pab.wpc", 3000);
    const auto writeTime = fs::last_write_time(file);
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    ExpectLoaded(file);
    EXPECT_EQ(ReadFileBytes(file), Bytes(3000, 0x5C));
    EXPECT_EQ(fs::last_write_time(file), writeTime);
    // The choices keep their start-up values.
    EXPECT_TRUE(window().IsChecked(ControlId::PackNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::ArrowNormal));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterNormal));
    EXPECT_FALSE(window().IsVisible(ControlId::OnlineWarning));
}

TEST_F(LoadClick, ACancelledFirstLoadChangesNothing) {
    EXPECT_TRUE(LoadThroughDialog(window(), {}).empty());
    ExpectNotLoaded();
}

TEST_F(LoadClick, ACancelledLaterLoadKeepsTheEarlierFile) {
    const fs::path file = MakeFile("first.wpc");
    LoadThroughDialog(window(), file);
    EXPECT_TRUE(LoadThroughDialog(window(), {}).empty());
    ExpectLoaded(file);
}

TEST_F(LoadClick, ASecondLoadKeepsTheChoicesMade) {
    LoadThroughDialog(window(), MakeFile("first.wpc"));
    Click(window(), ControlId::PackZoo);
    Click(window(), ControlId::MeterYellow);
    const fs::path second = MakeFile(fs::path(u8"Gra łyżwy żółw") / "qb_e.pab.wpc");
    EXPECT_TRUE(LoadThroughDialog(window(), second).empty());
    ExpectLoaded(second);
    EXPECT_TRUE(window().IsChecked(ControlId::PackZoo));
    EXPECT_TRUE(window().IsChecked(ControlId::MeterYellow));
    EXPECT_FALSE(window().IsChecked(ControlId::MeterNormal));
    EXPECT_TRUE(window().IsVisible(ControlId::OnlineWarning));
    EXPECT_EQ(window().Caption(ControlId::PackDescription), expected::ZooDescription);
}

TEST_F(LoadClick, AnyNameAndAnEmptyFileAreTaken) {
    const fs::path file = MakeFile("backup.bin", 0);
    EXPECT_TRUE(LoadThroughDialog(window(), file).empty());
    ExpectLoaded(file);
    EXPECT_EQ(fs::file_size(file), 0u);
}

// A file the save could not write is refused at once, with one box that names it; the window
// (and an earlier file) stay as they were.
TEST_F(LoadClick, AReadOnlyFileIsRefusedWithAMessage) {
    const fs::path earlier = MakeFile("earlier.wpc");
    LoadThroughDialog(window(), earlier);
    const fs::path file = MakeFile("qb_e.pab.wpc");
    MarkedReadOnly readOnly(file);
    ASSERT_TRUE(readOnly.Marked());
    const auto boxes = LoadThroughDialog(window(), file);
    readOnly.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    EXPECT_NE(boxes[0].Text.find(L"Tylko do odczytu"), std::wstring::npos) << boxes[0].Text;
    ExpectLoaded(earlier);
}

TEST_F(LoadClick, AFileHeldByTheGameIsRefusedWithAMessage) {
    const fs::path file = MakeFile("qb_e.pab.wpc");
    HeldByTheGame game(file);
    ASSERT_TRUE(game.Held());
    const auto boxes = LoadThroughDialog(window(), file);
    game.Release();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].Text.find(L"qb_e.pab.wpc"), std::wstring::npos) << boxes[0].Text;
    ExpectNotLoaded();
}

}  // namespace
}  // namespace trovix
