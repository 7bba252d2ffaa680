#pragma once
// Descriptors 0, 1 and 2 open before anything else is: a program started with one of them closed
// would otherwise get it back from its next open, and text meant for that output would land in
// whatever the open was for (the user's file).

namespace trovix::cli {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. False when one cannot be
// opened; nothing may then be opened at all.
bool OpenStandardDescriptors();

}  // namespace trovix::cli
