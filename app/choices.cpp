// The pack and colour choices: the Clicks of the five options and the six colour check boxes.
#include "form1.h"

namespace trovix {

// Not written yet: the form already keeps the option group exclusive; nothing else happens.
void Form1::OptionClick(ControlId) {}
void Form1::CheckClick(ControlId) {}

}  // namespace trovix
