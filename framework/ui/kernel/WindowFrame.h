#pragma once
// The frame the window manager draws around a shown window, measured rather than assumed: a
// window placed beside another or near the screen's edge is placed at the size it takes there.
#include "framework/ui/kernel/Geometry.h"

class TForm;

// How much wider and taller the frame around the shown form is than its frameExtents() say; none
// before it shows, for a docked form, or where the window manager's frame is no larger.
TPoint frameExcessOf(TForm& form);
