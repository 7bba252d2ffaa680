// The program file without the C++ name demangler. The runtime's default std::terminate handler
// (reached only by a bug: an exception that nothing catches) prints the exception's type name,
// demangled; the demangler is 45 KB, a fifth of either program. Linked with
// -Wl,--wrap=__cxa_demangle, the handler gets this instead and prints the raw (mangled) name.
#include <cstddef>

// "Not a valid mangled name": the handler then prints the name as it is.
extern "C" char* __wrap___cxa_demangle(const char*, char*, std::size_t*, int* status) {
    if (status != nullptr) *status = -2;
    return nullptr;
}
