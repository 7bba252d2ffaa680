#include "range_reader.h"

#include <algorithm>

namespace trovix {
namespace detail {

std::variant<std::vector<std::vector<std::uint8_t>>, FileError> ReadRangesThrough(TargetFile& file,
                                                                                  std::uint64_t length,
                                                                                  std::span<const ByteRange> ranges) {
    std::vector<std::vector<std::uint8_t>> all;
    for (const ByteRange& range : ranges) {
        std::vector<std::uint8_t> bytes;
        // A range the file ends before is read as empty, without asking the system.
        if (range.Offset < length)
            bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(range.Length, length - range.Offset)));
        if (!bytes.empty()) {
            const auto read = file.ReadAt(range.Offset, bytes);
            if (const auto* error = std::get_if<FileError>(&read)) return *error;
            bytes.resize(std::get<std::size_t>(read));  // the file was cut shorter meanwhile
        }
        all.push_back(std::move(bytes));
    }
    return all;
}

}  // namespace detail

std::variant<RangesRead, FileError> ReadRanges(const NativePath& path, std::span<const ByteRange> ranges) {
    // As the save refuses it: no file was chosen, and the system is not asked.
    if (path.empty()) return FileError{FailureReason::EmptyPath};
    auto opened = detail::OpenTargetFile(path, detail::OpenMode::Look);
    if (!opened.File) return opened.Error;
    auto read = detail::ReadRangesThrough(*opened.File, opened.Length, ranges);
    // Nothing was written: whatever the close says changes nothing of what was read.
    (void)opened.File->Close();
    if (const auto* error = std::get_if<FileError>(&read)) return *error;
    return RangesRead{opened.Length, std::move(std::get<0>(read)), opened.Identity};
}

}  // namespace trovix
