#pragma once
// Who else may play on this machine: the user profiles the system lists
// (HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion\ProfileList).

#include <vector>

#include "user_profile.h"

namespace trovix {

// Every profile in the system's list with its folder expanded; none when the list cannot be read.
std::vector<UserProfile> UserProfiles();

}  // namespace trovix
