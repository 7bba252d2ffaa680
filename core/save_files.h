#pragma once
// Which files a save means: the file the user chose, and the VirtualStore copies of it that exist
// (see virtual_store.h), which the game may read instead. Worked out again at every load and
// every save, so a copy deleted meanwhile is no longer expected and one that appeared is found.

#include <vector>

#include "native_path.h"

namespace trovix {

struct SaveFiles {
    NativePath Chosen;                 // as the user gave it
    std::vector<NativePath> Copies{};  // the copies that exist as files, this process's user's first
};

// The files a save of `chosen` means. `finalPath` is the chosen file's final path from the open
// that looked at it (StepResult::FinalPath); when empty, the file is opened for its attributes
// alone to learn it. Only Windows virtualises files: elsewhere there are no copies.
SaveFiles FilesASaveMeans(const NativePath& chosen, const NativePath& finalPath);

}  // namespace trovix
