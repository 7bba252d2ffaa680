#pragma once
// The program's message loop, and the one step of it that tests reuse to pump messages exactly
// as the program does.

#include <windows.h>

#include "form1.h"

namespace trovix {

// Navigation keys go to the form first; everything else is translated and dispatched.
void ProcessMessage(Form1& form, MSG& message);

// Runs until WM_QUIT; gives its exit code.
int RunMessageLoop(Form1& form);

}  // namespace trovix
