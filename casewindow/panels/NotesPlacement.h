#pragma once
// Where the matter's notes window comes up: beside the main window, so that the matter it belongs
// to stays in view. Not the narrative chooser's placement clear of its editor (framework/ui/
// ClearPlacement.h): the notes keep company with the whole window for as long as the matter shows
// and, where no side has the room, give way by degree (the least of the window covered), while the
// chooser serves one line and steps through places over its editor in a fixed order.
#include <vector>

#include "framework/ui/kernel/Geometry.h"

// The notes' place on a screen of screenWidth by screenHeight: right of the window, left of it,
// below or above it, level with the window's edge, the first side where the notes fit whole.
// Where none has the room, the place beside a side (level with the window, or slid along that side
// to either end of the screen) that leaves every part of KeepClear (the window's buttons, the
// matter's key, in screen coordinates, the most needed first) uncovered and covers the least of
// the window, kept on the screen; where every place covers some of KeepClear, the one leaving the
// earlier parts clear, then covering the least of the window.
TPoint NotesPlaceBeside(const TRect& Window, const std::vector<TRect>& KeepClear, int NotesWidth, int NotesHeight,
                        int ScreenWidth, int ScreenHeight);
