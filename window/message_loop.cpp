#include "message_loop.h"

namespace trovix {

void ProcessMessage(MainWindow& window, MSG& message) {
    if (window.HandleNavigationKey(message)) return;
    TranslateMessage(&message);
    DispatchMessageW(&message);
}

int RunMessageLoop(MainWindow& window) {
    MSG message{};
    for (;;) {
        const BOOL result = GetMessageW(&message, nullptr, 0, 0);
        if (result == 0) return static_cast<int>(message.wParam);
        if (result == -1) return 1;
        ProcessMessage(window, message);
    }
}

}  // namespace trovix
