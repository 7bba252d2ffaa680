#include "file_and_copies.h"

namespace trovix {

// Only Windows virtualises files; under Wine the game reads its file itself.
FileAndCopies FileAndCopiesOf(const NativePath& chosen, const StepResult*) { return {.Chosen = chosen}; }

}  // namespace trovix
