#include "process_elevation_win32.h"

#include <windows.h>

namespace trovix {
namespace {

bool AskTheSystem() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return false;
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    const bool answered = GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    CloseHandle(token);
    return answered && elevation.TokenIsElevated != 0;
}

}  // namespace

bool ProcessIsElevated() {
    static const bool elevated = AskTheSystem();
    return elevated;
}

}  // namespace trovix
