// Start-up: the main window is the program. A file named as the first argument (Explorer's "Open
// with", a file dropped on the exe, a shortcut carrying a path) is loaded as soon as the window
// shows, exactly as one chosen in the dialog; without one the window waits with nothing loaded.
#include <windows.h>

#include <string>

#include "command_line.h"
#include "main_window.h"
#include "message_box.h"
#include "message_loop.h"
#include "messages.h"
#include "process_environment_win32.h"
#include "start_steps.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    trovix::MarkStartStep("main");
    auto window = trovix::MainWindow::Create(instance);
    if (!window) {
        trovix::ShowMessage(nullptr, trovix::NoWindowMessage, trovix::BoxIcon::Error);
        return 1;
    }
    window->Show(showCommand);
    if (const auto file = trovix::FileArgument(GetCommandLineW())) window->LoadFile(trovix::FullPath(*file));
    return trovix::RunMessageLoop(*window);
}
