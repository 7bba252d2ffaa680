#pragma once
// Ways another party keeps a file from being written, each undone when the holder goes.

#include <windows.h>

#include <filesystem>

namespace trovix::testing_support {

// As the running game holds its data file: open for reading, others may only read it.
class HeldByTheGame {
public:
    explicit HeldByTheGame(const std::filesystem::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldByTheGame() { Release(); }
    HeldByTheGame(const HeldByTheGame&) = delete;
    HeldByTheGame& operator=(const HeldByTheGame&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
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

// Open with no sharing at all: nobody else may even read it.
class HeldExclusively {
public:
    explicit HeldExclusively(const std::filesystem::path& path)
        : handle_(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldExclusively() { Release(); }
    HeldExclusively(const HeldExclusively&) = delete;
    HeldExclusively& operator=(const HeldExclusively&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    void Release() {
        if (Held()) CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle_;
};

}  // namespace trovix::testing_support
