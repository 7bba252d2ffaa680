// The area reader on Windows: CreateFileW (folders too, to name them), positioned ReadFile.
#include <windows.h>

#include <algorithm>
#include <system_error>

#include "area_reader.h"
#include "system_text.h"

namespace trovix::cli {
namespace {

// Owns the file handle for the length of ReadRanges. The test is against INVALID_HANDLE_VALUE, not
// null, because that is what CreateFileW returns on failure.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() {
        if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE Get() const { return handle_; }

private:
    HANDLE handle_;
};

// Both "not found" codes, for the file and for a folder on the way to it, get the C++ library's
// generic message; other codes go to SystemMessage for the system's wording.
ReadFailure SystemFailure(DWORD error) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return {std::make_error_code(std::errc::no_such_file_or_directory).message()};
    return {SystemMessage(error)};
}

}  // namespace

std::variant<RangesRead, ReadFailure> ReadRanges(const std::filesystem::path& path,
                                                 std::span<const ByteRange> ranges) {
    // FILE_FLAG_BACKUP_SEMANTICS opens a folder too ("Z:" is one), so it can be named as such.
    const Handle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) return SystemFailure(GetLastError());
    // Devices and pipes are turned away by type first, since the size and attributes asked for
    // below make sense for disk files.
    switch (GetFileType(file.Get())) {
    case FILE_TYPE_DISK: break;
    case FILE_TYPE_CHAR: return ReadFailure{"it is a character device, not a file"};
    case FILE_TYPE_PIPE: return ReadFailure{"it is a pipe, not a file"};
    default: return ReadFailure{"it is no regular file"};
    }
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file.Get(), &info)) return SystemFailure(GetLastError());
    // A folder counts as FILE_TYPE_DISK and passes the switch, so only its attribute tells it
    // apart.
    if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return ReadFailure{"it is a folder, not a file"};

    // The high half is widened before the shift, which would otherwise overflow 32 bits: high 1
    // and low 5 give 4294967301.
    RangesRead read{(std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow, {}};
    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        // At or past the end the entry stays empty. Before it, the length is cut to what is left:
        // offset 8, length 4 in a file of 10 bytes reads 2.
        if (range.Offset < read.FileLength) {
            const std::uint64_t available = read.FileLength - range.Offset;
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, available)));
            // The handle was opened without FILE_FLAG_OVERLAPPED, so the read still waits for its
            // result; the structure only carries the 64-bit start offset, split into two halves.
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(range.Offset);
            at.OffsetHigh = static_cast<DWORD>(range.Offset >> 32);
            DWORD done = 0;
            // With an explicit offset, a read that starts at the end fails with ERROR_HANDLE_EOF.
            // That can happen if the file shrank after its size was taken, and it counts as a
            // short read, not a failure.
            if (!ReadFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, &at) &&
                GetLastError() != ERROR_HANDLE_EOF)
                return SystemFailure(GetLastError());
            // Drops the zero bytes that the read did not fill, so the entry's size tells how much
            // was really there.
            bytes.resize(done);
        }
        // One entry per range, empty or not, keeps the results in the order of the request.
        read.Bytes.push_back(std::move(bytes));
    }
    return read;
}

}  // namespace trovix::cli
