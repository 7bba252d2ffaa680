#pragma once
// An in-memory store that answers the reader's three registry calls as advapi32 does: missing
// key 2, access beyond what the key grants 5, missing value 2, data longer than the caller's
// buffer 234 with nothing copied. It records every call so tests can see what the reader asked.

#include <cstdint>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "registry_api.h"

namespace trovix::testing_support {

inline constexpr long ErrorFileNotFound = 2;
inline constexpr long ErrorAccessDenied = 5;
inline constexpr long ErrorInvalidHandle = 6;
inline constexpr long ErrorMoreData = 234;

struct MemoryValue {
    std::int32_t Type;
    std::vector<std::uint8_t> Data;
};

struct MemoryKey {
    std::uint32_t GrantedAccess;  // access bits an open may ask for; others are refused
    std::map<std::string, MemoryValue> Values;
};

class MemoryRegistry final : public RegistryApi {
public:
    // Keys live under one root, addressed by path.
    explicit MemoryRegistry(RegistryKey root) : root_(root) {}

    void AddKey(const std::string& path, std::uint32_t grantedAccess) { keys_[path] = {grantedAccess, {}}; }
    void SetValue(const std::string& path, const std::string& name, MemoryValue value) {
        keys_.at(path).Values[name] = std::move(value);
    }

    long OpenKey(RegistryKey root, const char* path, std::uint32_t options, std::uint32_t access,
                 RegistryKey* key) override {
        OpenAccess.push_back(access);
        OpenOptions.push_back(options);
        const auto found = keys_.find(path);
        if (root != root_ || found == keys_.end()) return ErrorFileNotFound;
        if ((access & ~found->second.GrantedAccess) != 0) return ErrorAccessDenied;
        const RegistryKey handle = nextHandle_++;
        open_[handle] = &found->second;
        *key = handle;
        return RegistryOk;
    }

    long QueryValue(RegistryKey key, const char* name, std::int32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override {
        QueriedSize.push_back(*size);
        const auto handle = open_.find(key);
        if (handle == open_.end()) return ErrorInvalidHandle;
        const auto value = handle->second->Values.find(name);
        if (value == handle->second->Values.end()) return ErrorFileNotFound;
        const auto& bytes = value->second.Data;
        const bool fits = bytes.size() <= *size;
        *size = static_cast<std::uint32_t>(bytes.size());
        if (!fits) return ErrorMoreData;
        *type = value->second.Type;
        if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
        return RegistryOk;
    }

    long CloseKey(RegistryKey key) override {
        Closed.push_back(key);
        return open_.erase(key) == 1 ? RegistryOk : ErrorInvalidHandle;
    }

    std::size_t OpenKeys() const { return open_.size(); }

    std::vector<std::uint32_t> OpenAccess;
    std::vector<std::uint32_t> OpenOptions;
    std::vector<std::uint32_t> QueriedSize;
    std::vector<RegistryKey> Closed;

private:
    RegistryKey root_;
    RegistryKey nextHandle_ = 0x1000;
    std::map<std::string, MemoryKey> keys_;
    std::map<RegistryKey, MemoryKey*> open_;
};

}  // namespace trovix::testing_support
