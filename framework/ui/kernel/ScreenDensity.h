#pragma once
// Sizes given at 96 dots per inch (a margin, a button's height, the gap between rows) as the
// screen shows them: they grow with its density as its text does.
#include "framework/ui/kernel/Screen.h"

namespace qn::ui {

inline int atScreenDensity(int pixelsAt96) { return (pixelsAt96 * Screen->PixelsPerInch() + 48) / 96; }

}  // namespace qn::ui
