#pragma once
// The shapes another user of the machine may plant in his VirtualStore, laid out in the Wine
// prefix beside a file and its copy (file_and_store_copy.h): a second user account in the
// machine's profile list, his store with the place of the file's copy in it, and a folder outside
// every store holding a backup of the game's file and a short system file. Unix symbolic links
// stand in for the junctions and links any Windows user may make in his own folders.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>
#include <vector>

#include "file_and_store_copy.h"
#include "second_profile_win32.h"
#include "test_files.h"
#include "unix_links_win32.h"
#include "win32_file_holders.h"

namespace trovix::testing_support {

class SecondUserStore {
public:
    // Lays the second user out for the file in `gameFolder` (under the prefix's Program Files).
    // It asserts: a fixture calls it from SetUp.
    void LayOut(const std::filesystem::path& gameFolder) {
        const std::wstring number = std::to_wstring(std::random_device{}() % 100000);
        const std::filesystem::path users = std::filesystem::path(Environment(L"USERPROFILE")).parent_path();
        second = users / (L"trovixsecond" + number);
        sid = L"S-1-5-21-0-0-0-" + number;
        profile = std::make_unique<ProfileListEntry>(sid, second.wstring(), second);
        ASSERT_TRUE(profile->Added());
        const std::wstring programs = Environment(L"ProgramFiles");
        secondStore = second / L"AppData\\Local\\VirtualStore";
        secondCopy = secondStore / programs.substr(3) / gameFolder.filename() / L"qb_e.pab.wpc";
        std::filesystem::create_directories(secondCopy.parent_path());
        outside = std::filesystem::path(Environment(L"SystemDrive") + L"\\") / (L"TrovixBackup" + number);
        std::filesystem::create_directories(outside);
        backup = outside / L"qb_e.pab.wpc";
        WriteFileBytes(backup, GameFile(FullLength, 0x11));
        shortFile = outside / L"short.ini";
        WriteFileBytes(shortFile, Bytes(26, 0x3B));
    }

    // The links first, each by itself: under Wine a link to a folder looks like a folder to a
    // recursive removal, which would go on into what it leads to (the real Program Files).
    void Remove() {
        if (!links->RemoveAll()) {
            ADD_FAILURE() << "a link the test made is still there: " << second << " is left as it is";
            if (profile) profile->LeaveFolder();
        }
        held.reset();
        spelledAgain.reset();
        profile.reset();
        std::error_code ignored;
        std::filesystem::remove_all(outside, ignored);
    }

    std::filesystem::path second, secondStore, secondCopy, outside, backup, shortFile;
    std::wstring sid;
    std::unique_ptr<ProfileListEntry> profile, spelledAgain;
    std::unique_ptr<HeldExclusively> held;
    std::unique_ptr<UnixLinks> links = std::make_unique<UnixLinks>();  // made by the shapes
};

// Makes `link` a link to `target`, to be removed first at the end.
inline bool Link(SecondUserStore& p, const std::filesystem::path& target, const std::filesystem::path& link) {
    return p.links->Make(target, link);
}

// The shapes: each lays itself out and gives the files that must stay byte for byte as they are.
namespace planting {

// A real copy of the game's file in the second user's store.
inline std::vector<std::filesystem::path> RealCopy(SecondUserStore& p) {
    WriteFileBytes(p.secondCopy, GameFile());
    return {};
}
// The copy's place is a link to the administrator's backup, which looks like the game's file.
inline std::vector<std::filesystem::path> LinkToRecognisedOutside(SecondUserStore& p) {
    EXPECT_TRUE(Link(p, p.backup, p.secondCopy));
    return {p.backup};
}
// The copy's folder is a link out of the store.
inline std::vector<std::filesystem::path> FolderLinkOut(SecondUserStore& p) {
    std::filesystem::remove(p.secondCopy.parent_path());
    EXPECT_TRUE(Link(p, p.outside, p.secondCopy.parent_path()));
    return {p.backup, p.shortFile};
}
// The copy's place is a link to a short file that is not the game's.
inline std::vector<std::filesystem::path> LinkToShortUnrecognised(SecondUserStore& p) {
    EXPECT_TRUE(Link(p, p.shortFile, p.secondCopy));
    return {p.shortFile};
}
// The store's Program Files is a link to the real one: its "copy" is the chosen file itself.
inline std::vector<std::filesystem::path> StoreFolderLinkedToTheInstall(SecondUserStore& p) {
    const std::filesystem::path programsInStore = p.secondStore / Environment(L"ProgramFiles").substr(3);
    std::filesystem::remove_all(programsInStore);
    EXPECT_TRUE(Link(p, Environment(L"ProgramFiles"), programsInStore));
    return {};
}
// The copy is another name of the backup.
inline std::vector<std::filesystem::path> HardLink(SecondUserStore& p) {
    EXPECT_TRUE(CreateHardLinkW(p.secondCopy.c_str(), p.backup.c_str(), nullptr));
    return {p.backup};
}
// A real copy, and the second profile listed twice, the second time spelled another way.
inline std::vector<std::filesystem::path> ProfileSpelledTwice(SecondUserStore& p) {
    WriteFileBytes(p.secondCopy, GameFile());
    const std::wstring again =
        (std::filesystem::path(Environment(L"USERPROFILE")) / L".." / p.second.filename()).wstring();
    p.spelledAgain = std::make_unique<ProfileListEntry>(p.sid + L"1", again);
    EXPECT_TRUE(p.spelledAgain->Added());
    return {};
}
// A real copy that another program holds so that nobody may even read it.
inline std::vector<std::filesystem::path> UnreadableCopy(SecondUserStore& p) {
    WriteFileBytes(p.secondCopy, GameFile());
    p.held = std::make_unique<HeldExclusively>(p.secondCopy);
    EXPECT_TRUE(p.held->Held());
    return {};
}

}  // namespace planting

}  // namespace trovix::testing_support
