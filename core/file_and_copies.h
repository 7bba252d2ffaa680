#pragma once
// The file the user chose and the VirtualStore copies of it that exist (see virtual_store.h),
// which the game may read instead: the files a load and `show` look at and a save writes. Worked
// out again at every load, show and save, so a copy deleted meanwhile is no longer expected and one that appeared is
// found.

#include <vector>

#include "file_error.h"
#include "file_steps.h"
#include "native_path.h"
#include "store_copy.h"

namespace trovix {

// A path in a store that is not listed as a copy, and why.
struct SkippedCopy {
    NativePath Path;
    CopySkip Reason;
    FileError Error{};  // with CannotBeOpened

    bool operator==(const SkippedCopy&) const = default;
};

struct FileAndCopies {
    FileTarget Chosen;                   // as the user gave it
    std::vector<FileTarget> Copies{};    // each with its store (FileTarget::CopyIn), this user's first
    std::vector<SkippedCopy> Skipped{};  // to be reported; none of them is ever written
};

// `chosen` and its copies. `looked` (may be null) is a step that opened the chosen
// file: its final path and identity are taken from it; what it lacks is learnt by opening the
// file for its attributes alone. No two entries name one file: a copy with the identity of the
// chosen file or of an earlier copy is skipped as SameFile. Only Windows virtualises files, and
// only while UAC and its virtualisation are on: otherwise there are no copies.
FileAndCopies FileAndCopiesOf(const NativePath& chosen, const StepResult* looked = nullptr);

}  // namespace trovix
