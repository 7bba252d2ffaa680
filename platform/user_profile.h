#pragma once
// A user profile of this machine, as the system's list of profiles records it.

#include <string>

namespace trovix {

struct UserProfile {
    std::wstring Sid;     // "S-1-5-21-...-1001"
    std::wstring Folder;  // "C:\Users\Paweł", expanded
};

}  // namespace trovix
