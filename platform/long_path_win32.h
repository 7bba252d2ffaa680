#pragma once
// Paths as the Windows file functions take them. Without the "\\?\" prefix those functions fail on
// a path of MAX_PATH (260) characters or more, unless the manifest declares longPathAware and the
// system allows long paths (Windows 10 1607 and later, where the LongPathsEnabled policy is on);
// with it, any path up to about 32767 characters works on every Windows, from 7 on.

#include <string>

namespace trovix {

// `path` as the file functions are to get it. A path whose full form is shorter than MAX_PATH
// comes back unchanged. A longer one comes back as its full form (GetFullPathNameW: a relative
// path from the working folder, "/" as "\", "." and ".." resolved, which the prefix turns off),
// prefixed: "C:\..." as "\\?\C:\...", "\\server\share\..." as "\\?\UNC\server\share\...". A path
// that already has a prefix ("\\?\", "\\.\") comes back unchanged.
std::wstring PathForFileFunctions(const std::wstring& path);

}  // namespace trovix
