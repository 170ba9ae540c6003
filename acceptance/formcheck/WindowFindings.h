#pragma once
// What a person misses of a window as a whole: a window lying partly off the screen it is placed
// on (its close box or buttons out of reach), or a title longer than its title bar leaves room
// for (the window manager elides it), or a window that is no dialog lying over the main window.
// Test code only.
#include <string>
#include <vector>

#include "framework/ui/kernel/Geometry.h"

class TForm;

namespace formcheck {

// The faults of a window of its own on the screen (0, 0, width, height) as the program placed it.
std::vector<std::string> windowFaults(const TForm& form, const TRect& screen);

}  // namespace formcheck
