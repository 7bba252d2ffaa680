#pragma once
// Which file an open reached: the same identity means the same file, whatever its path is now.

#include <cstdint>

namespace trovix {

// Device and inode on POSIX; volume serial number and file index on Windows.
struct FileIdentity {
    std::uint64_t Volume = 0;
    std::uint64_t Index = 0;

    bool operator==(const FileIdentity&) const = default;
};

}  // namespace trovix
