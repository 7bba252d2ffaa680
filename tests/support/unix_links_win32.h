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

// Starts a Unix program (its path from /) with arguments, none of which holds a double quote;
// gives whether it could be started. Wine gives no process to wait for (the handle it hands back
// is null): the program may still be running when this returns, so a caller waits for its effect.
inline bool StartUnix(const std::wstring& program, const std::wstring& arguments) {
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
    if (process.hThread) CloseHandle(process.hThread);
    if (process.hProcess) CloseHandle(process.hProcess);
    return true;
}

inline std::wstring Quoted(const std::string& unixName) {
    return L"\"" + std::filesystem::path(unixName).wstring() + L"\"";
}

// Whether something answers to `path`: through a link, what the link leads to (every target here
// exists while its link does).
inline bool Exists(const std::filesystem::path& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Waits for `done` to hold, for up to 20 s (a loaded machine may take seconds to start a program).
template <typename Condition>
bool WaitUntil(Condition done) {
    for (int wait = 0; wait < 400; ++wait) {
        if (done()) return true;
        Sleep(50);
    }
    return done();
}

// Makes `link` a Unix symbolic link to `target` (replacing a link already there); true once the
// link leads to the target.
inline bool MakeUnixSymlink(const std::filesystem::path& target, const std::filesystem::path& link) {
    const std::string from = UnixNameOf(target), to = UnixNameOf(link);
    if (from.empty() || to.empty()) return false;
    if (!StartUnix(L"/bin/ln", L"-sfn " + Quoted(from) + L" " + Quoted(to))) return false;
    return WaitUntil([&] { return Exists(link); });
}

// The links a test made, removed as links when it goes: before any folder is removed, since
// removing a folder through Wine would follow a link into what it leads to and empty that.
class UnixLinks {
public:
    ~UnixLinks() { RemoveAll(); }
    bool Make(const std::filesystem::path& target, const std::filesystem::path& link) {
        made_.push_back({link, UnixNameOf(link)});
        return MakeUnixSymlink(target, link);
    }
    // Removes every link made so far and waits until each is gone; false when one is still
    // there, and then no folder that holds it may be removed.
    bool RemoveAll() {
        bool gone = true;
        for (const Made& link : made_) {
            if (!link.UnixName.empty()) StartUnix(L"/bin/rm", L"-f " + Quoted(link.UnixName));
            if (!WaitUntil([&] { return !Exists(link.Path); })) gone = false;
        }
        made_.clear();
        return gone;
    }

private:
    struct Made {
        std::filesystem::path Path;
        std::string UnixName;  // taken before the link was made, so it names the link itself
    };
    std::vector<Made> made_;
};

}  // namespace trovix::testing_support
