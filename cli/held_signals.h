#pragma once
// Holds back what would end the program (every signal that can be caught and would end it,
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM and the rest; on Windows Ctrl+C, Ctrl+Break
// and a closed console) while a save is made and reported: it takes effect only once the save is
// finished or undone, never between a write that grew the file and its cut-back. What cannot be
// caught (SIGKILL, a crash of the program, power loss) still can strike in between.

#ifndef _WIN32
#include <signal.h>
#endif

namespace trovix::cli {

class HeldSignals {
public:
    HeldSignals();
    ~HeldSignals();  // what arrived meanwhile takes effect now
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

private:
#ifndef _WIN32
    sigset_t previous_;
#endif
};

}  // namespace trovix::cli
