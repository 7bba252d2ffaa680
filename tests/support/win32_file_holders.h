#pragma once
// Ways another party keeps a file from being written, each undone when the holder goes.

#include <windows.h>

#include <filesystem>

namespace trovix::testing_support {

// The file kept open with the given access and sharing until the holder goes.
class HeldOpen {
public:
    HeldOpen(const std::filesystem::path& path, DWORD access, DWORD share)
        : handle_(CreateFileW(path.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          error_(handle_ == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS) {}
    ~HeldOpen() { Release(); }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    // Why the file could not be held (GetLastError() of the open); ERROR_SUCCESS when it is.
    DWORD Error() const { return error_; }
    void Release() {
        if (Held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
    DWORD error_;
};

// As the running game holds its data file: open for reading, others may only read it.
class HeldByTheGame : public HeldOpen {
public:
    explicit HeldByTheGame(const std::filesystem::path& path) : HeldOpen(path, GENERIC_READ, FILE_SHARE_READ) {}
};

// Open with no sharing at all: nobody else may even read it.
class HeldExclusively : public HeldOpen {
public:
    explicit HeldExclusively(const std::filesystem::path& path) : HeldOpen(path, GENERIC_READ | GENERIC_WRITE, 0) {}
};

// The file's read-only attribute, set for the holder's lifetime.
class MarkedReadOnly {
public:
    explicit MarkedReadOnly(std::filesystem::path path)
        : path_(std::move(path)), marked_(SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_READONLY) != 0) {}
    ~MarkedReadOnly() { Release(); }
    MarkedReadOnly(const MarkedReadOnly&) = delete;
    MarkedReadOnly& operator=(const MarkedReadOnly&) = delete;

    bool Marked() const { return marked_; }
    void Release() {
        if (marked_) SetFileAttributesW(path_.c_str(), FILE_ATTRIBUTE_NORMAL);
        marked_ = false;
    }

private:
    std::filesystem::path path_;
    bool marked_;
};

}  // namespace trovix::testing_support
