#pragma once
// Unix symbolic links made from a test running under Wine, where CreateSymbolicLinkW makes
// nothing: they stand in for the junctions and links any Windows user may make in his own
// folders. Wine runs /bin/ln for the test, on the Unix names of the two paths. Remove them with
// UnixLinks, never by removing a folder that holds one.

#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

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

// Runs a Unix program (its path from /) with arguments, none of which holds a double quote;
// gives whether it could be started. Wine does not always hand on a Unix program's exit status.
inline bool RanUnix(const std::wstring& program, const std::wstring& arguments) {
    std::wstring command = program + L" " + arguments;
    std::wstring windowsName = L"Z:" + program;
    for (wchar_t& c : windowsName)
        if (c == L'/') c = L'\\';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(windowsName.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

inline std::wstring Quoted(const std::string& unixName) {
    return L"\"" + std::filesystem::path(unixName).wstring() + L"\"";
}

// Makes `link` a Unix symbolic link to `target` (replacing a link already there); true once the
// link leads to the target (every target here exists).
inline bool MakeUnixSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
    const std::string from = UnixNameOf(target), to = UnixNameOf(link);
    if (from.empty() || to.empty()) return false;
    if (!RanUnix(L"/bin/ln", L"-sfn " + Quoted(from) + L" " + Quoted(to))) return false;
    for (int wait = 0; wait < 100; ++wait) {
        if (GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// The links a test made, removed as links when it goes: before any folder is removed, since
// removing a folder through Wine would follow a link into what it leads to and empty that.
class UnixLinks {
public:
    ~UnixLinks() {
        for (const std::string& link : made_) RanUnix(L"/bin/rm", L"-f " + Quoted(link));
    }
    bool Make(const std::filesystem::path& target, const std::filesystem::path& link) {
        made_.push_back(UnixNameOf(link));
        return MakeUnixSymlink(target, link);
    }

private:
    std::vector<std::string> made_;
};

}  // namespace trovix::testing_support
