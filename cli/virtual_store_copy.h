#pragma once
// The VirtualStore copy of the file a command names (see core/virtual_store.h): on Windows, the
// copy that exists in this user's VirtualStore; elsewhere there is none.

#include <optional>
#include <string>

namespace trovix::cli {

// The copy's path in UTF-8; empty when there is no copy.
std::optional<std::string> VirtualStoreCopyOf(const std::string& file);

}  // namespace trovix::cli
