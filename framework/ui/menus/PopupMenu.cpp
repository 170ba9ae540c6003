/*
 * Opens a TPopupMenu as a modal Qt menu, either from the program or through an opener registered
 * for controls. The chosen entry's Click runs only after the menu has closed.
 */
#include "framework/ui/menus/PopupMenu.h"

#include <QMenu>

#include "framework/ui/menus/ContextMenu.h"
#include "framework/ui/kernel/Control.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuView.h"

void openControlPopupMenu(TComponent* control, TPopupMenu* menu, int x, int y);

namespace {

void installOpener() {
  // The static's initializer runs once, so only the first menu created registers the opener.
  static const bool installed = [] {
    qn::ui::setPopupMenuOpener([](TControl* control, TComponent* menu, TPoint at) {
      if (auto* popup = dynamic_cast<TPopupMenu*>(menu)) openControlPopupMenu(control, popup, at.X, at.Y);
    });
    return true;
  }();
  (void)installed;
}

}  // namespace

void openControlPopupMenu(TComponent* control, TPopupMenu* menu, int x, int y) {
  // popupComponent_ is set only for the length of Popup, so it reads nullptr whenever the program
  // opens the menu itself.
  menu->popupComponent_ = control;
  menu->Popup(x, y);
  menu->popupComponent_ = nullptr;
}

TPopupMenu::TPopupMenu(TComponent* AOwner) : TComponent(AOwner), items_(new TMenuItem(this)) {
  installOpener();
  qn::ui::installMenuKeys();
}

TPopupMenu::~TPopupMenu() = default;

void TPopupMenu::Popup(int X, int Y) {
  // A call while the menu is already open returns at once.
  if (showing_) return;
  if (OnPopup) OnPopup(this);
  QMenu menu;
  auto choice = std::make_shared<qn::ui::MenuChoice>();
  qn::ui::fillMenu(&menu, items_, choice);
  showing_ = true;
  open_ = &menu;
  const int width = menu.sizeHint().width();
  // With X at 300 and a menu 120 wide, the left edge is 180 for right alignment and 240 for
  // centre.
  const int left = Alignment == PopupAlignment::right ? X - width : Alignment == PopupAlignment::centre ? X - width / 2 : X;
  menu.exec(QPoint(left, Y));
  open_ = nullptr;
  showing_ = false;
  if (choice->entry) choice->entry->Click();
}
