/*
 * Tests a form's main menu, shown as a QMenuBar across the top of the form's window, which takes
 * its height from the client area. The cases check that controls, docked forms and controls
 * without a window are placed and hit below the bar. They also check that one bar is reused when
 * another menu is shown, and that program changes to top entries appear after handlers return. Alt
 * with a letter opens a menu without the key reaching the control, and shortcuts come from the
 * shown menu only. Finally, the bar's font and fit are checked at two densities. SetUp builds
 * three menus on one form whose handlers append "open" or "run" lines to log.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "framework/ui/kernel/Form.h"
#include "framework/ui/menus/MainMenu.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A form whose presses on its own client area are logged with their points.
class TPressedForm : public TLoggedForm {
  QN_CLASS(TPressedForm, TLoggedForm)
 public:
  using TLoggedForm::TLoggedForm;
  std::vector<TPoint> presses;

 protected:
  // Records the client point before calling the base, so the base's own logging still happens.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    presses.push_back({X, Y});
    TLoggedForm::MouseDown(Button, Shift, X, Y);
  }
};

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TPressedForm(log, "F");
    form->SetBounds(100, 100, 400, 300);
    edit = new TTestEdit(form, form, "Edit1");
    edit->SetBounds(10, 0, 100, 22);
    // Key downs are logged so the Alt test can show that E never arrived here.
    edit->OnKeyDown = [this](TObject*, WORD& key, TShiftState) { log.push_back("keydown " + std::to_string(key)); };
    ASSERT_TRUE(showActive(*form));
    edit->SetFocus();
    // All three menus are owned by the form, but none is shown until a test calls showMainMenu.
    for (TMainMenu*& menu : menus) menu = new TMainMenu(form);
    top(menus[0], "&File", {"&Open", "&Save\tCtrl+S"});
    top(menus[0], "&Edit", {"&Copy"});
    top(menus[1], "&Report", {"&Print\tCtrl+P"});
    TMenuItem* hidden = top(menus[1], "&Hidden", {"&Gone"});
    hidden->Visible = false;
    TMenuItem* greyed = top(menus[1], "&Greyed", {"&Never"});
    greyed->Enabled = false;
    top(menus[2], "&View", {"&Refresh\tF5"});
  }
  void TearDown() override { delete form; }

  // Creates a top entry and its entries, all owned by the form. Any text after a tab in an entry's
  // caption is a shortcut, so "&Save\tCtrl+S" answers Ctrl+S.
  TMenuItem* top(TMainMenu* menu, const AnsiString& caption, std::vector<AnsiString> entries) {
    auto* item = new TMenuItem(form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](TObject*) { log.push_back("open " + caption); };
    menu->Items()->Add(item);
    for (const AnsiString& e : entries) {
      auto* entry = new TMenuItem(form);
      entry->SetCaption(e);
      entry->OnClick = [this, e](TObject*) { log.push_back("run " + e); };
      item->Add(entry);
    }
    return item;
  }
  QMenuBar* bar() { return qobject_cast<QMenuBar*>(mainMenuBar(form)); }
  QStringList barCaptions() {
    QStringList captions;
    // Disabled entries get the " (off)" suffix, and hidden entries are expected to be absent from
    // the bar.
    for (QAction* action : bar()->actions()) captions << action->text() + (action->isEnabled() ? "" : " (off)");
    return captions;
  }

  Log log;
  TPressedForm* form = nullptr;
  TTestEdit* edit = nullptr;
  TMainMenu* menus[3] = {};
};

TEST_F(MenuBarTest, TheBarTakesItsRoomFromTheClientAreaAboveTheControls) {
  const int clientHeight = form->ClientHeight();
  const int menuHeight = Screen->metrics().menuHeight;
  showMainMenu(form, menus[0]);
  ASSERT_NE(bar(), nullptr);
  // The outer height stays 300, the client shrinks by the bar's height, and the Qt window keeps
  // the full old client height, with the bar at its top.
  EXPECT_EQ(form->Height(), 300) << "the outer size stays";
  EXPECT_EQ(form->ClientHeight(), clientHeight - menuHeight);
  EXPECT_EQ(bar()->geometry(), QRect(0, 0, form->ClientWidth(), menuHeight));
  EXPECT_EQ(form->Window()->size(), QSize(form->ClientWidth(), clientHeight));
  // The edit at client y 0 sits at window y menuHeight.
  EXPECT_EQ(edit->Window()->geometry(), QRect(10, menuHeight, 100, 22)) << "a control at the client's top is below the bar";
  const QPoint corner = form->Window()->mapToGlobal(QPoint(0, menuHeight));
  // Client (0, 0) maps to the screen point of window (0, menuHeight).
  EXPECT_EQ(form->ClientToScreen({0, 0}), (TPoint{corner.x(), corner.y()}));

  // Passing null removes the bar and brings back the client area and the control positions.
  showMainMenu(form, nullptr);
  EXPECT_EQ(mainMenuBar(form), nullptr);
  EXPECT_EQ(form->ClientHeight(), clientHeight);
  EXPECT_EQ(edit->Window()->geometry(), QRect(10, 0, 100, 22));
}

TEST_F(MenuBarTest, AFormDockedInTheClientAreaIsPlacedBelowTheBar) {
  const int menuHeight = Screen->metrics().menuHeight;
  showMainMenu(form, menus[0]);
  auto* docked = new TForm(form);
  docked->SetParent(form);
  docked->SetBounds(20, 5, 100, 40);
  docked->Show();
  // The docked form's client y 5 is placed at window y menuHeight + 5, and a later SetBounds is
  // shifted the same way.
  EXPECT_EQ(docked->Window()->geometry(), QRect(20, menuHeight + 5, 100, 40));
  docked->SetBounds(30, 0, 100, 40);
  EXPECT_EQ(docked->Window()->geometry(), QRect(30, menuHeight, 100, 40));
}

TEST_F(MenuBarTest, OneBarShowsWhicheverMenuIsShown) {
  showMainMenu(form, menus[0]);
  QMenuBar* first = bar();
  EXPECT_EQ(barCaptions(), (QStringList{"&File", "&Edit"}));
  showMainMenu(form, menus[1]);
  EXPECT_EQ(bar(), first) << "the entries are replaced, not the bar";
  // Hidden is left out and Greyed is shown disabled.
  EXPECT_EQ(barCaptions(), (QStringList{"&Report", "&Greyed (off)"}));
  showMainMenu(form, menus[2]);
  EXPECT_EQ(barCaptions(), (QStringList{"&View"}));
  // F5 belongs to the shown menus[2], while Ctrl+S belongs to menus[0], which is no longer shown,
  // so only Refresh runs.
  QTest::keyClick(edit->lineEdit(), Qt::Key_F5);
  QTest::keyClick(edit->lineEdit(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(std::count(log.begin(), log.end(), "run &Refresh\tF5"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "run &Save\tCtrl+S"), 0);
}

TEST_F(MenuBarTest, TopEntriesChangedByTheProgramShowOnceItsHandlersHaveReturned) {
  showMainMenu(form, menus[0]);
  TMenuItem* file = menus[0]->Items()->Items(0);
  TMenuItem* editMenu = menus[0]->Items()->Items(1);
  // A zero-delay timer changes the menu from inside the event loop. runUntilIdle then lets the
  // deferred bar update take effect.
  QTimer::singleShot(0, [&] {
    file->Visible = false;
    editMenu->Enabled = false;
    top(menus[0], "&Help", {"&About"});
  });
  ASSERT_TRUE(Application->runUntilIdle());
  // File is hidden, Edit is disabled, and the new Help appears.
  EXPECT_EQ(barCaptions(), (QStringList{"&Edit (off)", "&Help"}));
  file->Visible = true;
  ASSERT_TRUE(Application->runUntilIdle());
  // Making File visible again brings the bar to three entries.
  EXPECT_EQ(barCaptions().size(), 3);
}

TEST_F(MenuBarTest, AltAndALetterOpensTheBarsMenuAfterItsOpeningEventAndTheChoiceRuns) {
  showMainMenu(form, menus[0]);
  log.clear();
  QStringList shown;
  // The timer fires after the popup has opened, reads its entries and chooses the first with
  // Return.
  QTimer::singleShot(50, [&] {
    auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    for (QAction* action : open->actions()) shown << action->text();
    open->setActiveAction(open->actions().at(0));
    QTest::keyClick(open, Qt::Key_Return);
  });
  // The "&E" of "&Edit" makes Alt+E open that menu.
  QTest::keyClick(edit->lineEdit(), Qt::Key_E, Qt::AltModifier);
  // Waits up to 2000 ms for the entries to be read and the popup to close.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !shown.isEmpty() && !QApplication::activePopupWidget(); }, 2000));
  EXPECT_EQ(shown, QStringList{"&Copy"});
  Log menuSteps;
  std::copy_if(log.begin(), log.end(), std::back_inserter(menuSteps), [](const std::string& line) {
    // Only open and run lines, plus a key down of E (code 69), are kept for comparison.
    return line.starts_with("open") || line.starts_with("run") || line == "keydown 69";
  });
  EXPECT_EQ(menuSteps, (Log{"open &Edit", "run &Copy"})) << "the E itself never reached KeyDown";
  EXPECT_EQ(QApplication::focusWidget(), edit->lineEdit()) << "the focus stays with the control";
}

TEST_F(MenuBarTest, APressOnTheBarIsNotTheFormsAndOneOnTheClientIsAtItsClientPoint) {
  showMainMenu(form, menus[0]);
  // Window y menuHeight + 50 is client y 50, so the form logs (200, 50).
  QTest::mousePress(form->Window(), Qt::LeftButton, {}, QPoint(200, Screen->metrics().menuHeight + 50));
  QTest::mouseRelease(form->Window(), Qt::LeftButton, {}, QPoint(200, Screen->metrics().menuHeight + 50));
  ASSERT_EQ(form->presses.size(), 1u);
  EXPECT_EQ(form->presses[0], (TPoint{200, 50}));
  // A click near the bar's right end lands on the bar, not on the form.
  QTest::mouseClick(bar(), Qt::LeftButton, {}, QPoint(bar()->width() - 5, 5));
  EXPECT_EQ(form->presses.size(), 1u);
}

TEST_F(MenuBarTest, AControlWithoutAWindowIsPressedAndPlacedBelowTheBar) {
  // The graphic has no window of its own, so presses reach it through the form's window.
  auto* graphic = new TTestGraphic(form, form);
  graphic->SetBounds(150, 0, 30, 20);
  std::vector<TPoint> pressed;
  graphic->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { pressed.push_back({x, y}); };
  showMainMenu(form, menus[0]);
  const int menuHeight = Screen->metrics().menuHeight;
  // The graphic sits at client (150, 0), so window (155, menuHeight + 5) is its point (5, 5).
  QTest::mouseClick(form->Window(), Qt::LeftButton, {}, QPoint(155, menuHeight + 5));
  EXPECT_EQ(pressed, (std::vector<TPoint>{{5, 5}}));
  EXPECT_TRUE(form->presses.empty());
  const QPoint corner = form->Window()->mapToGlobal(QPoint(150, menuHeight));
  EXPECT_EQ(graphic->ClientToScreen({0, 0}), (TPoint{corner.x(), corner.y()}));
}


TEST_F(MenuBarTest, TheBarAndItsMenusDrawInTheProportionalFontAndShowEveryEntryAtEitherDensity) {
  // The screen density is saved here and restored after the loop.
  const int screenDensity = Screen->PixelsPerInch();
  for (int density : {96, 120}) {
    Screen->SetPixelsPerInch(density);
    // The form lives on the stack for one pass, and the menu and items it owns go with it.
    TForm wide(nullptr);
    // A form in the fixed-pitch font its codes line up in: its menus are not drawn in it.
    wide.Font()->SetName("Courier New");
    wide.Font()->SetSize(12);
    wide.SetBounds(50, 50, 600, 300);
    TMainMenu* menu = new TMainMenu(&wide);
    for (const char* caption : {"&File", "&Edit", "&Options", "&View", "&Help"}) {
      auto* item = new TMenuItem(&wide);
      item->SetCaption(caption);
      auto* entry = new TMenuItem(&wide);
      entry->SetCaption("&Entry");
      item->Add(entry);
      menu->Items()->Add(item);
    }
    wide.Show();
    showMainMenu(&wide, menu);
    auto* shown = qobject_cast<QMenuBar*>(mainMenuBar(&wide));
    ASSERT_NE(shown, nullptr);
    // The bar's font is expected to be a proportional font, Liberation Sans, even though the form
    // uses Courier New.
    EXPECT_FALSE(QFontInfo(shown->font()).fixedPitch()) << density;
    EXPECT_EQ(QFontInfo(shown->font()).family(), "Liberation Sans") << density;
    for (QAction* action : shown->actions()) {
      const QRect place = shown->actionGeometry(action);
      // Each entry must have a non-empty rectangle wholly inside the bar, so all five fit on a 600
      // wide form.
      EXPECT_TRUE(!place.isEmpty() && shown->rect().contains(place))
          << action->text().toStdString() << " is not shown on the bar at " << density;
      EXPECT_FALSE(QFontInfo(action->menu()->font()).fixedPitch()) << density;
    }
  }
  Screen->SetPixelsPerInch(screenDensity);
}

}  // namespace
}  // namespace qn::ui::testing
