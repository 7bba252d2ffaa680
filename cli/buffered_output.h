#pragma once
// trovix-cli's standard output and error: text gathered in a buffer and handed to the system's
// end of the output (an OutputSink, one per platform), so that a few large writes carry it and
// the first failure (a full disk, a closed pipe) is kept and can be reported.

#include <array>
#include <cstdint>
#include <string_view>

#include "text_output.h"

namespace trovix::cli {

// Where the buffered text goes: a file descriptor, or a Windows handle.
class OutputSink {
public:
    virtual ~OutputSink() = default;
    // Writes all of `text`, which ends on a whole UTF-8 sequence unless it is the last of the
    // output. Gives 0, or the system's code for the failure.
    virtual std::uint32_t Write(std::string_view text) = 0;
};

class BufferedOutput final : public TextOutput {
public:
    static constexpr std::size_t Capacity = 4096;

    // With `eachLine`, text that ends a line is written at once, as stderr should be; otherwise it
    // waits for Flush or for the buffer to fill. What `before` holds (stdout, for stderr) is
    // flushed before each line of this one, so that both in one file keep the order they were
    // written in.
    explicit BufferedOutput(OutputSink& sink, bool eachLine = false, TextOutput* before = nullptr);
    ~BufferedOutput() override;
    BufferedOutput(const BufferedOutput&) = delete;
    BufferedOutput& operator=(const BufferedOutput&) = delete;

    void Write(std::string_view text) override;
    bool Flush() override;
    // The system's code for the first write that failed; 0 while every write has succeeded.
    std::uint32_t SystemCode() const { return systemCode_; }

private:
    // Writes what is buffered: all of it, or (while more may follow) up to the last complete
    // UTF-8 sequence, keeping an unfinished one for the next call.
    bool WriteBuffered(bool all);

    OutputSink& sink_;
    bool eachLine_;
    TextOutput* before_;
    std::uint32_t systemCode_ = 0;
    std::array<char, Capacity> buffer_{};
    std::size_t used_ = 0;
};

}  // namespace trovix::cli
