/*
 * Builds a Qt menu bar's actions from a main menu's top entries and tags each action with its
 * entry in a dynamic property. It keeps a snapshot of each top entry's caption, visibility,
 * enabled state and whether it has entries. Each time the event loop is about to wait, it compares
 * that snapshot with the menu and rebuilds the bar when they differ. Entry handlers run through
 * guarded, and each sub-menu is filled again, after its top entry's OnClick, every time it is
 * about to show.
 */
#include "framework/ui/menus/MenuBar.h"

#include <QAbstractEventDispatcher>
#include <QMenu>
#include <memory>

#include "framework/ui/dialogs/DialogSupport.h"
#include "framework/ui/painting/FontConversion.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/menus/MenuView.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace {

const char* const kEntryProperty = "menuEntry";

TMenuItem* entryOf(const QAction* action) { return static_cast<TMenuItem*>(action->property(kEntryProperty).value<void*>()); }

}  // namespace

MenuBar::MenuBar() : WidgetOfControl(nullptr) {
  // Keeps the bar inside the form's window rather than in a platform-wide menu bar.
  setNativeMenuBar(false);
  // Its own font: a menu never takes the form's.
  setFont(qn::ui::menuFont());
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::PreventContextMenu);
  // Without a dispatcher for this thread nothing is connected, and the bar changes only through
  // showEntries.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { followMenu(); });
}

std::vector<MenuBar::TopEntryLook> MenuBar::lookOf(TMainMenu* menu) const {
  std::vector<TopEntryLook> look;
  TMenuItem* root = menu->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* top = root->Items(i);
    // Whether the entry has children is part of the snapshot, so an entry that gains its first
    // sub-entry becomes a menu instead of a plain action.
    look.emplace_back(top, top->Caption(), top->Visible, top->Enabled, top->Count() > 0);
  }
  return look;
}

void MenuBar::followMenu() {
  // Not while one of its menus is open: the entries stay as the user sees them.
  if (menu_ && !activeAction() && lookOf(menu_) != shown_) showEntries(menu_);
}

void MenuBar::showEntries(TMainMenu* menu) {
  menu_ = menu;
  shown_ = lookOf(menu);
  for (QAction* action : actions()) {
    removeAction(action);
    if (QMenu* sub = action->menu()) sub->deleteLater();
    // Deleted later, because this may run inside a handler that one of these actions triggered.
    action->deleteLater();
  }
  TMenuItem* root = menu->Items();
  for (int i = 0; i < root->Count(); ++i) {
    TMenuItem* top = root->Items(i);
    // Hidden top entries and separators get no action, but they stay in the snapshot, so showing
    // one again rebuilds the bar.
    if (!top->Visible || top->IsSeparator()) continue;
    const QString caption = qn::ui::screenText(top->Caption());
    QAction* action = nullptr;
    if (top->Count() > 0) {
      QMenu* sub = addMenu(caption);
      auto choice = std::make_shared<qn::ui::MenuChoice>();
      choice->onChosen = [](TMenuItem* entry) { qn::ui::guarded(entry, [entry] { entry->Click(); }); };
      // The entry's OnClick runs before every showing, then the sub-menu is refilled so that
      // changes it made appear.
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, top, choice] {
        qn::ui::guarded(top, [top] { top->Click(); });
        qn::ui::fillMenu(sub, top, choice);
      });
      qn::ui::fillMenu(sub, top, choice);
      action = sub->menuAction();
    } else {
      action = addAction(caption);
      QObject::connect(action, &QAction::triggered, this, [top] { qn::ui::guarded(top, [top] { top->Click(); }); });
    }
    // This tag is how openEntry finds the action that belongs to an entry.
    action->setProperty(kEntryProperty, QVariant::fromValue(static_cast<void*>(top)));
    action->setEnabled(top->Enabled);
  }
}

void MenuBar::openEntry(TMenuItem* top) {
  // Only actions with a sub-menu are opened; a plain top entry passed here does nothing.
  for (QAction* action : actions())
    if (entryOf(action) == top && action->menu()) setActiveAction(action);
}
