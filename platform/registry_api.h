#pragma once
// The three registry calls the string reader needs, with the contract of advapi32's ANSI forms
// (RegOpenKeyExA, RegQueryValueExA, RegCloseKey): every call returns 0 for success and a system
// error code otherwise. The reader is written against this interface so the same logic runs over
// the real registry and over any other store that answers these calls alike.

#include <cstdint>

namespace trovix {

// A key handle as the registry hands it out (pointer-sized on Win64); 0 names no key.
using RegistryKey = std::uintptr_t;

// HKEY_LOCAL_MACHINE: 0x80000002, sign-extended as Windows does for pointer-sized handles.
inline constexpr RegistryKey LocalMachineKey =
    static_cast<RegistryKey>(static_cast<std::intptr_t>(static_cast<std::int32_t>(0x80000002u)));

// Access masks (winnt.h values), so portable code can name them.
inline constexpr std::uint32_t KeyReadAccess = 0x20019;  // KEY_READ
inline constexpr std::uint32_t KeyWow64View32 = 0x0200;  // KEY_WOW64_32KEY

inline constexpr long RegistryOk = 0;

class RegistryApi {
public:
    virtual ~RegistryApi() = default;
    // 0: *key names the opened key. Anything else: no key is open.
    virtual long OpenKey(RegistryKey root, const char* path, std::uint32_t options, std::uint32_t access,
                         RegistryKey* key) = 0;
    // 0: the value exists, *type is set and its data (at most *size bytes) stand at the start of
    // data. Anything else (no such value, data longer than *size): no data.
    virtual long QueryValue(RegistryKey key, const char* name, std::int32_t* type, std::uint8_t* data,
                            std::uint32_t* size) = 0;
    virtual long CloseKey(RegistryKey key) = 0;
};

}  // namespace trovix
