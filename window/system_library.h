#pragma once
// A system library loaded when first needed instead of imported (an import would load it, and
// the libraries it pulls in, on every start of the program), and functions looked up in it.

#include <windows.h>

#include <string>
#include <string_view>

namespace trovix {

// From the system folder only, so a file of the same name next to the exe (say, in Downloads)
// is never loaded instead. Windows 7 without its loader update refuses the flag: there the
// library is a known one, which the system loads from its own folder anyway. Once loaded it stays
// loaded for the rest of the run.
inline HMODULE LoadSystemLibrary(const std::wstring& name) {
    HMODULE module = LoadLibraryExW(name.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module == nullptr && GetLastError() == ERROR_INVALID_PARAMETER) module = LoadLibraryW(name.c_str());
    return module;
}

// The function of that name in `module`, in its own type; null when it is not there or there is
// no module.
template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
    if (module == nullptr) return nullptr;
    // The documented way from GetProcAddress's untyped result to the function's own type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

namespace detail {
// The file loaded in a library's place, or empty text for the library itself. Only the window's
// tests set it (tests/window/window_test_seams.h), to put stand-ins in the system's place.
inline std::wstring (*libraryStandIn)(std::wstring_view library) = nullptr;
}  // namespace detail

// The file to load for `library` (a name such as L"comdlg32.dll"): the library itself.
inline std::wstring LibraryFile(std::wstring_view library) {
    if (detail::libraryStandIn != nullptr) {
        if (std::wstring standIn = detail::libraryStandIn(library); !standIn.empty()) return standIn;
    }
    return std::wstring(library);
}

}  // namespace trovix
