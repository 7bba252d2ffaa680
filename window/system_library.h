#pragma once
// A system library loaded when first needed instead of imported (an import would load it, and
// the libraries it pulls in, on every start of the program), and functions looked up in it.

#include <windows.h>

#include <string>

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

template <typename Function>
Function FindFunction(HMODULE module, const char* name) {
    // The documented way from GetProcAddress's untyped result to the function's own type.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace trovix
