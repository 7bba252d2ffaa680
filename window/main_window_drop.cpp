// Files dropped on MainWindow: one is loaded exactly as one chosen in the dialog.
#include "dropped_files.h"
#include "main_window.h"
#include "message_box.h"
#include "messages.h"

namespace trovix {

void MainWindow::OnFilesDropped(HDROP drop) {
    const DroppedFiles files = ReadDroppedFiles(drop, dropLibrary_);
    if (!files.Read) {
        ShowMessage(window_, DropUnavailableMessage(dropLibrary_, files.ErrorCode), BoxIcon::Error);
        return;
    }
    if (files.Count > 1) {
        // Which one was meant is not for Trovix to guess: nothing changes.
        ShowMessage(window_, TooManyFilesDroppedMessage(files.Count), BoxIcon::Warning);
        return;
    }
    if (files.Count == 1) LoadFile(files.First);
}

}  // namespace trovix
