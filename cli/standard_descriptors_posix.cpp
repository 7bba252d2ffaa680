#include "standard_descriptors_posix.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace trovix::cli {

bool OpenStandardDescriptors() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open by now.
        int opened;
        while ((opened = ::open("/dev/null", O_RDWR | O_NOCTTY)) == -1 && errno == EINTR) {}
        if (opened != fd) {
            if (opened >= 0) ::close(opened);
            return false;
        }
    }
    return true;
}

}  // namespace trovix::cli
