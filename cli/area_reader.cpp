/*
 * Reads chosen byte ranges of a file with the standard library alone. The path is examined before
 * it is opened, so that a missing file or a folder gets a clear reason; then the length is found
 * by seeking to the end, and each range is cut to it and read in turn. The first failure ends the
 * whole call and no partial result is returned.
 */
#include "area_reader.h"

#include <algorithm>
#include <cerrno>
#include <fstream>

namespace trovix::cli {

std::variant<RangesRead, ReadFailure> ReadRanges(const std::filesystem::path& path,
                                                 std::span<const ByteRange> ranges) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Tested before the error code, which may be set for a missing file as well.
    if (status.type() == std::filesystem::file_type::not_found)
        return ReadFailure{std::make_error_code(std::errc::no_such_file_or_directory).message()};
    if (error) return ReadFailure{error.message()};
    if (std::filesystem::is_directory(status)) return ReadFailure{"it is a folder, not a file"};

    std::ifstream file;
    // Unbuffered, so each read asks the system for exactly the range's bytes and no more.
    file.rdbuf()->pubsetbuf(nullptr, 0);
    // The stream tells only whether it opened, so the reason is taken from errno. It is cleared
    // first so that an older error is not reported; if it stays 0, EIO stands in.
    errno = 0;
    file.open(path, std::ios::binary);
    if (!file.is_open()) {
        const int code = errno != 0 ? errno : EIO;
        return ReadFailure{std::make_error_code(static_cast<std::errc>(code)).message()};
    }

    RangesRead read;
    file.seekg(0, std::ios::end);
    const std::streamoff end = file.tellg();
    // tellg gives -1 on failure, which would become a huge length once cast to unsigned.
    if (end < 0) return ReadFailure{std::make_error_code(std::errc::io_error).message()};
    read.FileLength = static_cast<std::uint64_t>(end);

    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        if (range.Offset < read.FileLength) {
            const std::uint64_t available = read.FileLength - range.Offset;
            // A range of length 4 at offset 8 in a file of 10 bytes is cut to 2.
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, available)));
            file.seekg(static_cast<std::streamoff>(range.Offset));
            file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            // The length was already cut to fit, so a short read here is an error and not the
            // normal end of the file.
            if (!file) return ReadFailure{std::make_error_code(std::errc::io_error).message()};
        }
        read.Bytes.push_back(std::move(bytes));
    }
    return read;
}

}  // namespace trovix::cli
