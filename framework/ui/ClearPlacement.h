#pragma once
// Where a window that works beside another (a chooser beside the editor it serves) goes so that
// it hides none of what the user must keep seeing there: the line it writes into, the buttons
// that end the editor.
#include <vector>

#include "framework/ui/kernel/Geometry.h"

namespace qn::ui {

// The outer rectangle for a window of Width x Height: to the right of Beside, else to its left,
// else over it below the first rectangle of Keep, else above that one; each tried where it lies
// wholly within Area, and the first that overlaps none of Keep taken. When none does, the first
// try (a window that cannot stay clear at least stays whole on the screen).
TRect placementClearOf(int Width, int Height, const TRect& Beside, const std::vector<TRect>& Keep, const TRect& Area);

}  // namespace qn::ui
