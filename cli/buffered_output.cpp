#include "buffered_output.h"

#include <algorithm>
#include <cstring>

namespace trovix::cli {
namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes of text[0, size) end on a complete UTF-8 sequence: an unfinished one at the end
// is left out (at most 3 bytes). Invalid bytes count as complete; a converting sink turns them
// into U+FFFD.
std::size_t CompleteLength(const char* text, std::size_t size) {
    std::size_t start = size;
    while (start > 0 && size - start < 4 && IsContinuationByte(text[start - 1])) --start;
    if (start == 0) return size;
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return size - (start - 1) < needed ? start - 1 : size;
}

}  // namespace

BufferedOutput::BufferedOutput(OutputSink& sink, bool eachLine, TextOutput* before)
    : sink_(sink), eachLine_(eachLine), before_(before) {}

BufferedOutput::~BufferedOutput() { WriteBuffered(true); }

void BufferedOutput::Write(std::string_view text) {
    if (systemCode_ != 0) return;  // after a failure the rest is dropped
    while (!text.empty()) {
        const std::size_t taken = std::min(buffer_.size() - used_, text.size());
        std::memcpy(buffer_.data() + used_, text.data(), taken);
        used_ += taken;
        text.remove_prefix(taken);
        // A full buffer always writes something: an unfinished sequence is 3 bytes at most.
        if (used_ == buffer_.size()) WriteBuffered(false);
    }
    if (eachLine_ && used_ > 0 && buffer_[used_ - 1] == '\n') {
        // A failure of `before` is its own to report (see main.cpp); this line goes out anyway.
        if (before_) (void)before_->Flush();
        WriteBuffered(true);
    }
}

bool BufferedOutput::Flush() { return WriteBuffered(true); }

bool BufferedOutput::WriteBuffered(bool all) {
    const std::size_t ready = all ? used_ : CompleteLength(buffer_.data(), used_);
    if (systemCode_ == 0 && ready > 0) systemCode_ = sink_.Write(std::string_view(buffer_.data(), ready));
    // After a failure the rest is dropped, as with a full disk; it stays failed from now on.
    const std::size_t kept = systemCode_ == 0 ? used_ - ready : 0;
    std::memmove(buffer_.data(), buffer_.data() + ready, kept);
    used_ = kept;
    return systemCode_ == 0;
}

}  // namespace trovix::cli
