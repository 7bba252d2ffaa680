#include "save_files.h"

namespace trovix {

// Only Windows virtualises files; under Wine the game reads its file itself.
SaveFiles FilesASaveMeans(const NativePath& chosen, const StepResult*) { return {.Chosen = chosen}; }

}  // namespace trovix
