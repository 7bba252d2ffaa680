// The walk from a store down to a copy, for where the system names no final path (a long path
// under Wine; on Windows, a volume without a letter).
#include "file_functions_win32.h"
#include "store_copy.h"

namespace trovix {

bool LinkOnTheWay(const NativePath& store, const NativePath& copy) {
    if (!LiesInside(copy, store)) return true;
    std::size_t at = store.size();
    while (at < copy.size() && (copy[at] == L'\\' || copy[at] == L'/')) ++at;
    while (at <= copy.size()) {
        std::size_t end = copy.find_first_of(L"\\/", at);
        if (end == NativePath::npos) end = copy.size();
        if (end > at) {
            const auto attributes = FileAttributesOf(copy.substr(0, end));
            if (!attributes || (*attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
        }
        at = end + 1;
    }
    return false;
}

}  // namespace trovix
