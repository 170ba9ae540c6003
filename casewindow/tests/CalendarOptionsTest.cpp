// The calendar's attorney order: the include commands of the menu and the dialog choosing the slot
// a role's attorney takes.
#include <gtest/gtest.h>

#include "casewindow/calendar/AttyOrdF.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/tests/CalendarWindowFixture.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/controls/RadioButton.h"
#include "framework/ui/controls/RadioButtonGroup.h"
#include "framework/ui/controls/TextLabel.h"

namespace casewindow_test {
namespace {

class CalendarOptionsTest : public CalendarWindowFixture {
 protected:
  std::vector<std::string> roleLabels() {
    std::vector<std::string> out;
    for (int k = 1; k <= 6; ++k) out.push_back(caseF->LabelAttyB[k]->Caption());
    return out;
  }
};

// With order "1230" role 2 holds digit 2; unchecking it through the shared click handler, given
// IncRA2 as sender, is expected to zero that one digit, giving "1030", and to store both the order
// and "N" for the role with the host.
TEST_F(CalendarOptionsTest, UncheckingARoleTakesItsDigitOutOfTheOrderAndRelabels) {
  AttyOrder = "1230";
  caseF->calendarEntry().LabelAttorneyRoles();
  caseF->IncRA2->SetChecked(true);
  caseF->IncRA1Click(caseF->IncRA2);
  EXPECT_FALSE(caseF->IncRA2->Checked());
  EXPECT_EQ(AttyOrder, "1030");
  EXPECT_EQ(host("IncAttyOrder"), "1030");
  EXPECT_EQ(host("CalIncRA2"), "N");
  // Label k shows the role whose digit is k: after "1030" only slots 1 and 3 are filled, and
  // Atty[2] loses its tag while Atty[3] keeps 3.
  EXPECT_EQ(roleLabels(), (std::vector<std::string>{"RA1", "", "RA3", "", "", ""}));
  EXPECT_EQ(caseF->Atty[2]->Tag(), 0);
  EXPECT_EQ(caseF->Atty[3]->Tag(), 3);
}

// Role 4's digit is the fourth character, so each choice writes its slot there; for example choice
// 1 turns "0000" into "0004".
TEST_F(CalendarOptionsTest, TheDialogsChoicesStandForSlotsOneFourTwoFiveThreeSix) {
  const int slotOfChoice[] = {1, 4, 2, 5, 3, 6};
  for (int choice = 0; choice < 6; ++choice) {
    // A new dialog for each choice keeps one pass's Order and Confirmed from reaching the next.
    TAttyOrdF dialog(nullptr);
    dialog.Role = 4;
    dialog.Order = "0000";
    dialog.FormShow(&dialog);
    dialog.RadioGroup1->SetItemIndex(choice);
    dialog.SaveBitBtnClick(dialog.SaveBitBtn);
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_EQ(dialog.Order, "000" + std::to_string(slotOfChoice[choice])) << choice;
  }
}

// "1230" takes slots 1 to 3, so choices 0, 2 and 4 are off. In "0040" slot 4 is taken and a named
// default attorney also takes slot 1, so choices 0 and 1 are off.
TEST_F(CalendarOptionsTest, TheDialogDisablesTakenSlotsAndTheDefaultAttorneysFirstSlot) {
  struct Case {
    const char* order;
    const char* defaultFirst;
    std::vector<bool> enabled;  // by choice 0..5 (slots 1, 4, 2, 5, 3, 6)
    const char* defaultLabel;
  };
  const Case cases[] = {
      {"1230", "", {false, true, false, true, false, true}, ""},
      {"0040", "AMB", {false, false, true, true, true, true}, "Current attorney (AMB) is listed first."},
      {"0005", "", {true, true, true, true, true, true}, ""},  // the role's own slot stays choosable
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order);
    TAttyOrdF dialog(nullptr);
    dialog.Role = 4;
    dialog.Order = c.order;
    dialog.DefaultFirst = c.defaultFirst;
    dialog.FormShow(&dialog);
    for (int choice = 0; choice < 6; ++choice)
      EXPECT_EQ(dialog.RadioGroup1->Buttons(choice)->Enabled(), c.enabled[choice]) << choice;
    EXPECT_EQ(dialog.LabelDefault->Caption(), c.defaultLabel);
    EXPECT_EQ(dialog.LabelHeading->Caption(), " List Client Coordinating Attorney as ");
  }
  // Role 2 with digit 0 is shown unassigned. Saving after FormShow with no choice set gives this
  // prompt and leaves Confirmed false.
  TAttyOrdF dialog(nullptr);
  dialog.Role = 2;
  dialog.Order = "1030";
  dialog.FormShow(&dialog);
  EXPECT_EQ(dialog.LabelRoles[1]->Caption(), "Responsible Attorney 2:  (Unassigned)");
  EXPECT_EQ(dialog.LabelRoles[2]->Caption(), "Responsible Attorney 3:  Third listed attorney");
  boxes->expect(mtInformation,
                "Please indicate the position in which you want Responsible Attorney 2 to appear on Calendar items.");
  dialog.SaveBitBtnClick(dialog.SaveBitBtn);
  EXPECT_FALSE(dialog.Confirmed);
}

}  // namespace
}  // namespace casewindow_test
