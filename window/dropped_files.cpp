#include "dropped_files.h"

#include "system_library.h"

namespace trovix {
namespace {

using DragQueryFileFunction = UINT(WINAPI*)(HDROP, UINT, LPWSTR, UINT);
using DragFinishFunction = void(WINAPI*)(HDROP);

constexpr UINT CountQuery = 0xFFFFFFFF;

}  // namespace

DroppedFiles ReadDroppedFiles(HDROP drop, const std::wstring& library) {
    HMODULE module = LoadSystemLibrary(library);
    const auto query = module ? FindFunction<DragQueryFileFunction>(module, "DragQueryFileW") : nullptr;
    const auto finish = module ? FindFunction<DragFinishFunction>(module, "DragFinish") : nullptr;
    if (query == nullptr || finish == nullptr) {
        const DWORD error = GetLastError();
        // The drop is global memory that DragFinish would free: free it here instead.
        GlobalFree(drop);
        return {false, 0, {}, error};
    }
    DroppedFiles files{true, query(drop, CountQuery, nullptr, 0), {}, 0};
    if (files.Count > 0) {
        const UINT length = query(drop, 0, nullptr, 0);
        files.First.resize(length + 1);
        files.First.resize(query(drop, 0, files.First.data(), length + 1));
    }
    finish(drop);
    return files;
}

}  // namespace trovix
