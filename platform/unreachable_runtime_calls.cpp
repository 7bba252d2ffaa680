// Two calls in the C++ runtime that nothing in the programs can reach, cut off at the link. An
// object linked into a Windows exe keeps every one of its functions (the linker keeps the
// object's unwind data whole), so the runtime's copy-on-write string code, which its exception
// classes need, brings along its functions for callers built for the old string ABI: in
// libstdc++.a's cow-string-inst.o a random_device set up from such a string, and in its
// cow-stdexcept.o an __sso_string made from one. Through those two calls came random_device and a
// whole second copy of std::string's code (23 KB of the 64-bit window, 35 KB of the 32-bit one).
// Linked with -Wl,--wrap for each (platform/CMakeLists.txt), the calls from other objects come
// here instead; random_device's and __sso_string's own objects still call their own functions, so
// a program that uses them gets the real ones. The build fails when a name is not the runtime's,
// or when anything but those two members calls it (cmake/TrovixRuntimeCuts.cmake); a stub that
// is reached all the same says so, in a message box in the window and on stderr in the console
// program, and ends the program.
#include <windows.h>

#include <cstdlib>

namespace {

// The name of the call that was reached, widened (it is ASCII), after the text before it.
template <std::size_t Size>
void Append(wchar_t (&text)[Size], std::size_t& length, const wchar_t* part) {
    while (*part != L'\0' && length + 1 < Size) text[length++] = *part++;
    text[length] = L'\0';
}

bool IsWindowedProgram() {
    const auto* image = reinterpret_cast<const unsigned char*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
    return nt->OptionalHeader.Subsystem == IMAGE_SUBSYSTEM_WINDOWS_GUI;
}

// In a box in the window (user32 is loaded there already: the console program imports nothing
// of it for this), on stderr in the console program; then the program ends.
[[noreturn]] void StopAtUnreachableCall(const wchar_t* name) {
    wchar_t text[512];
    std::size_t length = 0;
    if (IsWindowedProgram()) {
        Append(text, length,
               L"Trovix napotkał błąd wewnętrzny: wywołał funkcję biblioteki C++, której ta wersja "
               L"nie zawiera (");
        Append(text, length, name);
        Append(text, length,
               L"), i musi się zamknąć. Niezapisane zmiany przepadną.\n\nUruchom Trovix ponownie. Jeśli błąd się "
               L"powtórzy, "
               L"zgłoś go autorom wraz z tą wiadomością.");
        using MessageBoxFunction = int(WINAPI*)(HWND, LPCWSTR, LPCWSTR, UINT);
        if (HMODULE user32 = LoadLibraryW(L"user32.dll")) {
            if (auto show = reinterpret_cast<MessageBoxFunction>(
                    reinterpret_cast<void*>(GetProcAddress(user32, "MessageBoxW")))) {
                show(nullptr, text, L"Trovix", MB_OK | MB_ICONERROR | MB_TASKMODAL);
            }
        }
    } else {
        Append(text, length, L"trovix-cli: internal error: the C++ runtime called ");
        Append(text, length, name);
        Append(text, length, L", which this build leaves out; please report it\n");
        char line[sizeof text / sizeof text[0]];
        std::size_t i = 0;
        for (; i < length; ++i) line[i] = static_cast<char>(text[i]);  // all ASCII
        DWORD written = 0;
        WriteFile(GetStdHandle(STD_ERROR_HANDLE), line, static_cast<DWORD>(i), &written, nullptr);
    }
    std::abort();
}

}  // namespace

extern "C" {
#ifdef _WIN64
[[noreturn]] void __wrap__ZNSt13random_device7_M_initEPKcy() {
    StopAtUnreachableCall(L"std::random_device::_M_init(const char*, size_t)");
}
[[noreturn]] void __wrap__ZNSt12__sso_stringC1EPKcy() {
    StopAtUnreachableCall(L"std::__sso_string::__sso_string(const char*, size_t)");
}
#else
[[noreturn]] void __wrap__ZNSt13random_device7_M_initEPKcj() {
    StopAtUnreachableCall(L"std::random_device::_M_init(const char*, size_t)");
}
[[noreturn]] void __wrap__ZNSt12__sso_stringC1EPKcj() {
    StopAtUnreachableCall(L"std::__sso_string::__sso_string(const char*, size_t)");
}
#endif
}
