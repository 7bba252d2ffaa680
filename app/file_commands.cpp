// The save and About commands: the Clicks of Command2 ("Zapisz plik") and Command3 ("About").
#include "form1.h"

namespace trovix {

// Not written yet: the buttons take the click and do nothing (and report no success).
void Form1::Command2_Click() {}
void Form1::Command3_Click() {}

}  // namespace trovix
