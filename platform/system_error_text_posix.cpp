#include "system_error_text.h"

#include <cstring>

namespace trovix {

NativeText SystemErrorText(std::uint32_t code) { return std::strerror(static_cast<int>(code)); }

}  // namespace trovix
