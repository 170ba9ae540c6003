// What the idle handler does for the header and the dialogs on the demo's case screen: one jump
// per idle cycle (the client screen the header asked for, then the billing format), the mark a
// saved fee split leaves taken off the matter once.
#include "casewindow/tests/CaseSaveFixture.h"
#include "core/Globals.h"
#include "framework/ui/Screen.h"

namespace casewindow_test {
namespace {

const AnsiString kNoAccess = "Sorry, you don't have access to this function.";

class IdleJumpsTest : public CaseSaveFixture {
 protected:
  void SetUp() override {
    CaseSaveFixture::SetUp();
    saved = {ActiveFileRights[1], ActiveFileRights[3], ActiveFileRights[6], ActiveFileRights[8]};
    savedCalendarMode = CalendarMode;
  }
  void TearDown() override {
    ActiveFileRights[1] = saved[0];
    ActiveFileRights[3] = saved[1];
    ActiveFileRights[6] = saved[2];
    ActiveFileRights[8] = saved[3];
    CalendarMode = savedCalendarMode;
    AddClientRequested = false;
    caseF->BillingFormatJumpPending = false;
    CaseSaveFixture::TearDown();
  }
  void idleCycle() { ASSERT_TRUE(Application->runUntilIdle()); }
  AnsiString status2() { return Trim(dm->Case1_->FieldByName("Case Status 2")->AsString()); }

  std::array<AnsiString, 4> saved;
  bool savedCalendarMode = false;
};

TEST_F(IdleJumpsTest, TheClientScreenTheHeaderAskedForComesFirstAndTheBillingFormatAtTheNextCycle) {
  showMatter("ADAMS", "1");
  ActiveFileRights[6] = ActiveFileRights[8] = "N";
  AddClientRequested = true;
  caseF->BillingFormatJumpPending = true;
  boxes->expect(mtInformation, kNoAccess);
  idleCycle();
  EXPECT_FALSE(AddClientRequested);
  EXPECT_TRUE(caseF->BillingFormatJumpPending) << "one jump per cycle";
  EXPECT_FALSE(caseF->BillingFormatEditing);
  idleCycle();
  EXPECT_FALSE(caseF->BillingFormatJumpPending);
  EXPECT_TRUE(caseF->BillingFormatEditing);
  EXPECT_EQ(caseF->RecordStateText, "Editing Current Record");
  EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->AltBillFormat);
}

TEST_F(IdleJumpsTest, TheCalendarWithoutTheFirstOrThirdFileRightIsRefusedTheBillingFormat) {
  CalendarMode = true;
  ActiveFileRights[1] = ActiveFileRights[3] = "N";
  caseF->BillingFormatJumpPending = true;
  boxes->expect(mtInformation, kNoAccess);
  idleCycle();
  EXPECT_FALSE(caseF->BillingFormatJumpPending);
  EXPECT_FALSE(caseF->BillingFormatEditing);
}

TEST_F(IdleJumpsTest, ASavedFeeSplitTakesThePendingMarkOffTheMatterOnceAndOnlyWithAMarkPending) {
  const struct {
    const char* name;
    bool splitSaved, dummyMark, receptorMark;
    bool takenOff;
  } rows[] = {{"dummy mark", true, true, false, true},
              {"receptor mark", true, false, true, true},
              {"split not saved", false, true, true, false},
              {"no mark", true, false, false, false}};
  showMatter("BRIGHT", "10");
  ASSERT_EQ(status2(), "D");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FeeSplitPending = row.splitSaved;
    DummyMarkPending = row.dummyMark;
    ReceptorMarkPending = row.receptorMark;
    idleCycle();
    EXPECT_EQ(dm->Case1_->State(), row.takenOff ? dsEdit : dsBrowse);
    EXPECT_EQ(status2(), row.takenOff ? "" : "D");
    if (dm->Case1_->State() == dsEdit) dm->Case1_->Cancel();
  }
  // Stored blank, the matter is not put into edit again at each cycle.
  FeeSplitPending = DummyMarkPending = true;
  idleCycle();
  dm->Case1_->Post();
  idleCycle();
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
}

}  // namespace
}  // namespace casewindow_test
