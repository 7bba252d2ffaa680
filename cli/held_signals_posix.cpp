// Blocked, not ignored: a signal that arrives during the save stays pending and is delivered,
// with its usual effect, when the mask is given back.
#include <csignal>

#include "held_signals.h"

namespace trovix::cli {
namespace {

// Every signal that can be caught and whose default action ends the process. Left out: SIGKILL
// (it cannot be held), the stops (they end nothing), and the signals that report a fault of the
// program itself (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP, SIGSYS): a crash cannot be held, and
// such a signal blocked while a fault raises it has no defined effect. SIGPIPE and SIGXFSZ are
// ignored anyway (see main.cpp); held too, so that nothing depends on that.
constexpr int Held[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGABRT, SIGTERM,   SIGUSR1, SIGUSR2,
    SIGALRM,   SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF,
#ifdef SIGPOLL
    SIGPOLL,
#endif
#if defined(SIGIO) && (!defined(SIGPOLL) || SIGIO != SIGPOLL)
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

}  // namespace

HeldSignals::HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : Held) sigaddset(&held, signal);
#ifdef SIGRTMIN
    // The real-time signals end the process too unless caught.
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&held, signal);
#endif
    sigprocmask(SIG_BLOCK, &held, &previous_);
}

HeldSignals::~HeldSignals() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace trovix::cli
