#include "process_elevation_win32.h"

#include <windows.h>

#include "owned_handle_win32.h"

namespace trovix {
namespace {

bool AskTheSystem() {
    HANDLE opened = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &opened)) return false;
    const OwnedHandle token(opened);
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token.Get(), TokenElevation, &elevation, sizeof elevation, &size) != 0 &&
           elevation.TokenIsElevated != 0;
}

}  // namespace

bool ProcessIsElevated() {
    static const bool elevated = AskTheSystem();
    return elevated;
}

}  // namespace trovix
