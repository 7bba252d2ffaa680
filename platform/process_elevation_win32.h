#pragma once
// Whether the process runs elevated: with an administrator's full rights, as after "Run as
// administrator" (TokenElevation). What is denied to an elevated process is denied for another
// reason than missing rights, and Windows keeps the messages of less trusted programs (Explorer's
// drops among them) from its windows.

namespace trovix {

// Asked once and kept: a process's elevation never changes. False when the system cannot say,
// which gives the advice and the behaviour of an ordinary process.
bool ProcessIsElevated();

}  // namespace trovix
