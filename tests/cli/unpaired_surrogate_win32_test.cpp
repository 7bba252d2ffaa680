// trovix-cli.exe started with a UTF-16 command line, as Windows programs start it: a name that
// holds an unpaired surrogate has no UTF-8 form, and must be refused rather than turned into
// U+FFFD, which would name another file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "test_files.h"

namespace trovix {
namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// trovix-cli.exe of the same build, at the top of the build folder that holds tests/cli.
fs::path CliExe() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    return fs::path(self).parent_path().parent_path().parent_path() / L"trovix-cli.exe";
}

// Runs trovix-cli.exe with `arguments` (already quoted) and gives its exit status.
DWORD RunCli(const std::wstring& arguments) {
    std::wstring commandLine = L"\"" + CliExe().wstring() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        throw std::runtime_error("CreateProcessW failed");
    WaitForSingleObject(process.hProcess, 60000);
    DWORD status = 999;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

TEST(UnpairedSurrogate, ANameThatDoesNotConvertIsRefusedAndNoOtherFileIsPatched) {
    TempDir dir;
    const Bytes before(64, 0xAA);
    // The file the name would become if the surrogate were replaced.
    const fs::path lookalike = dir / L"qb_e\uFFFD.wpc";
    WriteFileBytes(lookalike, before);
    const std::wstring broken = (dir.Path() / L"qb_e").wstring() + L'\xD800' + L".wpc";
    EXPECT_EQ(RunCli(L"apply \"" + broken + L"\" --pack zoo"), 2u);
    EXPECT_EQ(ReadFileBytes(lookalike), before) << "another file was patched";
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
    EXPECT_EQ(RunCli(L"show \"" + broken + L"\""), 2u);
}

// The same way of starting it passes a name outside every ANSI code page through.
TEST(UnpairedSurrogate, AValidNameStartedTheSameWayIsPatched) {
    TempDir dir;
    const fs::path name = dir / L"qb_e_\u0105\u65E5.wpc";
    WriteFileBytes(name, Bytes(64, 0xAA));
    // --force: a file of 64 bytes is no game file, and the check would refuse it.
    EXPECT_EQ(RunCli(L"apply \"" + name.wstring() + L"\" --force --pack zoo"), 0u);
    EXPECT_EQ(fs::file_size(name), 2613936u);
}

}  // namespace
}  // namespace trovix
