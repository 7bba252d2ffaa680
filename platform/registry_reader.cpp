#include "registry_reader.h"

#include <algorithm>
#include <array>

namespace trovix {
namespace {

// Closes the key when the read ends, whichever way it ends.
class KeyCloser {
public:
    KeyCloser(RegistryApi& api, const RegistryKey& key) : api_(api), key_(key) {}
    ~KeyCloser() { (void)api_.CloseKey(key_); }  // nothing to do about a failed close
    KeyCloser(const KeyCloser&) = delete;
    KeyCloser& operator=(const KeyCloser&) = delete;

private:
    RegistryApi& api_;
    const RegistryKey& key_;
};

// A number value as text: "&h" (Basic's prefix for a hex literal), then each byte's hex digits,
// last byte first, with no leading zero per byte. Nothing reads these digits back: a number is no
// folder, and the text only has to say that it was one.
std::string RenderNumber(const std::string& bytes) {
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string text = "&h";
    for (auto it = bytes.rbegin(); it != bytes.rend(); ++it) {
        const auto byte = static_cast<unsigned char>(*it);
        if (byte >= 0x10) text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
    return text;
}

}  // namespace

std::string ReadRegistryAnsiText(RegistryApi& api, RegistryKey root, const std::string& keyPath,
                                 const std::string& valueName) {
    RegistryKey key = 0;
    const KeyCloser closer(api, key);
    if (api.OpenKey(root, keyPath.c_str(), 0, RegistryReaderAccess, &key) != RegistryOk) {
        key = 0;  // no key is open, whatever the call left behind
        return {};
    }

    std::array<std::uint8_t, RegistryReaderBufferSize> buffer{};
    std::uint32_t size = static_cast<std::uint32_t>(buffer.size());
    std::int32_t type = 0;
    if (api.QueryValue(key, valueName.c_str(), &type, buffer.data(), &size) != RegistryOk) return {};

    // The size written back is not trusted: the text ends at the first zero byte of the buffer.
    const auto end = std::find(buffer.begin(), buffer.end(), std::uint8_t{0});
    const std::string text(buffer.begin(), end);
    switch (type) {
    case RegistryString:
    case RegistryExpandString: return text;
    case RegistryNumber: return RenderNumber(text);
    default: return {};
    }
}

}  // namespace trovix
