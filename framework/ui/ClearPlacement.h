#pragma once
// Where a window that works beside another (a chooser beside the editor it serves) goes so that
// it hides none of what the user must keep seeing there (the line it writes into, the buttons
// that end the editor) and, where there is room, none of what tells the user where they are (the
// editor's captions and line numbers).
#include <vector>

#include "framework/ui/kernel/Geometry.h"

namespace qn::ui {

// A window of Width x Height put at Left, Top, moved the least that keeps it within Area; one
// larger than Area keeps its top left corner in it.
TRect keptWithin(const TRect& Area, int Left, int Top, int Width, int Height);

// The outer rectangle for a window of Width x Height: to the right of Beside, else to its left,
// else over it below the first rectangle of Keep, else above that one (over it: centred on Beside,
// else flush with its right edge, else with its left); each tried where it lies wholly within
// Area. The first that overlaps none of Keep and none of Rather is taken, else the first that
// overlaps none of Keep. When none does, the first try (a window that cannot stay clear at least
// stays whole on the screen).
TRect placementClearOf(int Width, int Height, const TRect& Beside, const std::vector<TRect>& Keep,
                       const std::vector<TRect>& Rather, const TRect& Area);

}  // namespace qn::ui
