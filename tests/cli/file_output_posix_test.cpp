// trovix-cli's standard output on POSIX over real file descriptors: what is written arrives
// whole, a failed write is kept with its errno, and stderr's lines go out as they end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "file_output_posix.h"

namespace {

using trovix::cli::FileOutput;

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
    FileOutput out(ends_[1], false);
    const std::string big(10000, 'x');  // more than is held back: written in parts as it gathers
    out << "Patched 'Pawe\xc5\x82.wpc'\n" << big << 12345;
    EXPECT_TRUE(out.Flush());
    EXPECT_EQ(Available(), "Patched 'Pawe\xc5\x82.wpc'\n" + big + "12345");
    EXPECT_EQ(out.Error(), 0);
}

TEST_F(Pipe, WithEachLineALineIsWrittenWhenItEnds) {
    FileOutput err(ends_[1], true);
    err << "trovix-cli: "
        << "cannot";
    EXPECT_EQ(Available(), "");
    err << " write\n";
    EXPECT_EQ(Available(), "trovix-cli: cannot write\n");
}

TEST_F(Pipe, AClosedPipeFailsWithEpipeAndStaysFailed) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction previous {};
    ASSERT_EQ(sigaction(SIGPIPE, &ignore, &previous), 0);
    close(ends_[0]);
    ends_[0] = -1;
    FileOutput out(ends_[1], false);
    out << "report\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.Error(), EPIPE);
    out << "more\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.Error(), EPIPE) << "the first error is the one kept";
    sigaction(SIGPIPE, &previous, nullptr);
}

TEST(FullDisk, TheFirstErrnoIsKept) {
    const int fd = open("/dev/full", O_WRONLY);
    ASSERT_GE(fd, 0) << "errno " << errno;
    {
        FileOutput out(fd, false);
        out << "Patched\n";
        EXPECT_FALSE(out.Flush());
        EXPECT_EQ(out.Error(), ENOSPC);
    }
    close(fd);
}

TEST(ClosedDescriptor, FailsWithEbadf) {
    FileOutput out(-1, true);
    out << "line\n";
    EXPECT_FALSE(out.Flush());
    EXPECT_EQ(out.Error(), EBADF);
}

}  // namespace
