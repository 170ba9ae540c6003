#include "acceptance/formcheck/KnownFormFaults.h"

namespace formcheck {

// The form check's findings still to mend, each going when its fault is mended:
// - a matter's notes (NotesF, ADAMS-1 has some) cover part of the main window. The window stands
//   centred at its designed size and the notes keep theirs, so on a 1280x1024 screen no side of the
//   window has the room for them at either density (nor on 1024x768, which the window nearly
//   fills): they come up where they cover the least of it, never its buttons (NotesPlacement.h).
//   Mending it takes notes that give up height to the room beside the window, or a window placed
//   off centre; both change what the window's layout says.
const std::vector<KnownFormFault>& knownFormFaults() {
  static const std::vector<KnownFormFault> faults = {
  {"case screen", "case screen with the billing codes", 120, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 120, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 96, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the billing codes", 96, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 120, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 120, 1280, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 96, 1024, "NotesF", "covers the main window"},
  {"case screen", "case screen with the case grid", 96, 1280, "NotesF", "covers the main window"},
  };
  return faults;
}

}  // namespace formcheck
