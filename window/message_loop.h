#pragma once
// The program's message loop, and the one step of it that tests reuse to pump messages exactly
// as the program does.

#include <windows.h>

#include "main_window.h"

namespace trovix {

// Navigation keys go to the window first; everything else is translated and dispatched.
void ProcessMessage(MainWindow& window, MSG& message);

// Runs until WM_QUIT; gives its exit code.
int RunMessageLoop(MainWindow& window);

}  // namespace trovix
