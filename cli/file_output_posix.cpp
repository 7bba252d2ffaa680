#include "file_output_posix.h"

#include <unistd.h>

#include <cerrno>

namespace trovix::cli {
namespace {

constexpr std::size_t HeldAtMost = 4096;

}  // namespace

FileOutput::FileOutput(int fd, bool eachLine) : fd_(fd), eachLine_(eachLine) {}

FileOutput::~FileOutput() { Flush(); }

void FileOutput::Write(std::string_view text) {
    if (error_ != 0) return;  // as a bad stream: the rest is dropped
    held_ += text;
    if ((eachLine_ && !text.empty() && text.back() == '\n') || held_.size() >= HeldAtMost) Flush();
}

bool FileOutput::Flush() {
    std::size_t done = 0;
    while (error_ == 0 && done < held_.size()) {
        const ssize_t written = write(fd_, held_.data() + done, held_.size() - done);
        if (written > 0)
            done += static_cast<std::size_t>(written);
        else if (written == 0)
            error_ = EIO;
        else if (errno != EINTR)
            error_ = errno != 0 ? errno : EIO;
    }
    held_.clear();
    return error_ == 0;
}

}  // namespace trovix::cli
