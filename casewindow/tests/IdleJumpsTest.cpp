// What the idle handler does for the header and the dialogs on the demo's case screen: one jump
// per idle cycle (the client screen the header asked for, then the billing format), a receptor or
// dummy mark typed into the billing box whose fee split is wanting taken off the matter once.
#include <functional>
#include <utility>

#include "casewindow/tests/CaseSaveFixture.h"
#include "core/Globals.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "dialogs/FeeSplitF.h"
#include "editors/DBEdit.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"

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

TEST_F(IdleJumpsTest, AWantingFeeSplitTakesThePendingMarkOffTheMatterOnceAndOnlyWithAMarkPending) {
  const struct {
    const char* name;
    bool splitWanting, dummyMark, receptorMark;
    bool takenOff;
  } rows[] = {{"dummy mark", true, true, false, true},
              {"receptor mark", true, false, true, true},
              {"split not wanting", false, true, true, false},
              {"no mark", true, false, false, false}};
  showMatter("BRIGHT", "10");
  ASSERT_EQ(status2(), "D");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    FeeSplitPending = row.splitWanting;
    DummyMarkPending = row.dummyMark;
    ReceptorMarkPending = row.receptorMark;
    idleCycle();
    EXPECT_EQ(dm->Case1_->State(), row.takenOff ? dsEdit : dsBrowse);
    EXPECT_EQ(status2(), row.takenOff ? "" : "D");
    if (row.takenOff) { EXPECT_FALSE(FeeSplitPending || DummyMarkPending || ReceptorMarkPending) << "taken off once"; }
    if (dm->Case1_->State() == dsEdit) dm->Case1_->Cancel();
  }
  // Stored blank, the matter is not put into edit again at each cycle.
  FeeSplitPending = DummyMarkPending = true;
  idleCycle();
  dm->Case1_->Post();
  idleCycle();
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
}

// The fee split the billing box opens for a new receptor or dummy mark, as the user leaves it:
// the mark stays only with a split behind it (or a dummy the user chose to keep without one, which
// the save warns about); otherwise the next idle cycle takes it off the screen's matter, and the
// save stores the matter without it.
TEST_F(IdleJumpsTest, AMarkTypedIntoTheBillingBoxStaysOnlyWithItsFeeSplit) {
  using Visit = std::function<void(TFeeSplitF&)>;
  const Visit cancelTheDummy = [this](TFeeSplitF& form) {
    boxes->expect(mtConfirmation, "Are you sure you want to cancel this operation?", mrYes);
    form.FSplitRecordViewDialog->CancelClick();
  };
  // Save pressed once the record dialog has closed, as the user presses it next: a call posted
  // with the OK would run inside the dialog's own loop, before the OK has been handled.
  TFeeSplitF* saving = nullptr;
  int saveWaits = 0;
  std::function<void()> saveOnceTheDialogHasClosed = [&] {
    if (saving->FSplitRecordViewDialog->Form() && ++saveWaits < 1000)
      return qn::ui::postCall(saveOnceTheDialogHasClosed);
    saving->BitBtn1Click(nullptr);
  };
  const Visit giveBrightTen = [&](TFeeSplitF& form) {
    form.FSplit->FieldByName("DummyClient")->SetAsString("BRIGHT");
    form.FSplit->FieldByName("DummyCase")->SetAsString("10");
    form.FSplitRecordViewDialog->OKClick();
    saving = &form;
    qn::ui::postCall(saveOnceTheDialogHasClosed);
  };
  // The dummy's fee split shown: CARVER-1 added as its receptor, then the form closed without Save.
  const Visit addCarverAndGiveUp = [](TFeeSplitF& form) {
    const AnsiString right = std::exchange(ActiveFunctionRights[14], "Y");
    qn::ui::postCall([&form] {
      form.FSplit->FieldByName("ReceptorClient")->SetAsString("CARVER");
      form.FSplit->FieldByName("ReceptorCase")->SetAsString("1");
      form.FSplitRecordViewDialog->OKClick();
    });
    form.AddReceptorClick(nullptr);
    ActiveFunctionRights[14] = right;
    EXPECT_EQ(form.FeeTotal(), 0) << "CARVER-1 was added at 0 %";
    form.SetModalResult(mrCancel);
  };
  const struct {
    const char* what;
    char key;
    Visit visit;  // in the record dialog the form opens with, or in the form for a dummy
    bool closeTheForm;  // no record dialog: the form is closed as shown
    TModalResult keepDummy;  // the answer to removing the dummy status
    const char* statusAfter;
    bool receptorRow;
  } rows[] = {
      {"dummy kept without receptors", 'D', nullptr, true, mrNo, "D", false},
      {"dummy whose receptor was given up", 'D', addCarverAndGiveUp, false, mrNone, "", false},
      {"receptor given no dummy", 'R', cancelTheDummy, false, mrNone, "", false},
      {"receptor given a dummy and saved", 'R', giveBrightTen, false, mrNone, "R", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    showMatter("ADAMS", "1");
    ASSERT_EQ(status2(), "");
    bool visited = false;
    int waits = 0;
    std::function<void()> visit = [&] {
      auto* form = dynamic_cast<TFeeSplitF*>(BillingBoxF->FindComponent("FeeSplitF"));
      TdcRecordViewForm* view = form ? form->FSplitRecordViewDialog->Form() : nullptr;
      const bool ready =
          row.key == 'D' ? form && form->InVisit() : view && view->ModalResult() == mrNone;
      if (!ready) {
        if (++waits < 1000) qn::ui::postCall(visit);
        return;
      }
      visited = true;
      if (row.closeTheForm) {
        boxes->expect(mtConfirmation, "Remove this case's status as a Dummy?", row.keepDummy);
        form->SetModalResult(mrCancel);
      } else {
        row.visit(*form);
      }
    };
    qn::ui::postCall(visit);
    BillingBoxF->BillingStatus2->SetFocus();
    BillingBoxF->BillingStatus2->SelectAll();
    QTest::keyClick(BillingBoxF->BillingStatus2->Window(), row.key);
    ASSERT_TRUE(visited) << "the fee split was shown for the new status";
    idleCycle();
    EXPECT_EQ(Trim(BillingBoxF->BillingStatus2->Text()), row.statusAfter);
    EXPECT_FALSE(FeeSplitPending || DummyMarkPending || ReceptorMarkPending);
    EXPECT_EQ(dump("FSplit.qf").find("ADAMS        1") != std::string::npos, row.receptorRow);
    EXPECT_EQ(Trim(stored("CARVER", "1", "Case Status 2")), "") << "the given-up receptor is none";
    if (row.key == 'D') {
      dm->Case1_->Cancel();
      continue;
    }
    save();
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
    EXPECT_EQ(Trim(stored("ADAMS", "1", "Case Status 2")), row.statusAfter);
  }
}

}  // namespace
}  // namespace casewindow_test
