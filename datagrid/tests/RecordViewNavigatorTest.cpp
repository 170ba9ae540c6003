// The navigator panel at the top of the record view form: the navigator the dialog makes, or one
// it borrows from the owner form for as long as the form is open.
#include <gtest/gtest.h>

#include "datagrid/controls/DBNavigator.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "datagrid/tests/RecordViewDialogFixture.h"
#include "framework/ui/controls/Panel.h"

using recordviewtest::RecordViewDialogTest;

namespace {

using RecordViewNavigatorTest = RecordViewDialogTest;

// Run once flat and once not flat. The navigator sits on its panel at left 8, with top 1 when flat
// and 8 otherwise, height 25, and 10 narrower than the panel. The record panel starts right under
// the navigator panel.
TEST_F(RecordViewNavigatorTest, TheMadeNavigatorSitsOnItsPanelAboveTheRecord) {
  struct Case {
    bool flat;
    int top;
  };
  // NavigatorFlat is set before each Run because the form and its navigator are built when the
  // dialog runs.
  for (const Case c : {Case{true, 1}, Case{false, 8}}) {
    SCOPED_TRACE(c.flat);
    dialog->NavigatorFlat = c.flat;
    // Run could return without calling the script, which would pass every check silently; ran
    // catches that.
    bool ran = false;
    Run([&](TdcRecordViewForm& form) {
      ran = true;
      TdcDBNavigator* navigator = form.Navigator;
      TPanel* panel = form.NavigatorPanel;
      ASSERT_NE(navigator, nullptr);
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(navigator->Parent(), panel);
      EXPECT_TRUE(navigator->Visible());
      EXPECT_EQ(navigator->Flat(), c.flat);
      EXPECT_EQ(navigator->DataSource(), &source);
      EXPECT_EQ(navigator->AutosizeStyle(), asNone);
      EXPECT_TRUE(navigator->ShowHint());
      EXPECT_EQ(navigator->Left(), 8);
      EXPECT_EQ(navigator->Top(), c.top);
      EXPECT_EQ(navigator->Height(), 25);
      if (c.flat) {
        // Only the flat case pins the panel's height, to the navigator's 25 plus 2.
        EXPECT_EQ(panel->Height(), navigator->Height() + 2) << "a flat navigator's panel hugs it";
      }
      EXPECT_GT(panel->Width(), 10);
      // With a panel 300 wide, the navigator is 290 wide; starting at left 8 it ends at 298, 2
      // short of the panel's edge.
      EXPECT_EQ(navigator->Width(), panel->Width() - 10);
      EXPECT_EQ(panel->Top(), 0);
      EXPECT_EQ(form.RecordPanel->Top(), panel->Height()) << "the record lies below the navigator";
    });
    EXPECT_TRUE(ran);
  }
}

// A button stays in the navigator when its style is left out of NavigatorButtons, but it is
// hidden. Only the styles in the set show.
TEST_F(RecordViewNavigatorTest, TheMadeNavigatorShowsTheDialogsButtons) {
  dialog->NavigatorButtons = {nbsFirst, nbsNext, nbsPost};
  Run([&](TdcRecordViewForm& form) {
    ASSERT_NE(form.Navigator, nullptr);
    TdcNavButtons* buttons = form.Navigator->Buttons();
    // Requiring at least one button keeps the loop from passing with nothing checked.
    ASSERT_GT(buttons->Count(), 0);
    for (int i = 0; i < buttons->Count(); ++i) {
      const TdcNavButton* button = buttons->GetButton(i);
      SCOPED_TRACE(kNavButtonStyleType.NameOf(button->Style()));
      EXPECT_EQ(button->Visible(), dialog->NavigatorButtons.Contains(button->Style()));
    }
  });
}

// With rvoHideNavigator, neither the navigator nor its panel is made, and the record panel moves
// up to the top.
TEST_F(RecordViewNavigatorTest, HidingTheNavigatorLeavesTheRecordAtTheTop) {
  dialog->Options.Include(rvoHideNavigator);
  Run([&](TdcRecordViewForm& form) {
    EXPECT_EQ(form.Navigator, nullptr);
    EXPECT_EQ(form.NavigatorPanel, nullptr);
    EXPECT_EQ(form.RecordPanel->Top(), 0);
  });
}

// The owner form's navigator is lent to the form, modal or not, and goes back hidden.
TEST_F(RecordViewNavigatorTest, ABorrowedNavigatorGoesBackHidden) {
  // The modal pass runs the form through Run. The non-modal pass gets the form back open from
  // Execute, closes it with CancelClick, and then Form() is null.
  for (const bool modal : {true, false}) {
    SCOPED_TRACE(modal);
    auto* own = new TdcDBNavigator(&ownerForm);
    own->SetParent(&ownerForm);
    own->Show();
    dialog->SetNavigator(own);
    // The navigator hides as soon as the dialog is given it, before any form exists.
    EXPECT_FALSE(own->Visible()) << "a navigator given to the dialog hides";
    if (modal) dialog->Options.Include(rvoModalForm);
    else dialog->Options.Exclude(rvoModalForm);
    auto lent = [&](TdcRecordViewForm& form) {
      EXPECT_EQ(form.Navigator, own);
      EXPECT_EQ(own->Parent(), form.NavigatorPanel);
      EXPECT_TRUE(own->Visible());
      EXPECT_EQ(own->DataSource(), &source);
    };
    if (modal) {
      Run(lent);
    } else {
      ASSERT_TRUE(dialog->Execute());
      ASSERT_NE(dialog->Form(), nullptr);
      lent(*dialog->Form());
      dialog->CancelClick();
      EXPECT_EQ(dialog->Form(), nullptr);
    }
    // Once the form has closed, the lent navigator is back on the owner form and still hidden.
    EXPECT_EQ(own->Parent(), &ownerForm);
    EXPECT_FALSE(own->Visible());
    // Freeing the navigator must clear the dialog's reference to it. Each pass makes a new
    // navigator.
    delete own;
    EXPECT_EQ(dialog->Navigator(), nullptr) << "a freed navigator is forgotten";
  }
}

}  // namespace
