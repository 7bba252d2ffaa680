#include "starting_folder.h"

#include "file_functions_win32.h"
#include "process_environment_win32.h"
#include "registry_win32.h"

namespace trovix {
namespace {

bool FolderExists(const std::wstring& path) {
    const auto attributes = FileAttributesOf(path);
    return attributes && (*attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

std::wstring ReadSavePath() { return ReadRegistryString(HKEY_LOCAL_MACHINE, GameInstallKey, SavePathValue); }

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
    // The dialog takes a starting folder of fewer than MAX_PATH characters; a longer one can make
    // it fault. A name that is no existing folder would be ignored by it anyway.
    if (!registryText.empty() && registryText.size() < MAX_PATH && FolderExists(registryText)) return registryText;
    return DefaultStartingFolder();
}

OpenDialogRequest LoadDialogRequest() { return {.Filter = LoadFilter, .StartFolder = StartingFolder(ReadSavePath())}; }

}  // namespace trovix
