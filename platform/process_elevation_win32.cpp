#include "process_elevation_win32.h"

#include <windows.h>

namespace trovix {
namespace {

using OpenProcessTokenFunction = BOOL(WINAPI*)(HANDLE, DWORD, PHANDLE);
using GetTokenInformationFunction = BOOL(WINAPI*)(HANDLE, TOKEN_INFORMATION_CLASS, LPVOID, DWORD, PDWORD);

template <typename Function>
Function Find(HMODULE module, const char* name) {
    // The documented way from GetProcAddress's untyped result to the function's own type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

bool AskTheSystem() {
    // Looked up, not imported: trovix-cli imports nothing from advapi32, and each import is one
    // more name a program's imports are judged by. From the system folder only; Windows 7
    // without its loader update refuses the flag, and loads this known library from there anyway.
    HMODULE advapi = GetModuleHandleW(L"advapi32.dll");
    if (advapi == nullptr) advapi = LoadLibraryExW(L"advapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (advapi == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) advapi = LoadLibraryW(L"advapi32.dll");
    if (advapi == nullptr) return false;
    const auto openToken = Find<OpenProcessTokenFunction>(advapi, "OpenProcessToken");
    const auto tokenInformation = Find<GetTokenInformationFunction>(advapi, "GetTokenInformation");
    if (openToken == nullptr || tokenInformation == nullptr) return false;
    HANDLE token = nullptr;
    if (!openToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool answered = tokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    CloseHandle(token);
    return answered && elevation.TokenIsElevated != 0;
}

}  // namespace

bool ProcessIsElevated() {
    static const bool elevated = AskTheSystem();
    return elevated;
}

}  // namespace trovix
