// Win32 backend of the open file: CreateFileW (for a save shared for reading only, and locked),
// positioned ReadFile and WriteFile, SetEndOfFile, FlushFileBuffers.
#include <windows.h>

#include "file_functions_win32.h"
#include "final_path_win32.h"
#include "long_path_win32.h"
#include "process_elevation_win32.h"
#include "target_file.h"

namespace trovix::detail {
namespace {

// The one map from GetLastError() to reasons, for looking and saving alike.
FailureReason ReasonFor(DWORD error) {
    switch (error) {
    // A missing folder gives PATH_NOT_FOUND; FILE_NOT_FOUND is the file itself.
    case ERROR_FILE_NOT_FOUND: return FailureReason::FileMissing;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return FailureReason::FolderMissing;
    case ERROR_ACCESS_DENIED: return FailureReason::AccessDenied;
    case ERROR_WRITE_PROTECT: return FailureReason::ReadOnlyMedium;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return FailureReason::InUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_FILE_TOO_LARGE: return FailureReason::DiskFull;
    default: return FailureReason::Other;
    }
}

FileError ErrorFor(DWORD error) {
    FileError failure{ReasonFor(error), error};
    failure.Elevated = failure.Reason == FailureReason::AccessDenied && ProcessIsElevated();
    return failure;
}
FileError LastError() { return ErrorFor(GetLastError()); }

// Windows answers a path that goes on past a file ("file.wpc\x") as if a folder were missing,
// and one that ends in a separator after a file's name ("file.wpc\") as an invalid name; this
// tells those apart: true when the nearest existing part of the path before its last name (or
// before its last separator) is a file, not a folder.
bool PartOfPathIsFile(const NativePath& path) {
    for (std::size_t end = path.find_last_of(L"\\/"); end != NativePath::npos && end > 0;
         end = path.find_last_of(L"\\/", end - 1)) {
        const auto attributes = FileAttributesOf(path.substr(0, end));
        if (!attributes) continue;
        return (*attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    }
    return false;
}

// One save at a time, and one lock that every Trovix sees: an exclusive byte-range lock, denied
// at once (ERROR_LOCK_VIOLATION: InUse) while another save holds it. Share modes keep Windows
// programs apart, but under Wine no native Linux program sees them; Wine's server mirrors a
// byte-range lock as a POSIX record lock, which the native trovix-cli's lock of the whole file
// meets, both ways. The range is one byte far past the end of any file rather than the data:
// Windows denies other handles' reads of a locked range, and readers (show, the window's load,
// the game) must go on reading the file while a save holds it.
constexpr std::uint64_t SaveLockOffset = std::uint64_t{1} << 62;

OVERLAPPED SaveLockRange() {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(SaveLockOffset);
    at.OffsetHigh = static_cast<DWORD>(SaveLockOffset >> 32);
    return at;
}

std::optional<FileError> LockForSave(HANDLE handle) {
    OVERLAPPED at = SaveLockRange();
    if (!LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return LastError();
    return std::nullopt;
}

class Win32File final : public TargetFile {
public:
    explicit Win32File(HANDLE handle) : handle_(handle) {}
    ~Win32File() override {
        if (handle_ == INVALID_HANDLE_VALUE) return;
        Unlock();
        CloseHandle(handle_);
    }
    Win32File(const Win32File&) = delete;
    Win32File& operator=(const Win32File&) = delete;

    std::optional<std::uint64_t> Length() const override {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(handle_, &size)) return std::nullopt;
        return static_cast<std::uint64_t>(size.QuadPart);
    }

    std::variant<std::size_t, FileError> ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) override {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // The OVERLAPPED offset positions each read on its own.
            const std::uint64_t at = offset + done;
            OVERLAPPED position{};
            position.Offset = static_cast<DWORD>(at);
            position.OffsetHigh = static_cast<DWORD>(at >> 32);
            DWORD got = 0;
            if (!ReadFile(handle_, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, &position)) {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF) break;
                return ErrorFor(error);
            }
            if (got == 0) break;
            done += got;
        }
        return done;
    }

    std::optional<FailedWrite> WriteAt(std::uint64_t offset, const std::array<std::uint8_t, 4>& bytes) override {
        // The OVERLAPPED offset positions this write on its own, whatever the file pointer is.
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        if (!WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &at))
            return FailedWrite{LastError(), written};
        if (written != bytes.size()) return FailedWrite{ErrorFor(ERROR_DISK_FULL), written};
        return std::nullopt;
    }

    std::optional<FileError> Truncate(std::uint64_t length) override {
        LARGE_INTEGER to{};
        to.QuadPart = static_cast<LONGLONG>(length);
        if (!SetFilePointerEx(handle_, to, nullptr, FILE_BEGIN) || !SetEndOfFile(handle_)) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> Flush() override {
        if (!FlushFileBuffers(handle_)) return LastError();
        return std::nullopt;
    }

    std::optional<FileError> ProbeWritable() override {
        // As the save's open reads it first: Wine run as root does not deny a read-only file.
        BY_HANDLE_FILE_INFORMATION info{};
        if (!GetFileInformationByHandle(handle_, &info)) return LastError();
        if (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
            return FileError{FailureReason::ReadOnly, ERROR_ACCESS_DENIED};
        // The access and sharing of the save's open, on the very file of this handle.
        const HANDLE writable = ReOpenFile(handle_, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, 0);
        if (writable == INVALID_HANDLE_VALUE) return LastError();
        Win32File held(writable);
        if (const auto locked = held.Lock()) return locked;
        return held.Close();
    }

    NativePath FinalPath() const override { return FinalPathOfHandle(handle_); }

    std::optional<FileError> Close() override {
        Unlock();
        const HANDLE handle = handle_;
        handle_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(handle)) return LastError();
        return std::nullopt;
    }

    // Takes the save's lock, held until the file is closed.
    std::optional<FileError> Lock() {
        if (const auto locked = LockForSave(handle_)) return locked;
        locked_ = true;
        return std::nullopt;
    }

private:
    // Given back before the handle is closed, as Windows asks: the close alone also releases it,
    // but not necessarily at once. A failure here changes nothing of the file, and the close
    // releases the lock anyway.
    void Unlock() {
        if (!locked_) return;
        locked_ = false;
        OVERLAPPED at = SaveLockRange();
        (void)UnlockFileEx(handle_, 0, 1, 0, &at);
    }

    HANDLE handle_;
    bool locked_ = false;
};

// A handle that is no disk file (NUL, CON, a pipe) is turned away before anything is written.
std::optional<FileError> NotADiskFile(HANDLE handle) {
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: return std::nullopt;
    case FILE_TYPE_CHAR: return FileError{.Reason = FailureReason::SpecialFile, .Kind = FileKind::CharacterDevice};
    case FILE_TYPE_PIPE: return FileError{.Reason = FailureReason::SpecialFile, .Kind = FileKind::Pipe};
    default: return FileError{.Reason = FailureReason::SpecialFile, .Kind = FileKind::Unknown};
    }
}

}  // namespace

OpenResult OpenTargetFile(const NativePath& given, OpenMode mode) {
    // A long path reaches every file function below with the "\\?\" prefix.
    const NativePath path = PathForFileFunctions(given);
    const bool save = mode == OpenMode::Save;
    // Windows denies write access to a read-only file by itself; Wine run as root does not, so
    // the attribute is read first. It also tells "read-only" apart from "access denied".
    const DWORD attributes = FileAttributesOf(path).value_or(INVALID_FILE_ATTRIBUTES);
    if (save && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {.Error = {FailureReason::ReadOnly, ERROR_ACCESS_DENIED}};
    // A look is shared for reading and writing: it must not get in the way of anyone, the game
    // included. FILE_FLAG_BACKUP_SEMANTICS opens a folder too ("Z:" is one), so that it can be
    // named as such below.
    const HANDLE handle =
        save ? OpenExisting(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, FILE_ATTRIBUTE_NORMAL).Release()
             : OpenExisting(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_FLAG_BACKUP_SEMANTICS)
                   .Release();
    if (handle == INVALID_HANDLE_VALUE) {
        FileError error = LastError();
        // Opening a folder fails as "access denied"; say what it really is.
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            error.Reason = FailureReason::NotAFile;
        const bool endsInSeparator = !path.empty() && (path.back() == L'\\' || path.back() == L'/');
        const bool pastAFile =
            error.Reason == FailureReason::FolderMissing || (error.SystemCode == ERROR_INVALID_NAME && endsInSeparator);
        if (pastAFile && PartOfPathIsFile(path)) error.Reason = FailureReason::FileAsFolder;
        return {.Error = error};
    }
    auto file = std::make_unique<Win32File>(handle);
    if (const auto error = NotADiskFile(handle)) return {.Error = *error};
    // One call gives the length and the identity (to find the same file again after a failed
    // close).
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(handle, &info)) return {.Error = LastError()};
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return {.Error = {FailureReason::NotAFile, ERROR_ACCESS_DENIED}};
    if (save)
        if (const auto locked = file->Lock()) return {.Error = *locked};
    const std::uint64_t length = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
    const FileIdentity identity{info.dwVolumeSerialNumber,
                                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    return {.File = std::move(file), .Length = length, .Identity = identity, .Links = info.nNumberOfLinks};
}

}  // namespace trovix::detail
