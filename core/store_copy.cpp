#include "store_copy.h"

#include <algorithm>

namespace trovix {
namespace {

using Char = NativePath::value_type;

Char Folded(Char c) {
    if (c == Char('/')) return Char('\\');
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

}  // namespace

bool LiesInside(const NativePath& path, const NativePath& folder) {
    std::size_t end = folder.size();
    while (end > 0 && Folded(folder[end - 1]) == Char('\\')) --end;
    if (end == 0 || path.size() <= end + 1 || Folded(path[end]) != Char('\\')) return false;
    return std::equal(folder.begin(), folder.begin() + static_cast<std::ptrdiff_t>(end), path.begin(),
                      [](Char a, Char b) { return Folded(a) == Folded(b); });
}

std::optional<CopySkip> NotACopy(const NativePath& copy, const StoreFolder& store, const NativePath& finalPath,
                                 std::uint32_t links) {
    if (links > 1) return CopySkip::HardLinked;
    if (!finalPath.empty() && !store.Final.empty())
        return LiesInside(finalPath, store.Final) ? std::nullopt : std::optional(CopySkip::LeadsOutsideTheStore);
    if (LinkOnTheWay(store.AsNamed, copy)) return CopySkip::LeadsOutsideTheStore;
    return std::nullopt;
}

}  // namespace trovix
