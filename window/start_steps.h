#pragma once
// Timing marks at the steps of the window's start, for scripts/bench only. A build configured with
// -DTROVIX_START_STEPS notes the time since the process was created at each step and, once the
// window is shown, appends them to start_steps.txt in the working folder; in any other build each
// mark is nothing.

#ifdef TROVIX_START_STEPS
#include <windows.h>

namespace trovix {

struct StartSteps {
    char Text[2048];
    int Length;
};

inline StartSteps& TheStartSteps() {
    static StartSteps steps{"program trovix\n", 15};
    return steps;
}

// In microseconds since the process was created (wsprintf: no floating point, no C runtime printf).
inline void MarkStartStep(const char* step) {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG since = ((ULONGLONG{now.dwHighDateTime} << 32 | now.dwLowDateTime) -
                             (ULONGLONG{created.dwHighDateTime} << 32 | created.dwLowDateTime)) /
                            10;
    StartSteps& steps = TheStartSteps();
    if (steps.Length < static_cast<int>(sizeof steps.Text) - 64)
        steps.Length += wsprintfA(steps.Text + steps.Length, "%s %lu\n", step, static_cast<unsigned long>(since));
}

inline void EndStartSteps() {
    StartSteps& steps = TheStartSteps();
    steps.Length += wsprintfA(steps.Text + steps.Length, "--\n");
    // CreateFileW itself: the platform's file functions open existing files, and this one is made
    // when missing; a short name in the working folder needs no long-path prefix.
    const HANDLE file = CreateFileW(L"start_steps.txt", FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, steps.Text, static_cast<DWORD>(steps.Length), &written, nullptr);
    CloseHandle(file);
}

}  // namespace trovix
#else
namespace trovix {
inline void MarkStartStep(const char*) {}
inline void EndStartSteps() {}
}  // namespace trovix
#endif
