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
}  // namespace trovix
