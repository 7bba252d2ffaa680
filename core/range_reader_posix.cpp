// POSIX backend of the range reader: open(2), fstat(2), pread(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "file_kind_posix.h"
#include "parent_folder_posix.h"
#include "range_reader.h"

namespace trovix {
namespace {

// ENOENT means either: the file is what is missing when its folder is there.
bool FolderOfExists(const NativePath& path) {
    const std::string parent = ParentFolderOf(path);
    struct stat folder {};
    return ::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode);
}

ReadFailure FailureFor(int error, const NativePath& path) {
    switch (error) {
    case ENOENT:
        return {FolderOfExists(path) ? FailureReason::FileMissing : FailureReason::FolderMissing,
                static_cast<std::uint32_t>(error)};
    case ENOTDIR: return {FailureReason::FileAsFolder, static_cast<std::uint32_t>(error)};
    case EISDIR: return {FailureReason::NotAFile, static_cast<std::uint32_t>(error)};
    case EACCES:
    case EPERM: return {FailureReason::AccessDenied, static_cast<std::uint32_t>(error)};
    // A file lease another machine holds (Samba, NFS), as the writer hears it too.
    case EAGAIN:
    case ETXTBSY: return {FailureReason::InUse, static_cast<std::uint32_t>(error)};
    default: return {FailureReason::Other, static_cast<std::uint32_t>(error)};
    }
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::variant<RangesRead, ReadFailure> ReadRanges(const NativePath& path, std::span<const ByteRange> ranges) {
    // Non-blocking, so a FIFO given by mistake does not wait for a writer; it is named below.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        const int error = errno;
        // A socket cannot be opened at all (ENXIO); say what it is.
        struct stat st {};
        if (error == ENXIO && ::stat(path.c_str(), &st) == 0)
            return ReadFailure{FailureReason::SpecialFile, static_cast<std::uint32_t>(error),
                               detail::KindOf(st.st_mode)};
        return FailureFor(error, path);
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) return FailureFor(errno, path);
    if (S_ISDIR(st.st_mode)) return ReadFailure{FailureReason::NotAFile, static_cast<std::uint32_t>(EISDIR)};
    if (!S_ISREG(st.st_mode)) return ReadFailure{FailureReason::SpecialFile, 0, detail::KindOf(st.st_mode)};

    RangesRead read{static_cast<std::uint64_t>(st.st_size), {}};
    read.Identity = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        if (range.Offset < read.FileLength)
            bytes.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, read.FileLength - range.Offset)));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pread(file.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(range.Offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return FailureFor(errno, path);
            }
            if (n == 0) break;  // the file was cut shorter meanwhile
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
        read.Bytes.push_back(std::move(bytes));
    }
    return read;
}

}  // namespace trovix
