#pragma once
// ReadRegistryString over the real registry (advapi32's ANSI functions), decoded from the ANSI
// code page into the wide text the window uses.

#include <windows.h>

#include <string>

#include "registry_api.h"

namespace trovix {

// RegistryApi over RegOpenKeyExA, RegQueryValueExA and RegCloseKey.
class Win32RegistryApi final : public RegistryApi {
public:
    long OpenKey(RegistryKey root, const char* path, std::uint32_t options, std::uint32_t access,
                 RegistryKey* key) override;
    long QueryValue(RegistryKey key, const char* name, std::int32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
    long CloseKey(RegistryKey key) override;
};

// Bytes in the ANSI code page (CP_ACP) to wide text; empty text stays empty.
std::wstring DecodeAnsi(const std::string& bytes);

// The value `valueName` of `keyPath` under `root` as text; empty text for every failure (see
// ReadRegistryAnsiText). Key path and value name are ANSI texts.
std::wstring ReadRegistryString(HKEY root, const std::string& keyPath, const std::string& valueName);

}  // namespace trovix
