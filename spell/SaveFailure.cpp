/*
 * Runs a save, answering true when it returns. On an exception it answers false, and it shows the
 * message naming Path only when Reported is still false, setting it so later failures stay silent.
 */
#include "spell/SaveFailure.h"

#include <exception>

#include "framework/ui/kernel/Dialogs.h"

bool SaveOrReport(const AnsiString& Path, bool& Reported, const std::function<void()>& save) {
  try {
    save();
    return true;
  } catch (const std::exception&) {
    if (!Reported) {
      Reported = true;
      MessageDlg("Unable to save the spelling settings to " + Path + ".", mtInformation, {mbOK}, 0);
    }
    return false;
  }
}
