#pragma once
// trovix-cli's standard output and error on POSIX: text held in a string and written to the
// file descriptor with write(2), so that the first error (a full disk, a closed pipe) is kept and
// can be reported.

#include <string>

#include "text_output.h"

namespace trovix::cli {

class FileOutput final : public TextOutput {
public:
    // `fd` is not closed. With `eachLine`, text that ends a line is written at once, as stderr
    // should be; otherwise it waits for Flush or for a few kilobytes to gather.
    FileOutput(int fd, bool eachLine);
    ~FileOutput() override;
    FileOutput(const FileOutput&) = delete;
    FileOutput& operator=(const FileOutput&) = delete;

    void Write(std::string_view text) override;
    bool Flush() override;
    // The errno of the first write that failed; 0 while every write has succeeded.
    int Error() const { return error_; }

private:
    int fd_;
    bool eachLine_;
    int error_ = 0;
    std::string held_;
};

}  // namespace trovix::cli
