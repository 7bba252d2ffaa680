// Start-up: the main window is the program. The command line is never read.
#include <windows.h>

#include "main_window.h"
#include "message_box.h"
#include "message_loop.h"
#include "messages.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    auto window = trovix::MainWindow::Create(instance, trovix::MainWindow::OnClose::EndProgram);
    if (!window) {
        trovix::ShowMessage(nullptr, trovix::NoWindowMessage);
        return 1;
    }
    window->Show(showCommand);
    return trovix::RunMessageLoop(*window);
}
