// The main window's hooks on the program's activation and on focus moves: the focused control is
// remembered while the program is inactive and gets the focus back, and an edit that receives the
// focus has its whole text selected.
#include <QTest>

#include "casewindow/tests/DemoStartFixture.h"
#include "core/Globals.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/Memo.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/richtext/RichEdit.h"
#include "framework/ui/kernel/Screen.h"

namespace casewindow_test {
namespace {

class FocusBookkeepingTest : public DemoStartFixture {
 protected:
  // The shown window, active, with the calendar attorneys' panel showing.
  bool showActive() {
    startWith({"250101d"});
    show();
    caseF->PanelAttys->SetVisible(true);
    caseF->Window()->activateWindow();
    return QTest::qWaitForWindowActive(caseF->Window());
  }
};

TEST_F(FocusBookkeepingTest, AnEditThatGetsTheFocusHasItsWholeTextSelected) {
  ASSERT_TRUE(showActive());
  TEdit* atty = caseF->Atty[2];
  atty->SetAutoSelect(false);  // the main window selects, not the edit
  atty->SetText("AMB");
  atty->SetSelLength(0);
  atty->SetFocus();
  ASSERT_EQ(Screen->ActiveControl(), atty);
  EXPECT_EQ(atty->SelStart(), 0);
  EXPECT_EQ(atty->SelLength(), 3);
}

// A line is selected whole as it takes the focus, to be typed over; a text of many lines keeps its
// caret, where the first key typed would otherwise replace all of it.
TEST_F(FocusBookkeepingTest, AnEditIsSelectedWholeWhileAMemoOrRichEditKeepsItsCaret) {
  ASSERT_TRUE(showActive());
  struct Case {
    const char* kind;
    TCustomEdit* control;
    int selStart, selLength;  // after taking the focus with the caret after "one"
  };
  auto place = [&](TCustomEdit* control, int top) {
    control->SetParent(caseF->PanelAttys);
    control->SetBounds(4, top, 120, 40);
    control->SetText("one two");
    return control;
  };
  auto* edit = static_cast<TEdit*>(place(new TEdit(caseF), 4));
  edit->SetAutoSelect(false);  // the main window selects, not the edit
  const Case cases[] = {
      {"edit", edit, 0, 7},
      {"memo", place(new TMemo(caseF), 48), 3, 0},
      {"rich edit", place(new TRichEdit(caseF), 92), 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    caseF->Atty[1]->SetFocus();
    c.control->SetSelStart(3);
    c.control->SetSelLength(0);
    c.control->SetFocus();
    ASSERT_EQ(Screen->ActiveControl(), c.control);
    EXPECT_EQ(c.control->SelStart(), c.selStart);
    EXPECT_EQ(c.control->SelLength(), c.selLength);
  }
}

TEST_F(FocusBookkeepingTest, TheFocusedControlIsRememberedAcrossDeactivation) {
  ASSERT_TRUE(showActive());
  caseF->Atty[3]->SetFocus();
  Application->activationChanged(false);
  EXPECT_EQ(MouseActivateControl, nullptr);
  caseF->Atty[1]->SetFocus();
  Application->activationChanged(true);
  EXPECT_EQ(Screen->ActiveControl(), caseF->Atty[3]) << "the focus goes back";
  EXPECT_EQ(MouseActivateControl, caseF->Atty[3]);
}

TEST_F(FocusBookkeepingTest, ARememberedControlThatIsFreedIsForgotten) {
  ASSERT_TRUE(showActive());
  caseF->Atty[3]->SetFocus();
  Application->activationChanged(false);
  caseF->Atty[1]->SetFocus();
  delete caseF->Atty[3];
  caseF->Atty[3] = nullptr;
  Application->activationChanged(true);
  EXPECT_EQ(Screen->ActiveControl(), caseF->Atty[1]);
  EXPECT_EQ(MouseActivateControl, caseF->Atty[1]);
}

}  // namespace
}  // namespace casewindow_test
