// The drop-down edit base: the button's place and the edit rectangle, the ellipsis and its dialog
// event, and the keys that open a drop-down.
#include <QTest>

#include "editors/DBCustomCombo.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/tests/ButtonTestSupport.h"

namespace editorstest {
namespace {

class DBCustomComboTest : public EditorsTest {
 protected:
  // Each combo is 160 by 22 at the given top, so two can sit on one form.
  TdcDBCustomCombo* combo(int top = 10) { return place<TdcDBCustomCombo>(top, 160, 22); }
  // Press and release go to the button panel's window at a point 3 right and 5 down from the
  // button's corner, which lies inside the button.
  static void clickButton(TdcDBCustomCombo* c) {
    QWidget* panel = c->ButtonPanel()->Window();
    const QPoint at(c->Button()->Left() + 3, c->Button()->Top() + 5);
    qn::ui::testing::sendMouse(panel, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    qn::ui::testing::sendMouse(panel, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  }
};

TEST_F(DBCustomComboTest, HidingTheButtonWidensTheEditRectangleToTheClientWidthLessTwo) {
  auto* c = combo();
  ASSERT_TRUE(show());
  // With the button shown, the edit rectangle stops 2 pixels short of the panel, which is less
  // than the client width less 2.
  EXPECT_EQ(c->ComboEditRect().Right, c->ButtonPanel()->Left() - 2);
  EXPECT_LT(c->ComboEditRect().Right, c->ClientWidth() - 2);
  c->SetShowButton(false);
  EXPECT_FALSE(c->GetShowButton());
  // Hidden, the rectangle spans the client width less 2 and one pixel more than the client height;
  // showing the button again restores the first bound.
  EXPECT_EQ(c->ComboEditRect(), (TRect{0, 0, c->ClientWidth() - 2, c->ClientHeight() + 1}));
  c->SetShowButton(true);
  EXPECT_EQ(c->ComboEditRect().Right, c->ButtonPanel()->Left() - 2);
}

TEST_F(DBCustomComboTest, ABorderlessComboIsInsetByTwoAndItsButtonIsOnePixelHigherAndTaller) {
  auto* bordered = combo(10);
  bordered->SetBorderStyle(bsSingle);
  auto* borderless = combo(40);
  borderless->SetBorderStyle(bsNone);
  ASSERT_TRUE(show());
  EXPECT_EQ(bordered->ComboEditRect().Left, 0);
  EXPECT_EQ(bordered->ComboEditRect().Top, 0);
  // Borderless, the edit is inset 2 from left and top, and the button starts one pixel above the
  // panel and is one pixel taller than it.
  EXPECT_EQ(borderless->ComboEditRect().Left, 2);
  EXPECT_EQ(borderless->ComboEditRect().Top, 2);
  EXPECT_EQ(bordered->Button()->Top(), 0);
  EXPECT_EQ(bordered->Button()->Height(), bordered->ButtonPanel()->Height());
  EXPECT_EQ(borderless->Button()->Top(), -1);
  EXPECT_EQ(borderless->Button()->Height(), borderless->ButtonPanel()->Height() + 1);
  // The panel ends where the edit's frame begins (two pixels of new-style frame, none without a
  // border), and the button fills it: no strip of the edit's face beside the arrow.
  EXPECT_EQ(bordered->ButtonPanel()->Left(), bordered->Width() - bordered->ButtonPanel()->Width() - 2);
  // Without a border there is no frame, so the panel sits flush with the right edge.
  EXPECT_EQ(borderless->ButtonPanel()->Left(), borderless->Width() - borderless->ButtonPanel()->Width());
  for (auto* c : {bordered, borderless}) EXPECT_EQ(c->Button()->Width(), c->ButtonPanel()->Width());
}

TEST_F(DBCustomComboTest, WithoutADialogEventTheEllipsisOnlyFocusesTheEdit) {
  auto* c = combo();
  c->SetDataSource(&source);
  c->SetDataField("Name");
  ASSERT_TRUE(show());
  // Focus starts on the other control so the click can be seen to move it to the edit.
  next->SetFocus();
  clickButton(c);
  EXPECT_TRUE(c->Focused());
  // Without OnCustomDlg the click neither puts the record into edit nor marks the edit modified.
  EXPECT_EQ(data.State(), dsBrowse) << "nothing put into edit";
  EXPECT_FALSE(c->Modified());
}

TEST_F(DBCustomComboTest, TheDialogEventRunsOnceWithTheRecordInEditAndTheDroppedFlagSet) {
  auto* c = combo();
  c->SetDataSource(&source);
  c->SetDataField("Name");
  int runs = 0;
  bool droppedInside = false;
  TDataSetState stateInside = dsInactive;
  // The handler records what it sees during the call: the dropped flag set and the record already
  // in edit.
  c->OnCustomDlg = [&](TObject* sender) {
    ++runs;
    EXPECT_EQ(sender, c);
    droppedInside = c->IsDroppedDown();
    stateInside = data.State();
  };
  ASSERT_TRUE(show());
  next->SetFocus();
  clickButton(c);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(droppedInside);
  EXPECT_EQ(stateInside, dsEdit);
  // After the handler returns, the dropped flag is clear again.
  EXPECT_FALSE(c->IsDroppedDown());
}

TEST_F(DBCustomComboTest, ADialogEventThatRaisesLeavesTheDroppedFlagClear) {
  auto* c = combo();
  // A throwing handler's exception comes out of DropDown, and the dropped flag is still left
  // clear.
  c->OnCustomDlg = [](TObject*) { throw EInvalidOperation("no dialog"); };
  ASSERT_TRUE(show());
  c->SetFocus();
  EXPECT_THROW(c->DropDown(), EInvalidOperation);
  EXPECT_FALSE(c->IsDroppedDown());
}

TEST_F(DBCustomComboTest, AltDownAndAltUpRunTheDropDown) {
  auto* c = combo();
  int runs = 0;
  c->OnCustomDlg = [&](TObject*) { ++runs; };
  ASSERT_TRUE(show());
  c->SetFocus();
  // Alt with Down or with Up each runs the dialog event once; plain Down runs nothing.
  key(c, Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(runs, 1);
  key(c, Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(runs, 2);
  key(c, Qt::Key_Down);
  EXPECT_EQ(runs, 2) << "Down alone opens nothing";
}

TEST_F(DBCustomComboTest, ATabCharacterGoesNoFurtherUnderAnEditMask) {
  auto* c = combo();
  int seen = 0;
  c->OnKeyPress = [&](TObject*, char& k) {
    if (k == '\t') ++seen;
  };
  char tab = '\t';
  // KeyPress is called directly, so no window or focus is needed.
  c->KeyPress(tab);
  EXPECT_EQ(seen, 1);
  // Under an edit mask a tab is zeroed before OnKeyPress is reached, so the handler's count stays
  // at 1.
  c->SetEditMask("999");
  tab = '\t';
  c->KeyPress(tab);
  EXPECT_EQ(tab, 0);
  EXPECT_EQ(seen, 1);
}

TEST_F(DBCustomComboTest, EnabledIsCopiedToTheButton) {
  auto* c = combo();
  c->SetEnabled(false);
  // The button follows the combo's Enabled both ways.
  EXPECT_FALSE(c->Button()->Enabled());
  c->SetEnabled(true);
  EXPECT_TRUE(c->Button()->Enabled());
}

}  // namespace
}  // namespace editorstest
