// Start-up: Form1 is the program. The command line is never read.
#include <windows.h>

#include "form1.h"
#include "message_box.h"
#include "message_loop.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
    auto form = trovix::Form1::Create(instance, trovix::Form1::OnClose::EndProgram);
    if (!form) {
        trovix::ShowMessage(nullptr, L"Nie można utworzyć okna programu. Uruchom program ponownie.");
        return 1;
    }
    form->Show(showCommand);
    return trovix::RunMessageLoop(*form);
}
