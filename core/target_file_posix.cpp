// POSIX backend of the open file: open(2), an exclusive lock for a save, pread(2), pwrite(2),
// ftruncate(2), fdatasync(2).
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "number_text.h"
#include "parent_folder_posix.h"
#include "target_file.h"

namespace trovix::detail {
namespace {

// The one map from errno to reasons, for looking and saving alike.
FailureReason ReasonFor(int error) {
    switch (error) {
    case ENOENT: return FailureReason::FolderMissing;
    case ENOTDIR: return FailureReason::FileAsFolder;
    case EISDIR: return FailureReason::NotAFile;
    case EACCES: return FailureReason::AccessDenied;
    // Denied whatever the permissions say: an immutable or append-only file (or a sealed one),
    // which the user can unlock. Only a write is denied so; such a file can still be read.
    case EPERM: return FailureReason::Locked;
    case EROFS: return FailureReason::ReadOnlyMedium;
    // A file lease another machine holds (Samba, NFS), or a running program's text.
    case ETXTBSY:
    case EAGAIN: return FailureReason::InUse;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FailureReason::DiskFull;
    default: return FailureReason::Other;
    }
}

FileError ErrorFor(int error) { return {ReasonFor(error), static_cast<std::uint32_t>(error)}; }

// Why writing was denied to a file that exists as `st` says.
FileError WriteDenialFor(int error, const struct stat& st) {
    FileError denial = ErrorFor(error);
    if (error != EACCES || !S_ISREG(st.st_mode)) return denial;
    // Denied, readable, and nobody may write it: the file is read-only rather than out of
    // reach (a file nobody may even read, mode 000, is a matter of permissions).
    if ((st.st_mode & 0222) == 0 && (st.st_mode & 0444) != 0) denial.Reason = FailureReason::ReadOnly;
    // Only the owner (or root) may change the mode: the advice depends on who runs this.
    if (st.st_uid != ::geteuid() && ::geteuid() != 0) denial.NotOwner = true;
    return denial;
}

// What a mode names when it is not a regular file or a folder.
FileKind KindOf(mode_t mode) {
    if (S_ISCHR(mode)) return FileKind::CharacterDevice;
    if (S_ISBLK(mode)) return FileKind::BlockDevice;
    if (S_ISFIFO(mode)) return FileKind::Pipe;
    if (S_ISSOCK(mode)) return FileKind::Socket;
    return FileKind::Unknown;
}

// What a path that is no regular file names, as an error; none for a regular file.
std::optional<FileError> NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return std::nullopt;
    if (S_ISDIR(mode)) return FileError{FailureReason::NotAFile, EISDIR};
    return FileError{.Reason = FailureReason::SpecialFile, .Kind = KindOf(mode)};
}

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

    std::variant<std::size_t, FileError> ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return ErrorFor(errno);
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        return done;
    }

    std::optional<FailedWrite> WriteAt(std::uint64_t offset, const std::array<std::uint8_t, 4>& bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (n < 0) {
                if (errno == EINTR) continue;
                return FailedWrite{ErrorFor(errno), static_cast<std::uint32_t>(done)};
            }
            if (n == 0) return FailedWrite{ErrorFor(ENOSPC), static_cast<std::uint32_t>(done)};
            done += static_cast<std::size_t>(n);
        }
        return std::nullopt;
    }

    std::optional<FileError> Truncate(std::uint64_t length) override {
        while (::ftruncate(fd_, static_cast<off_t>(length)) != 0)
            if (errno != EINTR) return ErrorFor(errno);
        return std::nullopt;
    }

    std::optional<FileError> Flush() override {
        // fdatasync covers the new length too: it is needed to read the data back.
        while (::fdatasync(fd_) != 0)
            if (errno != EINTR) return ErrorFor(errno);
        return std::nullopt;
    }

    std::optional<FileError> ProbeWritable() override;

    NativePath FinalPath() const override { return {}; }

    std::optional<FileError> Close() override {
        // The descriptor is released even when close fails, so it is never retried.
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return ErrorFor(errno);
        return std::nullopt;
    }

private:
    int fd_;
};

// One save at a time: an exclusive lock on the whole file, denied at once (InUse) when another
// save holds it. An OFD lock belongs to this open alone, as a flock does, so nothing else in the
// process can drop it; unlike a flock it is a POSIX record lock, which NFS and Samba servers
// pass on to other machines and to Windows clients, where a flock may stay local. Where OFD locks
// do not exist, flock is the fallback.
std::optional<FileError> LockExclusively(int fd) {
    const auto failed = [](int error) -> std::optional<FileError> {
        if (error == EAGAIN || error == EACCES || error == EWOULDBLOCK)
            return FileError{FailureReason::InUse, static_cast<std::uint32_t>(error)};
        return ErrorFor(error);
    };
#ifdef F_OFD_SETLK
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    whole.l_start = 0;
    whole.l_len = 0;  // to the end, however long the file grows
    int result;
    while ((result = ::fcntl(fd, F_OFD_SETLK, &whole)) != 0 && errno == EINTR) {}
    if (result == 0) return std::nullopt;
    if (errno != EINVAL) return failed(errno);
        // A kernel without OFD locks: flock below.
#endif
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        if (errno != EINTR) return failed(errno);
    return std::nullopt;
}

// Through /proc/self/fd, the open reaches the very file this descriptor holds, whatever its path
// names now, with the permissions of the file itself.
std::optional<FileError> PosixFile::ProbeWritable() {
    const std::string self = "/proc/self/fd/" + DecimalText(fd_);
    const int fd = ::open(self.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (::fstat(fd_, &st) != 0) return ErrorFor(error);
        return WriteDenialFor(error, st);
    }
    PosixFile writable(fd);
    if (const auto locked = LockExclusively(fd)) return locked;
    return writable.Close();
}

}  // namespace

OpenResult OpenTargetFile(const NativePath& path, OpenMode mode) {
    const bool save = mode == OpenMode::Save;
    // O_NONBLOCK: a FIFO or device must not hold the open up; it is turned away after the fstat.
    // O_NOCTTY: a terminal never becomes the program's.
    const int fd = ::open(path.c_str(), (save ? O_RDWR : O_RDONLY) | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        FileError error = ErrorFor(errno);
        // ENOENT means either; the file is what is missing when its folder is there.
        struct stat folder {};
        const std::string parent = ParentFolderOf(path);
        if (error.SystemCode == ENOENT && ::stat(parent.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode))
            error.Reason = FailureReason::FileMissing;
        struct stat st {};
        const bool exists = ::stat(path.c_str(), &st) == 0;
        if (save && exists && error.Reason != FailureReason::FileMissing)
            error = WriteDenialFor(static_cast<int>(error.SystemCode), st);
        // The file cannot even be looked at: a folder on the way to it may not be entered.
        if (!exists && error.Reason == FailureReason::AccessDenied) error.BehindClosedFolder = true;
        // A socket cannot be opened at all (ENXIO); say what it is.
        if (exists && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && error.Reason == FailureReason::Other)
            error = FileError{FailureReason::SpecialFile, error.SystemCode, KindOf(st.st_mode)};
        return {.Error = error};
    }
    auto file = std::make_unique<PosixFile>(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {.Error = ErrorFor(errno)};
    if (const auto error = NotRegular(st.st_mode)) return {.Error = *error};
    if (save)
        if (const auto error = LockExclusively(fd)) return {.Error = *error};
    const FileIdentity identity{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
    return {.File = std::move(file),
            .Length = static_cast<std::uint64_t>(st.st_size),
            .Identity = identity,
            .Links = static_cast<std::uint32_t>(st.st_nlink)};
}

}  // namespace trovix::detail
