// Windows console control events (Ctrl+C, Ctrl+Break, the console closed) while a save is held:
// each reaches the process, waits for the save to end and only then goes on to the handlers after
// the hold. Raised through the system: Ctrl+C by GenerateConsoleCtrlEvent on a console of the
// test's own; Ctrl+Break (which Wine's GenerateConsoleCtrlEvent hands to no handler) and the close
// (which no call raises) on a thread started at kernel32's CtrlRoutine, where the system starts
// every control event. Windows would then end the process once the close's handlers return;
// Wine's CtrlRoutine returns, which lets the test see it. A handler registered before the hold
// stands in for the default one, which would end the test.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>

#include "held_signals.h"

namespace trovix::cli {
namespace {

constexpr DWORD NoEvent = 0xFFFFFFFF;

// Reached before the hold (registered after it): the event has arrived. Passes it on.
HANDLE Arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
// Reached after the hold (registered before it): the event has been let through. Handles it.
HANDLE PassedOn = CreateEventW(nullptr, FALSE, FALSE, nullptr);
std::atomic<DWORD> PassedOnEvent = NoEvent;

BOOL WINAPI SeeItArrive(DWORD) {
    SetEvent(Arrived);
    return FALSE;
}

BOOL WINAPI TakeItInsteadOfTheDefault(DWORD event) {
    PassedOnEvent = event;
    SetEvent(PassedOn);
    return TRUE;
}

void ThroughTheConsole(DWORD event) { EXPECT_TRUE(GenerateConsoleCtrlEvent(event, 0)) << GetLastError(); }

void AsTheSystemStartsIt(DWORD event) {
    const auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "CtrlRoutine")));
    ASSERT_NE(start, nullptr);
    const HANDLE thread =
        CreateThread(nullptr, 0, start, reinterpret_cast<void*>(static_cast<DWORD_PTR>(event)), 0, nullptr);
    ASSERT_NE(thread, nullptr);
    CloseHandle(thread);
}

struct EventCase {
    const char* Name;
    DWORD Event;
    void (*Raise)(DWORD);
};

void PrintTo(const EventCase& c, std::ostream* os) { *os << c.Name; }

class ConsoleEventDuringASave : public ::testing::TestWithParam<EventCase> {
protected:
    // A console of this process alone, so that the events reach no other program.
    static void SetUpTestSuite() {
        FreeConsole();
        ASSERT_TRUE(AllocConsole()) << GetLastError();
    }
    static void TearDownTestSuite() { FreeConsole(); }
};

TEST_P(ConsoleEventDuringASave, WaitsForTheSaveToEnd) {
    ASSERT_NE(Arrived, nullptr);
    ASSERT_NE(PassedOn, nullptr);
    PassedOnEvent = NoEvent;
    ASSERT_TRUE(SetConsoleCtrlHandler(TakeItInsteadOfTheDefault, TRUE));
    {
        const HeldSignals held;
        ASSERT_TRUE(SetConsoleCtrlHandler(SeeItArrive, TRUE));
        GetParam().Raise(GetParam().Event);
        ASSERT_EQ(WaitForSingleObject(Arrived, 10000), WAIT_OBJECT_0) << "the event never reached the process";
        // Let through, it would be handled at once; a second is plenty for that to show.
        EXPECT_EQ(WaitForSingleObject(PassedOn, 1000), static_cast<DWORD>(WAIT_TIMEOUT))
            << "event " << PassedOnEvent << " was passed on during the save";
    }
    EXPECT_EQ(WaitForSingleObject(PassedOn, 10000), WAIT_OBJECT_0) << "the event was lost";
    EXPECT_EQ(PassedOnEvent, GetParam().Event);
    // Only now: the system may hold its list of handlers while one of them runs.
    SetConsoleCtrlHandler(SeeItArrive, FALSE);
    SetConsoleCtrlHandler(TakeItInsteadOfTheDefault, FALSE);
}

INSTANTIATE_TEST_SUITE_P(Events, ConsoleEventDuringASave,
                         ::testing::Values(EventCase{"CtrlC", CTRL_C_EVENT, ThroughTheConsole},
                                           EventCase{"CtrlBreak", CTRL_BREAK_EVENT, AsTheSystemStartsIt},
                                           EventCase{"ConsoleClosed", CTRL_CLOSE_EVENT, AsTheSystemStartsIt}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace trovix::cli
