#pragma once
// What makes a file a VirtualStore copy Trovix may write: a file of that user's store, reached
// through no link that leads out of it, with no other name (one hard link). Checked when the
// copies are listed and again at each open of one, since another user may change his folders
// at any time.

#include <cstdint>
#include <optional>

#include "native_path.h"

namespace trovix {

// A user's VirtualStore folder.
struct StoreFolder {
    NativePath AsNamed;  // "<that user's LOCALAPPDATA>\VirtualStore", the copies' paths start with it
    NativePath Final;    // its final path, as the system names it opened; empty where it gives none

    bool operator==(const StoreFolder&) const = default;
};

// Why a path in a store names no copy to write.
enum class CopySkip {
    LeadsOutsideTheStore,  // a link or junction on the way leads out of the store
    HardLinked,            // the file has more than one name: it may be any other file too
    SameFile,              // the chosen file, or a copy listed before, by another way
    CannotBeOpened,        // not even its attributes could be read (see SkippedCopy::Error)
};

// Why the file an open of `copy` reached is no copy of `store`; none when it is one. `finalPath`
// is the open's final path (empty where the system gives none: the path is then walked from the
// store down instead), `links` the file's number of hard links.
std::optional<CopySkip> NotACopy(const NativePath& copy, const StoreFolder& store, const NativePath& finalPath,
                                 std::uint32_t links);

// True when `path` lies inside `folder` (below it, not the folder itself), names compared as
// Windows compares them here: ASCII letters in either case, '/' as '\'.
bool LiesInside(const NativePath& path, const NativePath& folder);

// True when a folder below `store` on the way to `copy`, or `copy` itself, is a link, junction or
// other reparse point, or cannot be asked; also when `copy` does not lie inside `store`.
bool LinkOnTheWay(const NativePath& store, const NativePath& copy);

}  // namespace trovix
