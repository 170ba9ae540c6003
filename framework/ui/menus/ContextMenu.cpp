/*
 * One opener, shared by the whole program, is swapped by setPopupMenuOpener. openPopupMenuOf walks
 * from the control up through its parents and hands the first popup menu it finds to the opener.
 */
#include "framework/ui/menus/ContextMenu.h"

#include "framework/ui/kernel/Control.h"
#include "framework/ui/kernel/WinControl.h"

namespace qn::ui {

namespace {

PopupMenuOpener& installed() {
  static PopupMenuOpener opener;
  return opener;
}

}  // namespace

PopupMenuOpener setPopupMenuOpener(PopupMenuOpener opener) { return std::exchange(installed(), std::move(opener)); }

bool openPopupMenuOf(TControl* control, TPoint screenPos) {
  for (TControl* c = control; c; c = c->Parent()) {
    if (!c->PopupMenu()) continue;
    if (!installed()) return false;
    // A copy, so the opener may install another one while it runs without destroying itself.
    PopupMenuOpener opener = installed();
    opener(c, c->PopupMenu(), screenPos);
    return true;
  }
  return false;
}

}  // namespace qn::ui
