// trovix-cli's standard output on POSIX, the buffered output over real file descriptors: what is
// written arrives whole, a failed write is kept with its errno, and stderr's lines go out as they
// end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "output_sink_posix.h"

namespace {

using trovix::cli::BufferedOutput;
using trovix::cli::DescriptorSink;

std::uint32_t Code(int errnoValue) { return static_cast<std::uint32_t>(errnoValue); }

class Pipe : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe(ends_), 0) << "errno " << errno; }
    void TearDown() override {
        for (int& end : ends_)
            if (end >= 0) close(end);
    }
    // What the pipe holds now, without waiting for more.
    std::string Available() {
        fcntl(ends_[0], F_SETFL, O_NONBLOCK);
        std::string text;
        char chunk[65536];
        ssize_t n = 0;
        while ((n = read(ends_[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }
    int ends_[2] = {-1, -1};
};

TEST_F(Pipe, HeldTextArrivesWholeAtFlush) {
    DescriptorSink sink(ends_[1]);
    BufferedOutput out(sink);
    const std::string big(10000, 'x');  // more than is held back: written in parts as it gathers
    out << "Patched 'Pawe\xc5\x82.wpc'\n" << big << 12345;
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(Available(), "Patched 'Pawe\xc5\x82.wpc'\n" + big + "12345");
    EXPECT_EQ(out.SystemCode(), 0u);
}

TEST_F(Pipe, WithEachLineALineIsWrittenWhenItEnds) {
    DescriptorSink sink(ends_[1]);
    BufferedOutput err(sink, true);
    err << "trovix-cli: "
        << "cannot";
    EXPECT_EQ(Available(), "");
    err << " write\n";
    EXPECT_EQ(Available(), "trovix-cli: cannot write\n");
}

// stdout and stderr sent into one file (">log 2>&1") keep the order their lines were written in.
TEST_F(Pipe, StderrWritesOutWhatStdoutHoldsBeforeEachOfItsLines) {
    DescriptorSink sink(ends_[1]);
    BufferedOutput out(sink);
    BufferedOutput err(sink, true, &out);
    out << "Patched 'a.wpc'\n";
    EXPECT_EQ(Available(), "");
    err << "trovix-cli: cannot write 'b.wpc'\n";
    out << "Patched 'c.wpc'\n";
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(Available(), "Patched 'a.wpc'\ntrovix-cli: cannot write 'b.wpc'\nPatched 'c.wpc'\n");
}

TEST_F(Pipe, AClosedPipeFailsWithEpipeAndStaysFailed) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
    close(ends_[0]);
    ends_[0] = -1;
    DescriptorSink sink(ends_[1]);
    BufferedOutput out(sink);
    out << "report\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.SystemCode(), Code(EPIPE));
    out << "more\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.SystemCode(), Code(EPIPE)) << "the first error is the one kept";
    sigaction(SIGPIPE, &previous, nullptr);
}

TEST(FullDisk, TheFirstErrnoIsKept) {
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0) << "errno " << errno;
    {
        DescriptorSink sink(fd);
        BufferedOutput out(sink);
        out << "Patched\n";
        EXPECT_FALSE(out.Flush());
        EXPECT_EQ(out.SystemCode(), Code(ENOSPC));
    }
    close(fd);
}

TEST(ClosedDescriptor, FailsWithEbadf) {
    DescriptorSink sink(-1);
    BufferedOutput out(sink, true);
    out << "line\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.SystemCode(), Code(EBADF));
}

// A letter whose bytes fall on either side of the buffer's end arrives whole and once, and a full
// buffer writes before Flush.
TEST_F(Pipe, ALetterAcrossTheBuffersEndArrivesWhole) {
    DescriptorSink sink(ends_[1]);
    BufferedOutput out(sink);
    const std::string before(BufferedOutput::Capacity - 1, 'a');
    out << before << "\xc5\x82" << std::string(BufferedOutput::Capacity, 'b');
    EXPECT_EQ(Available(), before + "\xc5\x82" + std::string(BufferedOutput::Capacity - 2, 'b'))
        << "the second full buffer was not written";
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(Available(), "bb");
}

}  // namespace
