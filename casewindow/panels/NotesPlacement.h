#pragma once
// Where the matter's notes window comes up: beside the main window, so that the matter it belongs
// to stays in view. Not the narrative chooser's placement clear of its editor (framework/ui/
// ClearPlacement.h): the notes keep company with the whole window for as long as the matter shows
// and, where no side has the room, give way by degree (the least of the window covered), while the
// chooser serves one line and steps through places over its editor in a fixed order.
#include "framework/ui/kernel/Geometry.h"

// The notes' place on a screen of screenWidth by screenHeight: right of the window, left of it,
// below or above it, the first side where the notes fit whole; where none has the room, the side
// where they cover the least of the window and leave KeepClear (the window's buttons, in screen
// coordinates) uncovered, kept on the screen. Where every side covers KeepClear, the side covering
// the least.
TPoint NotesPlaceBeside(const TRect& Window, const TRect& KeepClear, int NotesWidth, int NotesHeight, int ScreenWidth,
                        int ScreenHeight);
