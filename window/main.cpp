// Start-up: the main window is the program. A file named as the first argument (Explorer's "Open
// with", a file dropped on the exe, a shortcut carrying a path) is loaded as soon as the window
// shows, exactly as one chosen in the dialog; without one the program starts as it always has.
#include <windows.h>

#include <string>

#include "command_line.h"
#include "main_window.h"
#include "message_box.h"
#include "message_loop.h"
#include "messages.h"

namespace {

// The argument as a full path (a relative one is taken from the working folder, as by any
// program); the argument itself when the system cannot make it one.
std::wstring FullPath(const std::wstring& path) {
    const DWORD size = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (size == 0) return path;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size) return path;
    full.resize(length);
    return full;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    auto window = trovix::MainWindow::Create(instance, trovix::MainWindow::OnClose::EndProgram);
    if (!window) {
        trovix::ShowMessage(nullptr, trovix::NoWindowMessage, trovix::BoxIcon::Error);
        return 1;
    }
    window->Show(showCommand);
    if (const auto file = trovix::FileArgument(GetCommandLineW())) window->LoadFile(FullPath(*file));
    return trovix::RunMessageLoop(*window);
}
