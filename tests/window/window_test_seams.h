#pragma once
// Stand-ins in place of the system libraries the window loads when first needed (the open
// dialog's, the drop's, the message filter's), for as long as a WindowTestSeams lives: a library
// that cannot be loaded, one without the functions, or a stand-in that answers as the system
// cannot under Wine; and whether the process counts as elevated (Wine says it always is). The
// window reads them through its hooks, detail::libraryStandIn (system_library.h) and
// detail::elevationStandIn (elevated_drops.h).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "elevated_drops.h"
#include "system_library.h"

namespace trovix::testing_support {

class WindowTestSeams {
public:
    WindowTestSeams() { detail::libraryStandIn = &StandInFor; }
    ~WindowTestSeams() {
        detail::libraryStandIn = nullptr;
        detail::elevationStandIn = nullptr;
        StandIns().clear();
    }
    WindowTestSeams(const WindowTestSeams&) = delete;
    WindowTestSeams& operator=(const WindowTestSeams&) = delete;

    // From now on `file` is loaded wherever the window loads `library` (say, OpenDialogLibrary).
    void PutInPlaceOf(std::wstring_view library, std::wstring file) {
        StandIns()[std::wstring(library)] = std::move(file);
    }

    // From now on the window takes the process as elevated or not, whatever the system says.
    void TakeAsElevated(bool elevated) {
        elevated_ = elevated;
        detail::elevationStandIn = &elevated_;
    }

private:
    bool elevated_ = false;
    static std::map<std::wstring, std::wstring, std::less<>>& StandIns() {
        static std::map<std::wstring, std::wstring, std::less<>> standIns;
        return standIns;
    }
    static std::wstring StandInFor(std::wstring_view library) {
        const auto found = StandIns().find(library);
        return found == StandIns().end() ? std::wstring() : found->second;
    }
};

}  // namespace trovix::testing_support
