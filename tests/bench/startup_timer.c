/* Run by scripts/bench under Wine: startup_timer PAIRS EXE... starts each exe in turn, PAIRS
   times, and prints the milliseconds from CreateProcess to its first visible top-level window
   ("shown"), and to the moment it first waits for input with nothing left to do, its first paint
   done ("idle"); then closes it with WM_CLOSE. */
#include <stdio.h>
#include <stdlib.h>
#include <windows.h>
static DWORD target;
static HWND found;
static BOOL CALLBACK Visit(HWND w, LPARAM unused) {
    DWORD pid;
    (void)unused;
    GetWindowThreadProcessId(w, &pid);
    if (pid == target && IsWindowVisible(w)) {
        found = w;
        return FALSE;
    }
    return TRUE;
}
static double Ms(LARGE_INTEGER a, LARGE_INTEGER b, LARGE_INTEGER f) {
    return (double)(b.QuadPart - a.QuadPart) * 1000.0 / (double)f.QuadPart;
}
int wmain(int argc, wchar_t** argv) {
    LARGE_INTEGER f;
    int pairs = argc > 2 ? _wtoi(argv[1]) : 0;
    QueryPerformanceFrequency(&f);
    for (int i = 0; i < pairs; ++i) {
        for (int k = 2; k < argc; ++k) {
            STARTUPINFOW si = {0};
            PROCESS_INFORMATION pi;
            LARGE_INTEGER t0, t1, t2;
            si.cb = sizeof si;
            QueryPerformanceCounter(&t0);
            if (!CreateProcessW(argv[k], NULL, NULL, NULL, FALSE, 0, NULL, NULL, &si, &pi)) {
                fwprintf(stderr, L"cannot start %ls: error %lu\n", argv[k], GetLastError());
                return 1;
            }
            target = pi.dwProcessId;
            found = NULL;
            for (int tries = 0; !found && tries < 60000; ++tries) {
                EnumWindows(Visit, 0);
                if (!found) Sleep(1);
            }
            QueryPerformanceCounter(&t1);
            WaitForInputIdle(pi.hProcess, 60000);
            QueryPerformanceCounter(&t2);
            if (!found) {
                fwprintf(stderr, L"%ls showed no window\n", argv[k]);
                return 1;
            }
            wprintf(L"%d shown %.2f idle %.2f\n", k - 2, Ms(t0, t1, f), Ms(t0, t2, f));
            fflush(stdout);
            PostMessageW(found, WM_CLOSE, 0, 0);
            if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    return pairs > 0 ? 0 : 2;
}
