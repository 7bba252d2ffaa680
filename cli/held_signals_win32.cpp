// Windows calls a console control handler on a thread of its own: while a save is held, the
// handler waits for it to end and then lets the default handler end the process as usual.
#include "held_signals.h"

#include <windows.h>

namespace trovix::cli {
namespace {

// Set while no save is held. Created once and never closed, so a handler still waiting when
// the program ends never waits on a closed handle.
HANDLE SaveEnded() {
    static const HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
    return event;
}

BOOL WINAPI WaitForTheSave(DWORD) {
    if (SaveEnded()) WaitForSingleObject(SaveEnded(), INFINITE);
    return FALSE;  // on to the default handler, which ends the process
}

}  // namespace

HeldSignals::HeldSignals() {
    if (SaveEnded()) ResetEvent(SaveEnded());
    SetConsoleCtrlHandler(WaitForTheSave, TRUE);
}

HeldSignals::~HeldSignals() {
    if (SaveEnded()) SetEvent(SaveEnded());
    SetConsoleCtrlHandler(WaitForTheSave, FALSE);
}

}  // namespace trovix::cli
