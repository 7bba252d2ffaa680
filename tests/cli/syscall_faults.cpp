// Preloaded into the native trovix-cli (LD_PRELOAD) to make its system calls on one file fail,
// as a failing disk or file system would:
//   TROVIX_FAULT_PATH=FILE  the path as the program opens it
//   TROVIX_FAULTS=CALL:N:ERRNO[,...]  the Nth call (from 1) of CALL on that file's descriptor
//     opened for writing (the save's; reading opens are left alone)
//     fails with ERRNO (a number). CALL: fstat, pread, pwrite, ftruncate, fdatasync, close; and
//     open, counted over every open of the path (reading ones too), which then opens nothing. A
//     failing close still releases the descriptor, as Linux's does.
//   TROVIX_SWAP_FROM=FILE, TROVIX_SWAP_AT=N  just before the Nth open of the path (from 1), FILE
//     is renamed over it: another file swapped in, as another program could.
//   TROVIX_WRITE_DELAY_MS=N  each pwrite on the save's descriptor first waits N ms (a slow disk).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Fault {
    char Call[16];
    int Nth;
    int Error;
    int Seen;
};

Fault faults[8];
int faultCount = -1;
int targetFd = -1;
int targetOpens = 0;

void Parse() {
    faultCount = 0;
    const char* list = std::getenv("TROVIX_FAULTS");
    while (list && *list && faultCount < 8) {
        Fault& fault = faults[faultCount];
        if (std::sscanf(list, "%15[a-z0-9]:%d:%d", fault.Call, &fault.Nth, &fault.Error) != 3) break;
        fault.Seen = 0;
        ++faultCount;
        list = std::strchr(list, ',');
        if (list) ++list;
    }
}

// True when this call of `call` on `fd` is one to fail; errno is then set.
bool Fails(const char* call, int fd) {
    if (faultCount < 0) Parse();
    if (fd < 0 || fd != targetFd) return false;
    bool fails = false;
    for (int i = 0; i < faultCount; ++i) {
        if (std::strcmp(faults[i].Call, call) != 0) continue;
        if (++faults[i].Seen == faults[i].Nth) {
            errno = faults[i].Error;
            fails = true;
        }
    }
    return fails;
}

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool IsTarget(const char* path) {
    const char* target = std::getenv("TROVIX_FAULT_PATH");
    return target && std::strcmp(path, target) == 0;
}

// Before an open of the path: swaps another file in when this is the open to do it at, and says
// whether this open is one to fail (errno is then set).
bool BeforeOpen(const char* path) {
    if (!IsTarget(path)) return false;
    ++targetOpens;
    const char* from = std::getenv("TROVIX_SWAP_FROM");
    const char* at = std::getenv("TROVIX_SWAP_AT");
    if (from && at && std::atoi(at) == targetOpens) std::rename(from, path);
    if (faultCount < 0) Parse();
    bool fails = false;
    for (int i = 0; i < faultCount; ++i) {
        if (std::strcmp(faults[i].Call, "open") == 0 && ++faults[i].Seen == faults[i].Nth) {
            errno = faults[i].Error;
            fails = true;
        }
    }
    return fails;
}

// Only a descriptor opened for writing counts: show and --dry-run open the file for reading only.
int Opened(const char* path, int flags, int fd) {
    if (fd >= 0 && IsTarget(path) && (flags & O_ACCMODE) != O_RDONLY) targetFd = fd;
    return fd;
}

void SlowWrite(int fd) {
    const char* delay = std::getenv("TROVIX_WRITE_DELAY_MS");
    if (fd < 0 || fd != targetFd || !delay) return;
    const long ms = std::atol(delay);
    timespec wait{ms / 1000, (ms % 1000) * 1000000};
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {}
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    static auto real = Next<int (*)(const char*, int, ...)>("open");
    if (BeforeOpen(path)) return -1;
    return Opened(path, flags, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const mode_t mode = va_arg(args, mode_t);
    va_end(args);
    static auto real = Next<int (*)(const char*, int, ...)>("open64");
    if (BeforeOpen(path)) return -1;
    return Opened(path, flags, real(path, flags, mode));
}

int fstat(int fd, struct stat* st) {
    static auto real = Next<int (*)(int, struct stat*)>("fstat");
    return Fails("fstat", fd) ? -1 : real(fd, st);
}

ssize_t pread(int fd, void* data, size_t size, off_t offset) {
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return Fails("pread", fd) ? -1 : real(fd, data, size, offset);
}

ssize_t pread64(int fd, void* data, size_t size, off_t offset) {
    static auto real = Next<ssize_t (*)(int, void*, size_t, off_t)>("pread64");
    return Fails("pread", fd) ? -1 : real(fd, data, size, offset);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    SlowWrite(fd);
    return Fails("pwrite", fd) ? -1 : real(fd, data, size, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t size, off_t offset) {
    static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
    SlowWrite(fd);
    return Fails("pwrite", fd) ? -1 : real(fd, data, size, offset);
}

int ftruncate(int fd, off_t length) {
    static auto real = Next<int (*)(int, off_t)>("ftruncate");
    return Fails("ftruncate", fd) ? -1 : real(fd, length);
}

int ftruncate64(int fd, off_t length) {
    static auto real = Next<int (*)(int, off_t)>("ftruncate64");
    return Fails("ftruncate", fd) ? -1 : real(fd, length);
}

int fdatasync(int fd) {
    static auto real = Next<int (*)(int)>("fdatasync");
    return Fails("fdatasync", fd) ? -1 : real(fd);
}

int close(int fd) {
    static auto real = Next<int (*)(int)>("close");
    const bool fails = Fails("close", fd);
    const int error = errno;
    if (fd == targetFd) targetFd = -1;
    const int result = real(fd);
    if (!fails) return result;
    errno = error;
    return -1;
}

}  // extern "C"
