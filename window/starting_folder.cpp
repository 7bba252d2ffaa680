#include "starting_folder.h"

#include "registry_win32.h"

namespace trovix {
namespace {

std::wstring EnvironmentVariable(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return {};
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
    if (length == 0 || length >= size) return {};
    value.resize(length);
    return value;
}

bool FolderExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring ReadSavePath() { return ReadRegistryString(HKEY_LOCAL_MACHINE, SavePathKey, SavePathValue); }

std::wstring DefaultStartingFolder() {
    for (const wchar_t* variable : {L"ProgramFiles(x86)", L"ProgramFiles"}) {
        std::wstring base = EnvironmentVariable(variable);
        if (base.empty()) continue;
        if (base.back() != L'\\') base += L'\\';
        const std::wstring folder = base + DefaultDataFolder;
        if (FolderExists(folder)) return folder;
    }
    return {};
}

std::wstring StartingFolder(const std::wstring& registryText) {
    // The dialog takes a starting folder of fewer than MAX_PATH characters; a longer one has made
    // it fault. A name that is no existing folder would be ignored by it anyway.
    if (!registryText.empty() && registryText.size() < MAX_PATH && FolderExists(registryText)) return registryText;
    return DefaultStartingFolder();
}

FileChoiceOffer LoadOffer() { return {LoadFilter, StartingFolder(ReadSavePath())}; }

}  // namespace trovix
