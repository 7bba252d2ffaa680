// POSIX backend of the patch writer: open(2), pwrite(2), ftruncate(2).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "target_file.h"

namespace trovix::detail {
namespace {

FailureReason ReasonFor(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: return FailureReason::FolderMissing;
    case EISDIR: return FailureReason::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS: return FailureReason::AccessDenied;
    case ETXTBSY:
    case EAGAIN: return FailureReason::InUse;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FailureReason::DiskFull;
    default: return FailureReason::Other;
    }
}

FileError ErrorFor(int error) { return {ReasonFor(error), static_cast<std::uint32_t>(error)}; }

class PosixFile final : public TargetFile {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override {
        if (fd_ >= 0) ::close(fd_);
    }
    PosixFile(const PosixFile&) = delete;
    PosixFile& operator=(const PosixFile&) = delete;

    std::optional<std::uint64_t> Length() const override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }

    std::optional<FileError> WriteAt(std::uint64_t offset, const std::uint8_t (&bytes)[4]) override {
        std::size_t done = 0;
        while (done < sizeof bytes) {
            const ssize_t n = ::pwrite(fd_, bytes + done, sizeof bytes - done,
                                       static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return ErrorFor(errno);
            }
            if (n == 0) return ErrorFor(ENOSPC);
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

    std::optional<FileError> Truncate(std::uint64_t length) override {
        if (::ftruncate(fd_, static_cast<off_t>(length)) != 0) return ErrorFor(errno);
        return std::nullopt;
    }

    std::optional<FileError> Close() override {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return ErrorFor(errno);
        return std::nullopt;
    }

private:
    int fd_;
};

}  // namespace

OpenResult OpenTargetFile(const NativePath& path, OpenPolicy policy) {
    // 0666 less the umask, as any program creating a file.
    const int flags = O_RDWR | O_CLOEXEC | (policy == OpenPolicy::CreateIfMissing ? O_CREAT : 0);
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        FileError error = ErrorFor(errno);
        // ENOENT means either; the file is what is missing when its folder is there.
        struct stat folder {};
        const std::filesystem::path named(path);
        const auto parent = named.parent_path().empty() ? std::filesystem::path(".") : named.parent_path();
        if (error.SystemCode == ENOENT && policy == OpenPolicy::ExistingOnly &&
            ::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
            error.Reason = FailureReason::FileMissing;
        // Refused, and nobody may write it: the file is read-only rather than out of reach.
        struct stat st {};
        if (error.SystemCode == EACCES && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
            (st.st_mode & 0222) == 0)
            error.Reason = FailureReason::ReadOnly;
        return {nullptr, 0, error};
    }
    auto file = std::make_unique<PosixFile>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {nullptr, 0, ErrorFor(errno)};
    if (!S_ISREG(st.st_mode)) return {nullptr, 0, ErrorFor(EISDIR)};
    return {std::move(file), static_cast<std::uint64_t>(st.st_size), {}};
}

}  // namespace trovix::detail
