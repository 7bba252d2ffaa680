#pragma once
// A file and its VirtualStore copy laid out in the Wine test prefix as Windows keeps them: the
// file in a fresh folder under the prefix's Program Files, the copy at the same place under the
// user's LOCALAPPDATA\VirtualStore, with UAC on (see virtualisation_policy_win32.h) while they
// are there.

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "test_files.h"
#include "virtualisation_policy_win32.h"

namespace trovix::testing_support {

// The environment's value of `name`; empty when it has none.
inline std::wstring Environment(const wchar_t* name) {
    wchar_t value[32768] = {};
    const DWORD length = GetEnvironmentVariableW(name, value, 32768);
    return length > 0 && length < 32768 ? value : L"";
}

class FileAndStoreCopy {
protected:
    // Makes both folders, named `folder` and a random number, and writes the two files. It
    // asserts: a fixture calls it from SetUp.
    void LayOutFileAndCopy(const std::wstring& folder, const Bytes& fileBytes, const Bytes& copyBytes) {
        const std::wstring programs = Environment(L"ProgramFiles");
        const std::wstring local = Environment(L"LOCALAPPDATA");
        ASSERT_FALSE(programs.empty() || local.empty()) << "no ProgramFiles or LOCALAPPDATA in the prefix";
        uacOn = std::make_unique<UacOn>();
        ASSERT_TRUE(uacOn->Set()) << "cannot turn UAC on in the prefix";
        ASSERT_EQ(programs.substr(1, 2), L":\\");
        const std::wstring game = folder + L" " + std::to_wstring(std::random_device{}());
        gameFolder = std::filesystem::path(programs) / game;
        copyFolder = std::filesystem::path(local) / L"VirtualStore" / programs.substr(3) / game;
        file = gameFolder / L"qb_e.pab.wpc";
        copy = copyFolder / L"qb_e.pab.wpc";
        std::filesystem::create_directories(gameFolder);
        std::filesystem::create_directories(copyFolder);
        WriteFileBytes(file, fileBytes);
        WriteFileBytes(copy, copyBytes);
    }

    void RemoveFileAndCopy() {
        std::error_code ignored;
        std::filesystem::remove_all(gameFolder, ignored);
        std::filesystem::remove_all(copyFolder, ignored);
        uacOn.reset();
    }

    std::filesystem::path gameFolder, copyFolder, file, copy;
    std::unique_ptr<UacOn> uacOn;
};

}  // namespace trovix::testing_support
