#include "message_loop.h"

namespace trovix {

void ProcessMessage(Form1& form, MSG& message) {
    if (form.HandleNavigationKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop(Form1& form) {
    MSG message{};
    for (;;) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) return static_cast<int>(message.wParam);
        if (result == -1) return 1;
        ProcessMessage(form, message);
    }
}

}  // namespace trovix
