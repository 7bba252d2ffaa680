/*
 * Writes a text to a file descriptor in full, giving 0 or a nonzero error code.
 */
#include "output_sink_posix.h"

#include <unistd.h>

#include <cerrno>

namespace trovix::cli {

std::uint32_t DescriptorSink::Write(std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd_, text.data(), text.size());
        // A call may take only part; the loop goes on with the rest.
        if (written > 0)
            text.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0)
            return EIO;
        else if (errno != EINTR)
            return errno != 0 ? static_cast<std::uint32_t>(errno) : EIO;
    }
    return 0;
}

}  // namespace trovix::cli
