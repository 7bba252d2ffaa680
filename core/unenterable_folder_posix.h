#pragma once
// Which folder of a POSIX path this process may not enter: a file that cannot even be looked at
// for lack of permission lies behind a folder without search permission (x) for this user.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace trovix {

// The first folder of `path`, from its start, that this process (by its effective user and
// groups) may not enter: "/srv/game" for "/srv/game/data/qb_e.pab.wpc" when /srv/game lacks x
// for it. Empty when every folder may be entered, or none can be asked about.
inline std::string UnenterableFolderOf(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (path[slash - 1] == '/') continue;  // "a//b": the same folder again
        const std::string folder = path.substr(0, slash);
        if (::faccessat(AT_FDCWD, folder.c_str(), X_OK, AT_EACCESS) != 0 && errno == EACCES) return folder;
    }
    return {};
}

}  // namespace trovix
