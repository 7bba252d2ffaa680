// The file and its copies, under Wine with copies laid out in the prefix as Windows keeps them and
// a second user account in the machine's profile list (Wine runs every process elevated, so
// every user's VirtualStore is looked in). Unix symbolic links stand in for the junctions and
// links any user may make in his own folders. Each planted shape is held against what core lists
// and skips, and against what a save of every file it lists writes: the chosen file and the
// second user's real copies are written; every file reached through a link out of the store
// stays byte for byte as it was.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "expected_file_bytes.h"
#include "file_and_copies.h"
#include "file_and_store_copy.h"
#include "file_steps.h"
#include "planted_copies_win32.h"
#include "test_files.h"
#include "virtualisation_policy_win32.h"
#include "win32_file_holders.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const SavePlan Plan = BuildSavePlan(ZooVioletYellow);

class FileAndCopiesWin32 : public testing::Test, protected FileAndStoreCopy {
protected:
    void SetUp() override { LayOutFileAndCopy(L"TrovixFiles", GameFile(), GameFile()); }
    void TearDown() override { RemoveFileAndCopy(); }
};

// The look's final path and identity are all the lookup needs: with the file moved since the
// look, its copy is still named under the look's final path. Without a look the path as given is
// looked up: the copy the game would read there is named too.
TEST_F(FileAndCopiesWin32, TheLooksFinalPathNeedsNoSecondOpen) {
    const StepResult looked = LookAtFile(file.native());
    ASSERT_TRUE(looked.Succeeded());
    ASSERT_FALSE(looked.FinalPath.empty());
    EXPECT_EQ(looked.FinalPath.rfind(L"\\\\?\\", 0), std::wstring::npos) << "the prefix is left on";
    fs::rename(file, gameFolder / L"moved.wpc");
    const FileAndCopies files = FileAndCopiesOf(file.native(), &looked);
    EXPECT_EQ(files.Chosen.Path, file.native());
    EXPECT_FALSE(files.Chosen.CopyIn.has_value());
    ASSERT_EQ(files.Copies.size(), 1u);
    EXPECT_EQ(fs::path(files.Copies[0].Path), copy);
    ASSERT_TRUE(files.Copies[0].CopyIn.has_value());
    EXPECT_EQ(fs::path(files.Copies[0].CopyIn->AsNamed), fs::path(Environment(L"LOCALAPPDATA")) / L"VirtualStore");
    const FileAndCopies unlooked = FileAndCopiesOf(file.native());
    ASSERT_EQ(unlooked.Copies.size(), 1u);
    EXPECT_EQ(fs::path(unlooked.Copies[0].Path), copy);
}

// A copy that is a folder, or missing, is no copy, and is not reported either.
TEST_F(FileAndCopiesWin32, OnlyACopyThatIsAFileCounts) {
    fs::remove(copy);
    EXPECT_TRUE(FileAndCopiesOf(file.native()).Copies.empty());
    fs::create_directory(copy);
    const FileAndCopies files = FileAndCopiesOf(file.native());
    EXPECT_TRUE(files.Copies.empty());
    EXPECT_TRUE(files.Skipped.empty());
}

// With UAC or its virtualisation off the game reads its own file: no copy is looked for.
TEST_F(FileAndCopiesWin32, VirtualisationOffMeansNoCopy) {
    ASSERT_EQ(FileAndCopiesOf(file.native()).Copies.size(), 1u);
    for (const wchar_t* value : {L"EnableLUA", L"EnableVirtualization"}) {
        const PolicyValue off(value, 0);
        ASSERT_TRUE(off.Set());
        const FileAndCopies files = FileAndCopiesOf(file.native());
        EXPECT_TRUE(files.Copies.empty()) << "with " << fs::path(value).string() << " 0";
        EXPECT_TRUE(files.Skipped.empty());
    }
}

// The second user of the machine, his store, and a place outside every store.
class PlantedCopies : public testing::Test, protected FileAndStoreCopy, public SecondUserStore {
protected:
    void SetUp() override {
        LayOutFileAndCopy(L"TrovixPlanted", GameFile(), GameFile());
        if (HasFatalFailure()) return;
        LayOut(gameFolder);
    }
    void TearDown() override {
        Remove();
        RemoveFileAndCopy();
    }
};

struct PlantedCase {
    const char* Name;
    // Lays the shape out; gives the files that must stay byte for byte as they are.
    std::vector<fs::path> (*Plant)(SecondUserStore& at);
    std::size_t SecondUsersCopies;  // listed from the second user's store
    std::optional<CopySkip> Skip;   // the one path core skips, if any
    bool SecondCopyWritten;         // the second user's copy holds the new values after
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.Name; }

class PlantedShape : public PlantedCopies, public testing::WithParamInterface<PlantedCase> {};

TEST_P(PlantedShape, IsListedOrSkippedAndOnlyRealCopiesAreWritten) {
    const PlantedCase& c = GetParam();
    const std::vector<fs::path> mustStay = c.Plant(*this);
    std::vector<Bytes> kept;
    for (const fs::path& path : mustStay) kept.push_back(ReadFileBytes(path));
    const Bytes secondBefore = fs::exists(secondCopy) ? ReadFileBytes(secondCopy) : Bytes{};

    const FileAndCopies files = FileAndCopiesOf(file.native());
    std::size_t secondUsers = 0;
    for (const FileTarget& listed : files.Copies) {
        ASSERT_TRUE(listed.CopyIn.has_value());
        if (fs::path(listed.Path) != copy) ++secondUsers;
    }
    EXPECT_EQ(secondUsers, c.SecondUsersCopies);
    ASSERT_EQ(files.Skipped.size(), c.Skip ? 1u : 0u);
    if (c.Skip) {
        EXPECT_EQ(files.Skipped[0].Reason, *c.Skip);
        EXPECT_EQ(fs::path(files.Skipped[0].Path), secondCopy);
    }

    // The save of every file listed, as the CLI makes it with --force: it reaches the chosen file
    // alone, a copy is written only while the check recognises it.
    ASSERT_EQ(SaveByRule(files.Chosen, {.Force = true}, Plan).Outcome, StepOutcome::Done);
    for (const FileTarget& listed : files.Copies)
        EXPECT_EQ(SaveByRule(listed, {.Force = true}, Plan).Outcome, StepOutcome::Done) << fs::path(listed.Path);
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    for (std::size_t i = 0; i < mustStay.size(); ++i) EXPECT_EQ(ReadFileBytes(mustStay[i]), kept[i]) << mustStay[i];
    if (c.SecondCopyWritten) {
        EXPECT_EQ(ReadFileBytes(secondCopy), ExpectedAfterSave(secondBefore, ZooVioletYellow));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlantedShape,
    testing::Values(PlantedCase{"ARealCopy", &planting::RealCopy, 1, std::nullopt, true},
                    PlantedCase{"ALinkToARecognisedFileOutside", &planting::LinkToRecognisedOutside, 0,
                                CopySkip::LeadsOutsideTheStore, false},
                    PlantedCase{"AFolderLinkOut", &planting::FolderLinkOut, 0, CopySkip::LeadsOutsideTheStore, false},
                    PlantedCase{"ALinkToAShortUnrecognisedFile", &planting::LinkToShortUnrecognised, 0,
                                CopySkip::LeadsOutsideTheStore, false},
                    PlantedCase{"AStoreFolderLinkedToTheInstall", &planting::StoreFolderLinkedToTheInstall, 0,
                                CopySkip::LeadsOutsideTheStore, false},
                    PlantedCase{"AHardLink", &planting::HardLink, 0, CopySkip::HardLinked, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The check is made again at the step's own open: a copy replaced by a link out after it was
// listed is skipped there, and the file it leads to is never written, --force or not.
TEST_F(PlantedCopies, ACopyLinkedOutAfterTheListingIsSkippedAtTheSave) {
    WriteFileBytes(secondCopy, GameFile());
    const FileAndCopies files = FileAndCopiesOf(file.native());
    const auto listed = std::ranges::find(files.Copies, secondCopy.wstring(), &FileTarget::Path);
    ASSERT_NE(listed, files.Copies.end());
    fs::remove(secondCopy);
    ASSERT_TRUE(Link(*this, backup, secondCopy));
    const Bytes before = ReadFileBytes(backup);
    for (const StepResult& step : {LookAtFile(*listed), SaveByRule(*listed, {.Force = true}, Plan)}) {
        EXPECT_EQ(step.Outcome, StepOutcome::Skipped);
        EXPECT_EQ(step.Skip, CopySkip::LeadsOutsideTheStore);
        EXPECT_FALSE(step.Findings.has_value());
    }
    EXPECT_EQ(ReadFileBytes(backup), before);
}

// --force never reaches a copy: one the check does not recognise is refused, whichever save.
TEST_F(PlantedCopies, AnUnrecognisedCopyIsNeverForced) {
    const Bytes stranger(FullLength, 0x42);
    WriteFileBytes(secondCopy, stranger);
    const FileAndCopies files = FileAndCopiesOf(file.native());
    const auto listed = std::ranges::find(files.Copies, secondCopy.wstring(), &FileTarget::Path);
    ASSERT_NE(listed, files.Copies.end());
    EXPECT_EQ(SaveByRule(*listed, {.Force = true}, Plan).Outcome, StepOutcome::Refused);
    const StepResult looked = LookAtFile(*listed);
    ASSERT_TRUE(looked.Findings.has_value());
    EXPECT_EQ(SaveSeenFile(*listed, *looked.Findings, Plan).Outcome, StepOutcome::Refused);
    EXPECT_EQ(ReadFileBytes(secondCopy), stranger);
}

// A copy that cannot be read stands in no one's way: it is listed, its own step fails, and the
// chosen file and the other copies save.
TEST_F(PlantedCopies, AnUnreadableCopyStopsNoOtherFile) {
    WriteFileBytes(secondCopy, GameFile());
    const HeldExclusively held(secondCopy);
    ASSERT_TRUE(held.Held());
    const FileAndCopies files = FileAndCopiesOf(file.native());
    std::size_t failed = 0;
    ASSERT_EQ(SaveByRule(files.Chosen, {}, Plan).Outcome, StepOutcome::Done);
    for (const FileTarget& listed : files.Copies) {
        const StepResult saved = SaveByRule(listed, {}, Plan);
        if (fs::path(listed.Path) == secondCopy) {
            EXPECT_EQ(saved.Outcome, StepOutcome::Failed);
            ++failed;
        } else {
            EXPECT_EQ(saved.Outcome, StepOutcome::Done);
        }
    }
    for (const SkippedCopy& skipped : files.Skipped)
        if (fs::path(skipped.Path) == secondCopy) ++failed;
    EXPECT_EQ(failed, 1u) << "the held copy was neither listed nor reported";
    EXPECT_EQ(ReadFileBytes(file), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(GameFile(), ZooVioletYellow));
}

// Profiles the list spells twice, and work or school (Entra ID) accounts: each store once.
TEST_F(PlantedCopies, EachProfileIsSearchedOnceAndEntraIdAccountsAreSearched) {
    WriteFileBytes(secondCopy, GameFile());
    const std::wstring own = Environment(L"USERPROFILE");
    const ProfileListEntry upAndDown(sid + L"1", own + L"\\..\\" + second.filename().wstring());
    const ProfileListEntry prefixed(sid + L"2", L"\\\\?\\" + second.wstring());
    const ProfileListEntry backupKey(sid + L".bak", second.wstring());
    ASSERT_TRUE(upAndDown.Added() && prefixed.Added() && backupKey.Added());
    FileAndCopies files = FileAndCopiesOf(file.native());
    EXPECT_EQ(std::ranges::count(files.Copies, secondCopy.wstring(), &FileTarget::Path), 1) << "listed twice";
    EXPECT_EQ(files.Copies.size(), 2u);
    EXPECT_TRUE(files.Skipped.empty());

    profile.reset();  // the second user's folder is gone with his entry: planted again as Entra ID
    fs::create_directories(secondCopy.parent_path());
    WriteFileBytes(secondCopy, GameFile());
    const ProfileListEntry entra(L"S-1-12-1-1111-2222-3333-4444", second.wstring(), second);
    ASSERT_TRUE(entra.Added());
    files = FileAndCopiesOf(file.native());
    EXPECT_EQ(std::ranges::count(files.Copies, secondCopy.wstring(), &FileTarget::Path), 1);
}

// A profile whose folder does not exist, or that is named relatively, holds no copy.
TEST_F(PlantedCopies, MissingAndRelativeProfileFoldersAreLeftOut) {
    const ProfileListEntry missing(sid + L"3", second.wstring() + L"-gone");
    const ProfileListEntry relative(sid + L"4", L"users\\" + second.filename().wstring());
    ASSERT_TRUE(missing.Added() && relative.Added());
    const FileAndCopies files = FileAndCopiesOf(file.native());
    EXPECT_EQ(files.Copies.size(), 1u);
    EXPECT_TRUE(files.Skipped.empty());
}

// Every folder of a "\\?\" path, made one by one (the library's create_directories does not take
// the prefix).
bool MadeFolders(const std::wstring& path) {
    for (std::size_t at = path.find(L'\\', 7); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    return CreateDirectoryW(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// The folders of a "\\?\" path from its leaf up to (not including) `top`, removed once empty.
void RemoveFoldersUpTo(const std::wstring& path, const std::wstring& top) {
    for (std::wstring folder = path; folder.size() > top.size(); folder.resize(folder.find_last_of(L'\\')))
        RemoveDirectoryW(folder.c_str());
}

// A copy whose path passes 260 characters: Wine names no final path for it, so it is checked by
// walking its path from the store down, and then written. The chosen file's path is long too.
TEST(FileAndCopiesLongPath, ACopyWithoutAFinalPathIsWalkedAndWritten) {
    const UacOn uac;
    ASSERT_TRUE(uac.Set());
    const std::wstring programs = Environment(L"ProgramFiles");
    const std::wstring local = Environment(L"LOCALAPPDATA");
    const std::wstring game =
        L"TrovixLong" + std::to_wstring(std::random_device{}() % 100000) + std::wstring(190, L'x');
    const fs::path gameFolder = L"\\\\?\\" + programs + L"\\" + game;
    const fs::path copyFolder = L"\\\\?\\" + local + L"\\VirtualStore\\" + programs.substr(3) + L"\\" + game;
    ASSERT_TRUE(MadeFolders(gameFolder.wstring()));
    ASSERT_TRUE(MadeFolders(copyFolder.wstring()));
    const fs::path file = gameFolder / L"qb_e.pab.wpc";
    const fs::path copy = copyFolder / L"qb_e.pab.wpc";
    WriteFileBytes(file, GameFile());
    WriteFileBytes(copy, GameFile());
    const std::wstring chosen = programs + L"\\" + game + L"\\qb_e.pab.wpc";
    const FileAndCopies files = FileAndCopiesOf(chosen);
    ASSERT_EQ(files.Copies.size(), 1u);
    EXPECT_GT(files.Copies[0].Path.size(), 260u);
    EXPECT_EQ(SaveByRule(files.Copies[0], {}, Plan).Outcome, StepOutcome::Done);
    EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    for (const fs::path& made : {file, copy}) DeleteFileW(made.c_str());
    for (const fs::path& made : {gameFolder, copyFolder}) RemoveDirectoryW(made.c_str());
}

// A ProfileImagePath of any length: the second user's folder alone passes MAX_PATH, and his
// copy is still found (walked, as Wine names no final path there) and written.
TEST(FileAndCopiesLongPath, AProfileFolderOfAnyLengthIsSearched) {
    const UacOn uac;
    ASSERT_TRUE(uac.Set());
    const std::wstring number = std::to_wstring(std::random_device{}() % 100000);
    const std::wstring programs = Environment(L"ProgramFiles");
    const std::wstring users = fs::path(Environment(L"USERPROFILE")).parent_path().wstring();
    // Two long names: no one name may pass 255 characters.
    const std::wstring secondUser =
        users + L"\\TrovixLongUser" + number + L"\\" + std::wstring(150, L'y') + L"\\" + std::wstring(150, L'z');
    const std::wstring game = L"TrovixLongProfile" + number;
    const std::wstring prefix = L"\\\\?\\";
    const std::wstring gameFolder = prefix + programs + L"\\" + game;
    const std::wstring copyFolder =
        prefix + secondUser + L"\\AppData\\Local\\VirtualStore\\" + programs.substr(3) + L"\\" + game;
    ASSERT_TRUE(MadeFolders(gameFolder));
    ASSERT_TRUE(MadeFolders(copyFolder));
    const ProfileListEntry profile(L"S-1-5-21-0-0-0-" + number, secondUser);
    ASSERT_TRUE(profile.Added());
    const fs::path file = gameFolder + L"\\qb_e.pab.wpc";
    const fs::path copy = copyFolder + L"\\qb_e.pab.wpc";
    WriteFileBytes(file, GameFile());
    WriteFileBytes(copy, GameFile());
    const FileAndCopies files = FileAndCopiesOf(programs + L"\\" + game + L"\\qb_e.pab.wpc");
    const auto found = std::ranges::find_if(files.Copies, [&](const FileTarget& listed) {
        return listed.Path.find(L"TrovixLongUser") != std::wstring::npos;
    });
    EXPECT_NE(found, files.Copies.end()) << "the long profile was not searched";
    if (found != files.Copies.end()) {
        EXPECT_EQ(SaveByRule(*found, {}, Plan).Outcome, StepOutcome::Done);
        EXPECT_EQ(ReadFileBytes(copy), ExpectedAfterSave(GameFile(), ZooVioletYellow));
    }
    for (const fs::path& made : {file, copy}) DeleteFileW(made.c_str());
    RemoveDirectoryW(gameFolder.c_str());
    RemoveFoldersUpTo(copyFolder, prefix + users);
    EXPECT_GT(secondUser.size(), 260u);
}

}  // namespace
}  // namespace trovix
