#pragma once
// The letter a control underlines in its caption, which Alt and that letter press: a push
// button's, a speed button's (a navigator's among them), a check box's or a radio button's.
#include "framework/ui/kernel/Control.h"

namespace qn::ui {

// The letter, upper case; 0 for a control of another kind or a caption without one (a label's
// letter belongs to the control it labels, see TextLabel).
char underlinedLetter(const TControl& control);

}  // namespace qn::ui
