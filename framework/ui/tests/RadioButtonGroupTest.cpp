/*
 * Tests RadioButtonGroup and lone RadioButtons through their real Qt widgets. The fixture builds a
 * form holding a five-item group and appends ItemIndex to `clicks` at every OnClick. Each test
 * therefore checks both the resulting state and the exact sequence of click events caused by code,
 * mouse and keys. Layout tests read button positions after SetColumns, and the index tests cover
 * range checks, deletion and writing properties by name.
 */
#include <gtest/gtest.h>

#include <QRadioButton>
#include <QTest>

#include "framework/base/Exception.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/RadioButtonGroup.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

class RadioButtonGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    group = new RadioButtonGroup(form);
    group->SetBounds(10, 10, 200, 120);
    group->SetParent(form);
    // Setting the index from code also fires OnClick, as the {2, -1} sequence in the index test
    // shows. Refused indexes and re-checking the checked button do not.
    group->OnClick = [this](TObject*) { clicks.push_back(group->ItemIndex()); };
    for (const char* item : {"One", "Two", "Three", "Four", "Five"}) group->Items()->Add(item);
  }
  // Only the form is deleted; the group and its buttons were created with the form as owner.
  void TearDown() override { delete form; }

  TTestForm* form;
  RadioButtonGroup* group;
  std::vector<int> clicks;
};

TEST_F(RadioButtonGroupTest, TwoColumnsAreFilledColumnByColumn) {
  // Five items in two columns fill column by column: items 0 to 2 go in the left column and 3 to 4
  // in the right, with rows aligned across columns.
  group->SetColumns(2);
  ASSERT_EQ(group->ButtonCount(), 5);
  const auto left = [this](int i) { return group->Buttons(i)->Left(); };
  const auto top = [this](int i) { return group->Buttons(i)->Top(); };
  EXPECT_EQ(left(0), left(1));
  EXPECT_EQ(left(1), left(2));
  // The second column must sit more than 50 pixels to the right, not just beside the first.
  EXPECT_GT(left(3), left(2) + 50);
  EXPECT_EQ(left(3), left(4));
  EXPECT_LT(top(0), top(1));
  EXPECT_LT(top(1), top(2));
  EXPECT_EQ(top(3), top(0));
  EXPECT_EQ(top(4), top(1));
  // Buttons start inside the client area, below the caption, and the last one in a column ends
  // within the group's height.
  EXPECT_GE(top(0), group->ClientRect().Top) << "below the caption";
  EXPECT_LE(top(2) + group->Buttons(2)->Height(), group->Height());
  EXPECT_EQ(group->Buttons(3)->Caption(), "Four");
}

TEST_F(RadioButtonGroupTest, AnIndexOutsideTheItemsRaisesAndIsNotTaken) {
  group->SetItemIndex(2);
  // 5 is one past the last index (items 0 to 4), 9 is far out and -2 is negative. Each must raise
  // and leave index 2 in place, whereas -1 is accepted and means none.
  for (int bad : {5, 9, -2}) {
    try {
      group->SetItemIndex(bad);
      ADD_FAILURE() << bad << " was taken";
    } catch (const EListError& e) {
      // The message carries the refused index, for example "List index out of bounds (9)".
      EXPECT_EQ(std::string(e.what()), "List index out of bounds (" + std::to_string(bad) + ")");
    }
    EXPECT_EQ(group->ItemIndex(), 2);
  }
  group->SetItemIndex(-1);
  for (int i = 0; i < group->ButtonCount(); ++i) EXPECT_FALSE(group->Buttons(i)->Checked());
  // Only the two accepted settings fired OnClick; the three refusals added nothing.
  EXPECT_EQ(clicks, (std::vector<int>{2, -1}));
}

TEST_F(RadioButtonGroupTest, ClickingAButtonChecksItAloneAndRunsOnClickOnce) {
  form->Show();
  group->SetItemIndex(0);
  // Clicks at (5, 5) inside the Qt widget of the fourth button, as a user would.
  QTest::mouseClick(group->Buttons(3)->Window(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(group->ItemIndex(), 3);
  EXPECT_EQ(clicks, (std::vector<int>{0, 3}));
  for (int i = 0; i < group->ButtonCount(); ++i) {
    EXPECT_EQ(group->Buttons(i)->Checked(), i == 3);
    EXPECT_EQ(static_cast<QRadioButton*>(group->Buttons(i)->Window())->isChecked(), i == 3);
  }
  QTest::mouseClick(group->Buttons(3)->Window(), Qt::LeftButton, {}, QPoint(5, 5));
  // A click on the already checked button checks nothing new and fires no OnClick.
  EXPECT_EQ(clicks, (std::vector<int>{0, 3})) << "checking the checked one again changes nothing";
}

TEST_F(RadioButtonGroupTest, ArrowKeysMoveTheCheckRoundTheSetAndTabStopsAtTheCheckedButton) {
  form->Show();
  form->Window()->activateWindow();
  // Key events reach the focused button only once the form's window is active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form->Window()));
  group->SetItemIndex(0);
  group->Buttons(0)->SetFocus();
  QTest::keyClick(group->Buttons(0)->Window(), Qt::Key_Down);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_TRUE(group->Buttons(1)->Focused());
  QTest::keyClick(group->Buttons(1)->Window(), Qt::Key_Up);
  QTest::keyClick(group->Buttons(0)->Window(), Qt::Key_Left);
  // Up goes from 1 back to 0, then Left from 0 wraps round to 4. That gives clicks 0 (code), 1, 0,
  // 4.
  EXPECT_EQ(group->ItemIndex(), 4) << "from the first round to the last";
  EXPECT_TRUE(group->Buttons(4)->Focused());
  EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 4}));
  // Only the checked button is a tab stop, so Tab enters the set at its checked button.
  for (int i = 0; i < group->ButtonCount(); ++i) EXPECT_EQ(group->Buttons(i)->TabStop(), i == 4);
}

TEST_F(RadioButtonGroupTest, NewItemsKeepTheIndexWhileItsLineExists) {
  group->SetItemIndex(1);
  // Appending an item rebuilds the buttons, yet the checked index and its button survive.
  group->Items()->Add("Six");
  EXPECT_EQ(group->ButtonCount(), 6);
  EXPECT_EQ(group->ItemIndex(), 1);
  EXPECT_TRUE(group->Buttons(1)->Checked());
  group->SetItemIndex(5);
  // Deleting the checked line leaves no index: -1, with one button fewer.
  group->Items()->Delete(5);
  EXPECT_EQ(group->ItemIndex(), -1);
  EXPECT_EQ(group->ButtonCount(), 5);
}

TEST_F(RadioButtonGroupTest, ItemsIndexAndColumnsArePublishedByName) {
  // WriteIntegerProperty answers whether the named property was found and written.
  ASSERT_TRUE(WriteIntegerProperty(group, "Columns", 3));
  ASSERT_TRUE(WriteIntegerProperty(group, "ItemIndex", 4));
  EXPECT_EQ(group->Columns(), 3);
  EXPECT_TRUE(group->Buttons(4)->Checked());
  // With three columns, five items fill two per column, so item 2 opens the second column and sits
  // at a different Left than item 0.
  EXPECT_NE(group->Buttons(2)->Left(), group->Buttons(0)->Left());
}

// Lone radio buttons form a set per parent. Checking one unchecks only its siblings under the same
// parent.
TEST(RadioButtonTest, CheckingOneUnchecksItsSiblingsOnly) {
  qtApplication();
  TTestForm form;
  auto* a = new RadioButton(&form);
  auto* b = new RadioButton(&form);
  auto* panel = new TTestPanel(&form, &form);
  auto* elsewhere = new RadioButton(&form);
  for (RadioButton* r : {a, b}) r->SetParent(&form);
  elsewhere->SetParent(panel);
  int clicks = 0;
  b->OnClick = [&clicks](TObject*) { ++clicks; };
  // The button under the panel is checked first, and then a; b starts unchecked.
  elsewhere->SetChecked(true);
  a->SetChecked(true);
  form.Show();
  b->SetFocus();
  // Space on the focused b checks it the way a user does, firing OnClick once.
  QTest::keyClick(b->Window(), Qt::Key_Space);
  EXPECT_TRUE(b->Checked());
  EXPECT_FALSE(a->Checked());
  EXPECT_TRUE(elsewhere->Checked()) << "another parent is another set";
  EXPECT_EQ(clicks, 1);
  // Checking the already checked b from code fires nothing.
  b->SetChecked(true);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qn::ui::testing
