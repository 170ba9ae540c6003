#pragma once
// Text measured as the framework lays it out in a control's font, and the sizes given at 96 dots
// per inch scaled to a density: what the form check compares the room of controls with. Test code only.
#include "framework/base/AnsiString.h"
#include "framework/ui/kernel/Geometry.h"
#include "framework/ui/painting/TextLayout.h"

class TControl;
class TFont;

namespace formcheck {

// The text's box in the control's font (on one line unless wrapped into width).
TRect measured(const TControl& control, const AnsiString& text, unsigned format, int width = 0);
TRect measured(TFont& font, const AnsiString& text, unsigned format, int width = 0);

// Scaled from the 96 dots per inch the sizes of a box's check mark and a combo's arrow are given at.
inline int atDensity(int pixels, int dotsPerInch) { return pixels * dotsPerInch / 96; }

}  // namespace formcheck
