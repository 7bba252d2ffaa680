// Two calls in the C++ runtime that nothing in the programs can reach, cut off at the link. An
// object linked into a Windows exe keeps every one of its functions (the linker keeps the
// object's unwind data whole), so the runtime's copy-on-write string code, which its exception
// classes need, brings along its functions for callers built for the old string ABI: a
// random_device set up from such a string, and an __sso_string made from one. Through those two
// calls came random_device and a whole second copy of std::string's code (37 KB of the 32-bit
// window). Linked with -Wl,--wrap for each (see CMakeLists.txt), the calls from other objects come
// here instead and stop the program; random_device's and __sso_string's own objects still call
// their own functions, so a program that uses them gets the real ones.
#include <cstdlib>

extern "C" {
#ifdef _WIN64
[[noreturn]] void __wrap__ZNSt13random_device7_M_initEPKcy() { std::abort(); }
[[noreturn]] void __wrap__ZNSt12__sso_stringC1EPKcy() { std::abort(); }
#else
[[noreturn]] void __wrap__ZNSt13random_device7_M_initEPKcj() { std::abort(); }
[[noreturn]] void __wrap__ZNSt12__sso_stringC1EPKcj() { std::abort(); }
#endif
}
