#pragma once
// Unix symbolic links made from a test running under Wine, where CreateSymbolicLinkW makes
// nothing: they stand in for the junctions and links any Windows user may make in his own
// folders. Wine runs /bin/ln for the test, on the Unix names of the two paths.

#include <windows.h>

#include <filesystem>
#include <string>

namespace trovix::testing_support {

// The Unix name Wine gives a Windows path; empty outside Wine.
inline std::string UnixNameOf(const std::filesystem::path& path) {
    using UnixName = char*(CDECL*)(const wchar_t*);
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName) return {};
    char* name = unixName(path.wstring().c_str());
    if (!name) return {};
    std::string text(name);
    HeapFree(GetProcessHeap(), 0, name);
    return text;
}

// Makes `link` a Unix symbolic link to `target` (replacing a link already there); true on success.
inline bool MakeUnixSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
    const std::string from = UnixNameOf(target), to = UnixNameOf(link);
    if (from.empty() || to.empty()) return false;
    // Split as Windows splits a command line: the test's paths hold no double quote.
    std::wstring command = L"/bin/ln -sfn \"" + std::filesystem::path(from).wstring() + L"\" \"" +
                           std::filesystem::path(to).wstring() + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(L"Z:\\bin\\ln", command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // Wine does not always hand on a Unix program's exit status: the link is looked for instead,
    // a while, as what it leads to (every target here exists).
    for (int wait = 0; wait < 100; ++wait) {
        if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

}  // namespace trovix::testing_support
