/*
 * Tests how main menus and popup menus take keys from the framework's key route. The fixture shows
 * a form with one edit that logs KeyDown, and builds three main menus, each with one top entry and
 * one item whose caption carries a shortcut after a tab; clicking an item records its caption.
 * Only the menu given to showMainMenu answers shortcuts and Alt accelerators, and disabled
 * entries, hidden top entries and freed menus run nothing. The message hook sees keys before the
 * menus and can take or zero them, while a control's KeyDown comes after them. The focused
 * control's popup shortcuts come before its parent's popup and the main menu.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/menus/PopupMenu.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    edit = new TTestEdit(form, form, "Edit1");
    edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { keysDown.push_back(key); };
    form->Show();
    form->Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
    edit->SetFocus();
    // The menus are built but not shown; each test picks one with showMainMenu.
    for (TMainMenu*& menu : menus) menu = new TMainMenu(form);
    entry(menus[0], "&File", "&Save\tCtrl+S");
    entry(menus[1], "&Report", "&Print\tCtrl+P");
    entry(menus[2], "&View", "&Refresh\tF5");
  }
  void TearDown() override {
    // The hook is cleared first, so a hook that captures a test's locals is not left for the next
    // test.
    setApplicationMessageHook({});
    delete form;
  }
  // The part of the caption after the tab is the shortcut the tests type: Ctrl+S, Ctrl+P or F5.
  void entry(TMainMenu* menu, const AnsiString& top, const AnsiString& caption) {
    auto* topEntry = new TMenuItem(form);
    topEntry->SetCaption(top);
    menu->Items()->Add(topEntry);
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](TObject*) { ran.push_back(caption); };
    topEntry->Add(item);
  }
  // Clears the record and then types all three shortcuts, so ran lists exactly the entries these
  // keys ran.
  void typeAll() {
    ran.clear();
    QTest::keyClick(edit->lineEdit(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(edit->lineEdit(), Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(edit->lineEdit(), Qt::Key_F5);
  }

  // Whatever menu is open next: its captions, then the entry with that caption is chosen.
  void chooseInNextMenu(const QString& caption, QStringList& shown) {
    // The zero-delay timer runs on a later pass of the event loop, once the menu is open, so the
    // lambda finds it as the active popup, collects its captions and presses Return on the chosen
    // entry.
    QTimer::singleShot(0, [caption, &shown] {
      auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(open, nullptr);
      for (QAction* action : open->actions()) {
        shown << action->text();
        if (action->text() == caption) open->setActiveAction(action);
      }
      QTest::keyClick(open, Qt::Key_Return);
    });
  }

  TTestForm* form = nullptr;
  TTestEdit* edit = nullptr;
  TMainMenu* menus[3] = {};
  std::vector<AnsiString> ran;
  std::vector<WORD> keysDown;
};

TEST_F(MainMenuTest, OnlyTheShownMenusShortcutsWork) {
  const std::vector<AnsiString> expected[3] = {{"&Save\tCtrl+S"}, {"&Print\tCtrl+P"}, {"&Refresh\tF5"}};
  // Each menu is shown alone in turn and runs only its own shortcut; with none shown, no shortcut
  // runs.
  for (int shown = 0; shown < 3; ++shown) {
    showMainMenu(form, menus[shown]);
    typeAll();
    EXPECT_EQ(ran, expected[shown]) << "menu " << shown;
  }
  showMainMenu(form, nullptr);
  typeAll();
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainMenuTest, AShortcutTakenByTheMenuNeverReachesTheControl) {
  showMainMenu(form, menus[0]);
  typeAll();
  // Ctrl+S is taken by the menu and never reaches KeyDown, while Ctrl+P, which has no entry in
  // this menu, still does.
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('S')), 0);
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('P')), 1);
}

TEST_F(MainMenuTest, AKeyTheMessageHookHandledRunsNoEntry) {
  showMainMenu(form, menus[0]);
  setApplicationMessageHook([](TMsg& msg, bool& handled) { handled = msg.Message == WM_KEYDOWN && msg.WParam == 'S'; });
  typeAll();
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainMenuTest, DisabledOrHiddenEntriesRunNot) {
  showMainMenu(form, menus[0]);
  TMenuItem* save = menus[0]->Items()->Items(0)->Items(0);
  // A disabled item runs nothing.
  save->Enabled = false;
  typeAll();
  EXPECT_TRUE(ran.empty());
  save->Enabled = true;
  // Hiding the top entry also stops the shortcut of the item under it.
  menus[0]->Items()->Items(0)->Visible = false;
  typeAll();
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainMenuTest, AMenuFreedStopsBeingShown) {
  showMainMenu(form, menus[1]);
  // Deleting the menu removes it from the form's shown menu.
  delete menus[1];
  EXPECT_EQ(shownMainMenu(form), nullptr);
  typeAll();
  EXPECT_TRUE(ran.empty());
}

TEST_F(MainMenuTest, AltAndATopEntrysLetterOpensItsMenuAfterItsOpeningEvent) {
  showMainMenu(form, menus[0]);
  TMenuItem* file = menus[0]->Items()->Items(0);
  // The top entry's OnClick runs before its submenu opens and adds an entry, which the opened menu
  // must already list.
  file->OnClick = [this, file](TObject*) {
    ran.push_back("open &File");
    auto* late = new TMenuItem(form);
    late->SetCaption("&Close");
    late->OnClick = [this](TObject*) { ran.push_back("&Close"); };
    file->Add(late);
  };
  QStringList shown;
  chooseInNextMenu("&Close", shown);
  QTest::keyClick(edit->lineEdit(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(shown, (QStringList{"&Save\tCtrl+S", "&Close"}));
  EXPECT_EQ(ran, (std::vector<AnsiString>{"open &File", "&Close"}));
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('F')), 0) << "the menu took the key";
}

TEST_F(MainMenuTest, OnlyTheShownMenusAcceleratorsOpenAMenu) {
  showMainMenu(form, menus[1]);
  // Only menus[0] has a top entry for Alt+F, so with menus[1] shown no popup opens and the key
  // goes on to the edit.
  QTest::keyClick(edit->lineEdit(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('F')), 1) << "the key went on to the control";
}

TEST_F(MainMenuTest, AnAltLetterTheMessageHookHandledOpensNoMenu) {
  showMainMenu(form, menus[0]);
  int seen = 0;
  // The hook sees Alt+letter as WM_SYSKEYDOWN, and marking it handled keeps the menu from opening.
  setApplicationMessageHook([&](TMsg& msg, bool& handled) {
    if (msg.Message != WM_SYSKEYDOWN || msg.WParam != 'F') return;
    ++seen;
    handled = true;
  });
  QTest::keyClick(edit->lineEdit(), Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(ran.empty());
}

// The menus answer before KeyDown: a control's KeyDown that zeroes a shortcut comes too late to
// keep it from the menu (it never sees the key); the message hook, which comes first, can.
TEST_F(MainMenuTest, AShortcutZeroedByTheHookRunsNoEntryWhileKeyDownComesTooLate) {
  showMainMenu(form, menus[0]);
  edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState shift) {
    keysDown.push_back(key);
    if (key == 'S' && shift.Contains(ssCtrl)) key = 0;
  };
  typeAll();
  EXPECT_EQ(ran, std::vector<AnsiString>{"&Save\tCtrl+S"});
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('S')), 0);

  // Zeroing WParam in the hook changes the key before the menus look, so no entry runs and KeyDown
  // logs no S.
  setApplicationMessageHook([](TMsg& msg, bool&) {
    if (msg.Message == WM_KEYDOWN && msg.WParam == 'S') msg.WParam = 0;
  });
  typeAll();
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('S')), 0);
}

TEST_F(MainMenuTest, TheFocusedControlsPopupMenuShortcutsComeBeforeTheMainMenus) {
  showMainMenu(form, menus[0]);
  auto* own = new TPopupMenu(form);
  auto* parents = new TPopupMenu(form);
  const auto popupEntry = [this](TPopupMenu* menu, const AnsiString& caption) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](TObject*) { ran.push_back(caption); };
    menu->Items()->Add(item);
  };
  // The edit's popup and the main menu both have Ctrl+S, and the form's popup has Ctrl+P. The
  // edit's popup wins Ctrl+S, the form's popup takes Ctrl+P, and neither key reaches KeyDown.
  popupEntry(own, "Sa&ve here\tCtrl+S");
  popupEntry(parents, "&Print form\tCtrl+P");
  edit->SetPopupMenu(own);
  form->SetPopupMenu(parents);
  typeAll();
  EXPECT_EQ(ran, (std::vector<AnsiString>{"Sa&ve here\tCtrl+S", "&Print form\tCtrl+P"}));
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('S')), 0);
  EXPECT_EQ(std::count(keysDown.begin(), keysDown.end(), WORD('P')), 0);
}

}  // namespace
}  // namespace qn::ui::testing
