#pragma once
// Checks that a chosen file could be patched later, without touching it: one open for reading and
// writing of an existing file (never created, never truncated), closed at once.

#include <filesystem>

#include "patch_writer.h"

namespace trovix {

// Succeeds when the file exists and may be opened for reading and writing now; otherwise says
// why not (Step Validate for an empty path, Open or Close for the system's refusal). Nothing is
// read or written, so the file's bytes, length and times stay as they were.
PatchResult CheckTargetFile(const NativePath& path);
inline PatchResult CheckTargetFile(const std::filesystem::path& path) { return CheckTargetFile(path.native()); }

}  // namespace trovix
