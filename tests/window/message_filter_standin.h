#pragma once
// What the stand-in for ChangeWindowMessageFilterEx (message_filter_standin.cpp) records.

#include <windows.h>

#include <vector>

namespace trovix::testing_support {

struct FilterCall {
    HWND Window;
    UINT Message;
    DWORD Action;
    bool WithStatus;  // a CHANGEFILTERSTRUCT was given

    bool operator==(const FilterCall&) const = default;
};

// The stand-in's RecordedFilterCalls: every call so far, in order.
using RecordedFilterCallsFunction = const std::vector<FilterCall>* (*)();

}  // namespace trovix::testing_support
