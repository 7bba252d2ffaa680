#pragma once
// trovix-cli's end of an output on POSIX: a file descriptor (a terminal, a file or a pipe),
// written with write(2).

#include "buffered_output.h"

namespace trovix::cli {

class DescriptorSink final : public OutputSink {
public:
    // `fd` is not closed.
    explicit DescriptorSink(int fd) : fd_(fd) {}

    // The errno of the failure: EIO where write(2) wrote nothing and gave no reason.
    std::uint32_t Write(std::string_view text) override;

private:
    int fd_;
};

}  // namespace trovix::cli
