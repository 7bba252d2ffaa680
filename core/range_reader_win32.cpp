// Win32 backend of the range reader: CreateFileW for reading, GetFileType, positioned ReadFile.
#include <windows.h>

#include <algorithm>

#include "file_as_folder_win32.h"
#include "range_reader.h"

namespace trovix {
namespace {

ReadFailure FailureFor(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND: return {FailureReason::FileMissing, error};
    case ERROR_PATH_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return {FailureReason::FolderMissing, error};
    case ERROR_ACCESS_DENIED: return {FailureReason::AccessDenied, error};
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return {FailureReason::InUse, error};
    default: return {FailureReason::Other, error};
    }
}

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

}  // namespace

std::variant<RangesRead, ReadFailure> ReadRanges(const NativePath& path, std::span<const ByteRange> ranges) {
    // Shared for reading and writing: looking must not get in the way of anyone, the game included.
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too ("Z:" is one), so that it can be named as such.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        ReadFailure failure = FailureFor(GetLastError());
        if (failure.Reason == FailureReason::FolderMissing && detail::PartOfPathIsFile(path))
            failure.Reason = FailureReason::FileAsFolder;
        return failure;
    }
    switch (GetFileType(file.get())) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR: return ReadFailure{FailureReason::SpecialFile, 0, FileKind::CharacterDevice};
    case FILE_TYPE_PIPE: return ReadFailure{FailureReason::SpecialFile, 0, FileKind::Pipe};
    default: return ReadFailure{FailureReason::SpecialFile, 0, FileKind::Unknown};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.get(), &info)) return FailureFor(GetLastError());
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return ReadFailure{FailureReason::NotAFile, ERROR_ACCESS_DENIED};
    const std::uint64_t length = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;

    RangesRead read{length, {}};
    read.Identity = {info.dwVolumeSerialNumber, (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        if (range.Offset < read.FileLength)
            bytes.resize(
                static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, read.FileLength - range.Offset)));
        std::size_t done = 0;
        while (done < bytes.size()) {
            // The OVERLAPPED offset positions each read on its own.
            const std::uint64_t at = range.Offset + done;
            OVERLAPPED position{};
            position.Offset = static_cast<DWORD>(at);
            position.OffsetHigh = static_cast<DWORD>(at >> 32);
            DWORD got = 0;
            if (!ReadFile(file.get(), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &got, &position)) {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF) break;
                return FailureFor(error);
            }
            if (got == 0) break;  // the file was cut shorter meanwhile
            done += got;
        }
        bytes.resize(done);
        read.Bytes.push_back(std::move(bytes));
    }
    return read;
}

}  // namespace trovix
