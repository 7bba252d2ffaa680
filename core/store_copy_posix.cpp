// The walk from a store down to a copy with lstat(2). Only Windows keeps VirtualStore copies; the
// walk is here so that the check reads the same on every system.
#include <sys/stat.h>

#include "store_copy.h"

namespace trovix {

bool LinkOnTheWay(const NativePath& store, const NativePath& copy) {
    if (!LiesInside(copy, store)) return true;
    std::size_t at = store.size();
    while (at < copy.size() && copy[at] == '/') ++at;
    while (at <= copy.size()) {
        std::size_t end = copy.find('/', at);
        if (end == NativePath::npos) end = copy.size();
        if (end > at) {
            struct stat st {};
            if (::lstat(copy.substr(0, end).c_str(), &st) != 0 || S_ISLNK(st.st_mode)) return true;
        }
        at = end + 1;
    }
    return false;
}

}  // namespace trovix
