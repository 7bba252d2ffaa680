// The area reader on POSIX: one open that never blocks, an fstat of what it opened, pread(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "area_reader.h"

namespace trovix::cli {
namespace {

// The S_IS tests exclude one another, so at most one matches, and the last return catches kinds
// without a test here. ReadRanges calls this with a mode from stat when the open failed, and with
// one from fstat when it succeeded.
std::string WhatItIs(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder, not a file";
    if (S_ISFIFO(mode)) return "it is a pipe (FIFO), not a file";
    if (S_ISCHR(mode)) return "it is a character device, not a file";
    if (S_ISBLK(mode)) return "it is a block device, not a file";
    if (S_ISSOCK(mode)) return "it is a socket, not a file";
    return "it is no regular file";
}

// The hint is added for ENOTDIR alone, the error a path such as "qb_e.pab.wpc/" gives when the
// name before the slash is a regular file.
std::string SystemReason(int error) {
    std::string reason = std::strerror(error);
    if (error == ENOTDIR) reason += " (a part of the path that should be a folder is a file: a '/' after the file's name?)";
    return reason;
}

// Owns one descriptor and closes it on each return path of ReadRanges. Copying is deleted because
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::variant<RangesRead, ReadFailure> ReadRanges(const std::filesystem::path& path,
                                                 std::span<const ByteRange> ranges) {
    // O_NONBLOCK: a FIFO with no writer must not hold the program up; it is named below.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.Get() < 0) {
        // Saved before the stat below, which may set errno itself and hide why the open failed.
        const int error = errno;
        struct stat st {};
        // Opening a socket gives ENXIO, which says little to the user. stat needs no open, so it
        // can still name the kind; if it fails too, the open's own error is reported.
        if (error == ENXIO && ::stat(path.c_str(), &st) == 0) return ReadFailure{WhatItIs(st.st_mode)};
        return ReadFailure{SystemReason(error)};
    }
    struct stat st {};
    if (::fstat(file.Get(), &st) != 0) return ReadFailure{SystemReason(errno)};
    // Tested on the open descriptor and not on the path, so what is checked is what is read even
    // if the path is replaced meanwhile.
    if (!S_ISREG(st.st_mode)) return ReadFailure{WhatItIs(st.st_mode)};

    RangesRead read{static_cast<std::uint64_t>(st.st_size), {}};
    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        // A range that starts at or past the end keeps an empty entry; the test also keeps the
        // subtraction below from wrapping.
        if (range.Offset < read.FileLength) {
            const std::uint64_t available = read.FileLength - range.Offset;
            // With a file of 10 bytes, a range at offset 8 of length 4 has 2 available, so 2 are
            // asked for.
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, available)));
            std::size_t done = 0;
            while (done < bytes.size()) {
                // pread may return fewer bytes than asked, so the loop goes on from Offset + done
                // until the range is full.
                const ssize_t n = ::pread(file.Get(), bytes.data() + done, bytes.size() - done,
                                          static_cast<off_t>(range.Offset + done));
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) return ReadFailure{SystemReason(errno)};
                if (n == 0) break;  // the file got shorter since the fstat
                done += static_cast<std::size_t>(n);
            }
            bytes.resize(done);
        }
        // Pushed even when empty, so that Bytes[i] belongs to ranges[i].
        read.Bytes.push_back(std::move(bytes));
    }
    return read;
}

}  // namespace trovix::cli
