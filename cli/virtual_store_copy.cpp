#include "virtual_store_copy.h"

#include "system_text.h"

#ifdef _WIN32
#include "virtual_store.h"
#endif

namespace trovix::cli {

#ifdef _WIN32
std::optional<std::string> VirtualStoreCopyOf(const std::string& file) {
    const auto copy = ExistingVirtualStoreCopy(PathFromArgument(file));
    if (!copy) return std::nullopt;
    return StrictUtf8FromWide(*copy);
}
#else
// Only Windows virtualises files; under Wine the game reads its file itself.
std::optional<std::string> VirtualStoreCopyOf(const std::string&) { return std::nullopt; }
#endif

}  // namespace trovix::cli
