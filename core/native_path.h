#pragma once
// A path in the system's own form: UTF-16 on Windows, bytes elsewhere. The engine takes paths in
// this form, so the Windows program needs no std::filesystem::path object: its library code
// would bring in the whole C++ locale machinery and make the exe four times larger.

#include <filesystem>

namespace trovix {

using NativePath = std::filesystem::path::string_type;

}  // namespace trovix
