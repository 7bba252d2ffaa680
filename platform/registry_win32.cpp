#include "registry_win32.h"

#include "registry_reader.h"

namespace trovix {
namespace {

HKEY ToHandle(RegistryKey key) { return reinterpret_cast<HKEY>(key); }

}  // namespace

long Win32RegistryApi::OpenKey(RegistryKey root, const char* path, std::uint32_t options, std::uint32_t access,
                               RegistryKey* key) {
    HKEY opened = nullptr;
    const LSTATUS status = RegOpenKeyExA(ToHandle(root), path, options, access, &opened);
    *key = reinterpret_cast<RegistryKey>(opened);
    return status;
}

long Win32RegistryApi::QueryValue(RegistryKey key, const char* name, std::int32_t* type, std::uint8_t* data,
                                  std::uint32_t* size) {
    DWORD valueType = 0;
    DWORD valueSize = *size;
    const LSTATUS status = RegQueryValueExA(ToHandle(key), name, nullptr, &valueType, data, &valueSize);
    *type = static_cast<std::int32_t>(valueType);
    *size = valueSize;
    return status;
}

long Win32RegistryApi::CloseKey(RegistryKey key) { return RegCloseKey(ToHandle(key)); }

std::wstring DecodeAnsi(const std::string& bytes) {
    if (bytes.empty()) return {};
    const int count = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, nullptr, 0);
    if (length <= 0) return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), count, text.data(), length);
    return text;
}

std::wstring ReadRegistryString(HKEY root, const std::string& keyPath, const std::string& valueName) {
    Win32RegistryApi api;
    return DecodeAnsi(ReadRegistryAnsiText(api, reinterpret_cast<RegistryKey>(root), keyPath, valueName));
}

}  // namespace trovix
