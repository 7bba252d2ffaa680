#include <windows.h>

#include <algorithm>
#include <variant>

#include "file_and_copies.h"
#include "file_functions_win32.h"
#include "final_path.h"
#include "final_path_win32.h"
#include "process_elevation_win32.h"
#include "process_environment_win32.h"
#include "user_profiles_win32.h"
#include "virtual_store.h"
#include "virtualisation_policy_win32.h"

namespace trovix {
namespace {

// The folders Windows virtualises, from the environment (ProgramFiles, ProgramFiles(x86),
// ProgramW6432, ProgramData, SystemRoot and windir): each as the system names it opened, and as
// its full path, so that a file is placed under it whichever of the two its path is given in.
std::vector<VirtualisedRoot> SystemRoots() {
    std::vector<VirtualisedRoot> roots;
    // A 32-bit program on 64-bit Windows sees Program Files (x86) as ProgramFiles; ProgramW6432
    // names the other one.
    for (const wchar_t* name :
         {L"ProgramFiles", L"ProgramFiles(x86)", L"ProgramW6432", L"ProgramData", L"SystemRoot", L"windir"}) {
        const std::wstring folder = EnvironmentVariable(name);
        if (folder.empty()) continue;
        const std::wstring canonical = FinalPathOf(folder);
        if (!canonical.empty()) roots.push_back({canonical, folder});
        const std::wstring full = FullPath(folder);
        if (!SamePath(full, canonical)) roots.push_back({full, folder});
    }
    return roots;
}

// A user's LOCALAPPDATA and the store in it.
struct UserStore {
    std::wstring LocalAppData;
    StoreFolder Store;
};

// The stores to look in: this process's user's and, when elevated, every user account's. Each
// folder is searched once, however the profile list spells it (compared by final path), and
// only where it exists.
std::vector<UserStore> SystemStores() {
    const bool elevated = ProcessIsElevated();
    const std::vector<UserProfile> profiles = elevated ? UserProfiles() : std::vector<UserProfile>{};
    std::vector<UserStore> stores;
    std::vector<std::wstring> searched;
    for (const std::wstring& local : LocalAppDataToSearch(EnvironmentVariable(L"LOCALAPPDATA"), elevated, profiles)) {
        std::wstring named = FinalPathOf(local);
        if (named.empty()) {
            // No final path (a long path under Wine): the folder as given, when it exists.
            if (!FileAttributesOf(local)) continue;
            named = FullPath(local);
        }
        if (std::ranges::any_of(searched, [&](const std::wstring& had) { return SamePath(had, named); })) continue;
        searched.push_back(named);
        const std::wstring store = local + L"\\VirtualStore";
        if (!FileAttributesOf(store)) continue;
        stores.push_back({local, {.AsNamed = store, .Final = FinalPathOf(store)}});
    }
    return stores;
}

// What an open for the attributes alone learns of a file or folder.
struct Attributes {
    std::wstring FinalPath;
    FileIdentity Identity;
    std::uint32_t Links = 1;
    bool Folder = false;
};

std::variant<Attributes, DWORD> AttributesOf(const std::wstring& path) {
    const OwnedHandle handle = OpenForAttributes(path);
    if (!handle.Held()) return GetLastError();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle.Get(), &info)) return GetLastError();
    return Attributes{
        .FinalPath = FinalPathOfHandle(handle.Get()),
        .Identity = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow},
        .Links = info.nNumberOfLinks,
        .Folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

FileError OpenError(DWORD code) {
    switch (code) {
    case ERROR_ACCESS_DENIED: return {FailureReason::AccessDenied, code};
    case ERROR_SHARING_VIOLATION: return {FailureReason::InUse, code};
    default: return {FailureReason::Other, code};
    }
}

bool Missing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

}  // namespace

FileAndCopies FileAndCopiesOf(const NativePath& chosen, const StepResult* looked) {
    FileAndCopies files{.Chosen = chosen};
    if (chosen.empty() || !FileVirtualisationIsOn()) return files;
    std::wstring finalPath = looked ? looked->FinalPath : std::wstring();
    std::vector<FileIdentity> known;
    if (looked && looked->Findings) known.push_back(looked->Findings->Identity);
    if (finalPath.empty() || known.empty()) {
        const auto chosenFile = AttributesOf(chosen);
        if (const auto* opened = std::get_if<Attributes>(&chosenFile)) {
            if (finalPath.empty()) finalPath = opened->FinalPath;
            if (known.empty()) known.push_back(opened->Identity);
        }
    }
    // Under the final path and the full path as given (an install reached through a junction).
    std::vector<std::wstring> forms;
    if (!finalPath.empty()) forms.push_back(finalPath);
    const std::wstring full = FullPath(chosen);
    if (finalPath.empty() || !SamePath(full, finalPath)) forms.push_back(full);

    const std::vector<VirtualisedRoot> roots = SystemRoots();
    std::vector<std::wstring> tried;
    for (const UserStore& user : SystemStores()) {
        const VirtualStoreLayout layout{roots, {user.LocalAppData}};
        for (const std::wstring& form : forms) {
            for (std::wstring& copy : VirtualStorePaths(form, layout)) {
                if (std::ranges::any_of(tried, [&](const std::wstring& had) { return SamePath(had, copy); })) continue;
                tried.push_back(copy);
                const auto opened = AttributesOf(copy);
                if (const auto* code = std::get_if<DWORD>(&opened)) {
                    if (!Missing(*code)) files.Skipped.push_back({copy, CopySkip::CannotBeOpened, OpenError(*code)});
                    continue;
                }
                const Attributes& found = std::get<Attributes>(opened);
                if (found.Folder) continue;  // no file, so no copy
                if (const auto skip = NotACopy(copy, user.Store, found.FinalPath, found.Links)) {
                    files.Skipped.push_back({copy, *skip});
                } else if (std::ranges::find(known, found.Identity) != known.end()) {
                    files.Skipped.push_back({copy, CopySkip::SameFile});
                } else {
                    known.push_back(found.Identity);
                    files.Copies.push_back({std::move(copy), user.Store});
                }
            }
        }
    }
    return files;
}

}  // namespace trovix
