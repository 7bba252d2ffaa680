#pragma once
// The user's file while it is open: one implementation per platform of the few operations the
// look and the save need, so that each of them opens the file once and reads and
// writes it through that open. Tests can put a fault-injecting file in front of the real one.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <variant>

#include "file_error.h"
#include "file_identity.h"
#include "native_path.h"

namespace trovix::detail {

// A write that failed: why, and how many of its bytes reached the file before the error.
struct FailedWrite {
    FileError Error;
    std::uint32_t PartWritten = 0;
};

class TargetFile {
public:
    virtual ~TargetFile() = default;
    virtual std::optional<std::uint64_t> Length() const = 0;
    // Reads up to bytes.size() bytes at the 0-based offset: how many it read (fewer only where
    // the file ends), or why it could not.
    virtual std::variant<std::size_t, FileError> ReadAt(std::uint64_t offset, std::span<std::uint8_t> bytes) = 0;
    // Writes exactly four bytes at the 0-based offset, or reports why not.
    virtual std::optional<FailedWrite> WriteAt(std::uint64_t offset, const std::array<std::uint8_t, 4>& bytes) = 0;
    virtual std::optional<FileError> Truncate(std::uint64_t length) = 0;
    // Waits until the written bytes and the new length are on the disk, or reports why not.
    virtual std::optional<FileError> Flush() = 0;
    // Whether the file could be opened for a save now: opened again for reading and writing
    // through this open (never by its path), held as a save holds it and released at once.
    virtual std::optional<FileError> ProbeWritable() = 0;
    // The file as the system names this open (Windows: its final path, normalised, without
    // "\\?\"); empty where the system gives none, and on other systems, which virtualise nothing.
    virtual NativePath FinalPath() const = 0;
    // Releases the handle; the destructor releases it too if Close was never reached.
    virtual std::optional<FileError> Close() = 0;
};

// What the open is for.
enum class OpenMode {
    // Reading only: others may go on reading and writing the file (the game included).
    Look,
    // Reading and writing, held for this open alone: shared for reading only on Windows, an
    // exclusive lock that does not wait on POSIX (a file another save holds is InUse).
    Save,
};

struct OpenResult {
    std::unique_ptr<TargetFile> File{};  // null when the open failed
    std::uint64_t Length = 0;            // the length at the open
    FileError Error{};                   // when the open failed
    FileIdentity Identity{};
    std::uint32_t Links = 1;  // the file's number of hard links (names)
};

// Opens an existing file (never creates one, never truncates it). Only a regular file is
// opened: a folder, device, pipe or socket is turned away without a byte read or written, and never
// blocks the open. Also learns the file's length and identity, so a later failure can restore
// the length.
OpenResult OpenTargetFile(const NativePath& path, OpenMode mode);

using TargetFileOpener = std::function<OpenResult(const NativePath&, OpenMode)>;

}  // namespace trovix::detail
