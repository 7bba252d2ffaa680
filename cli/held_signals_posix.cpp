// Blocked, not ignored: a signal that arrives during the save stays pending and is delivered,
// with its usual effect, when the mask is given back.
#include "held_signals.h"

namespace trovix::cli {

HeldSignals::HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace trovix::cli
