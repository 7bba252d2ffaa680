// The load command: the Click of Command1 ("Wczytaj plik").
#include "form1.h"

namespace trovix {

// Not written yet: the button takes the click and does nothing.
void Form1::Command1_Click() {}

}  // namespace trovix
