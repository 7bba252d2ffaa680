#include "dropped_files.h"

#include "system_library.h"

namespace trovix {
namespace {

using DragQueryFileFunction = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
using DragFinishFunction = void(WINAPI*)(HDROP);

constexpr UINT CountQuery = 0xFFFFFFFF;

}  // namespace

DroppedFiles ReadDroppedFiles(HDROP drop) {
    HMODULE module = LoadSystemLibrary(LibraryFile(DropLibrary));
    const auto query = FindFunction<DragQueryFileFunction>(module, "DragQueryFileW");
    const auto finish = FindFunction<DragFinishFunction>(module, "DragFinish");
    if (query == nullptr || finish == nullptr) {
        const DWORD error = GetLastError();
        // The drop is global memory that DragFinish would free: free it here instead.
        GlobalFree(drop);
        return {.Read = false, .Count = 0, .First = {}, .SystemCode = error};
    }
    DroppedFiles files{.Read = true, .Count = query(drop, CountQuery, nullptr, 0), .First = {}, .SystemCode = 0};
    if (files.Count > 0) {
        const UINT length = query(drop, 0, nullptr, 0);
        files.First.resize(length + 1);
        files.First.resize(query(drop, 0, files.First.data(), length + 1));
    }
    finish(drop);
    return files;
}

}  // namespace trovix
