// A stand-in for user32's ChangeWindowMessageFilterEx, in a library of its own: it records each
// call and lets every message through, so that a test sees what the window asks for (Wine's
// own function does nothing).
#define _USER32_  // the function below is defined here, not imported
#include "message_filter_standin.h"

namespace {

std::vector<trovix::testing_support::FilterCall> calls;

}  // namespace

extern "C" __declspec(dllexport) BOOL WINAPI
    ChangeWindowMessageFilterEx(HWND window, UINT message, DWORD action, PCHANGEFILTERSTRUCT status) {
    calls.push_back({window, message, action, status != nullptr});
    return TRUE;
}

extern "C" __declspec(dllexport) const std::vector<trovix::testing_support::FilterCall>* RecordedFilterCalls() {
    return &calls;
}
