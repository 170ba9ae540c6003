// The case save on the demo's main window: each check that stops it, with its message and the
// control keeping the focus, writes nothing; a saved matter stores the panels' values; a dummy's
// changes reach its receptors only after its own post and never its closing; and everything a save
// writes is one transaction, so a lock refused at a receptor or at the reserve line leaves every
// file as it was and the screen on the stored values.
#include <algorithm>
#include <functional>
#include <ostream>
#include <tuple>

#include "casewindow/tests/CaseSaveFixture.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/tests/ReleasingClock.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/base/DateTime.h"
#include "framework/base/StringList.h"
#include "framework/ui/CheckBox.h"
#include "framework/ui/Screen.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

using qn::core::testing::ReleasingClock;
using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kCallSupport = "\r\rPlease contact Vantor, Inc. for assistance.";
const AnsiString kApplyQuestion =
    "Do you wish to apply changes made to this Dummy case to all of its Receptor cases?\r\r(This feature cannot be used "
    "to close Receptor cases. They must be edited individually.)";
const AnsiString kLockQuestion = "A record lock was encountered.  Retry?";
const AnsiString kRequired = "A valid entry is required.";

class CaseSaveTest : public CaseSaveFixture {
 protected:
  // The files a save may write, byte for byte.
  std::vector<std::string> fileBytes() const {
    std::vector<std::string> all;
    for (const char* file : {"YCase.qf", "Cdesc.qf", "FSplit.qf"})
      all.push_back(qn::testing::readFileText(dataDir() + "/" + file));
    return all;
  }
  std::vector<std::string> records() const { return {dump("YCase.qf"), dump("Cdesc.qf"), dump("FSplit.qf")}; }
  void setDepartment(const char* code) { DepartmentF->TableCode->SetText(code); }
  // A save of BRIGHT-10 with its department changed, the receptors asked for.
  void dummySaveOnce(const char* department) {
    showMatter("BRIGHT", "10");
    edit();
    setDepartment(department);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kApplyQuestion, mrYes);
    save();
  }
};

// One check that stops the save: what the user changed, the boxes it shows with their answers, the
// control keeping the focus, and whether the record is given up.
struct FailedCheck {
  const char* name;
  const char* client;
  const char* suffix;
  std::function<void(TDataSet& Case)> change;
  std::vector<std::tuple<TMsgDlgType, AnsiString, TModalResult>> boxes;
  std::function<TWinControl*()> focused;  // nullptr: the focus is not the check's
  bool cancelled;
};

void PrintTo(const FailedCheck& check, std::ostream* out) { *out << check.name; }

const FailedCheck kFailedChecks[] = {
    {"OpeningDate", "ADAMS", "1", [](TDataSet&) { BillingBoxF->DateOpened->SetDate(EncodeDate(2030, 1, 2)); },
     {{mtConfirmation,
       "You have changed the OPEN date for this matter from 04/12/23 to 01/02/30.\r\rAre you SURE that's what you "
       "intended to do?\r\rSelect CANCEL to abort this change or YES to continue with save.",
       mrCancel}},
     nullptr, false},
    {"Description", "ADAMS", "1", [](TDataSet&) { CaseDescriptionF->CaseDescription->SetText("  "); },
     {{mtError, "A case description is required.", mrOk}}, [] { return CaseDescriptionF->CaseDescription; }, false},
    {"Department", "ADAMS", "1", [](TDataSet&) { DepartmentF->TableCode->SetText("ZZ"); }, {{mtWarning, kRequired, mrOk}},
     [] { return DepartmentF->TableCode; }, false},
    {"CaseType1", "ADAMS", "1", [](TDataSet&) { CaType1F->TableCode->SetText("ZZ"); }, {{mtWarning, kRequired, mrOk}},
     [] { return CaType1F->TableCode; }, false},
    {"CaseType2", "ADAMS", "1",
     [](TDataSet&) {
       SysopSettings.ValCa2 = "Y";
       CaType2F->TableCode->SetText("ZZ");
     },
     {{mtWarning, kRequired, mrOk}}, [] { return CaType2F->TableCode; }, false},
    {"CaseType3", "ADAMS", "1",
     [](TDataSet&) {
       SysopSettings.ValCa3 = "Y";
       CaType3F->TableCode->SetText("ZZ");
     },
     {{mtWarning, kRequired, mrOk}}, [] { return CaType3F->TableCode; }, false},
    {"StatementMessage", "ADAMS", "1",
     [](TDataSet&) {
       SysopSettings.ValStmt = "Y";
       StMsgF->TableCode->SetText("ZZ");
     },
     {{mtWarning, kRequired, mrOk}}, [] { return StMsgF->TableCode; }, false},
    {"InactiveAttorneyKeptOff", "ADAMS", "1", [](TDataSet&) { RA2F->CCACode->SetText("OML"); },
     {{mtError, "The employee you have entered is currently inactive.", mrOk},
      {mtConfirmation, "Are you sure you wish to assign this employee as your Responsible Attorney 2?", mrNo}},
     [] { return RA2F->CCACode; }, false},
    {"ClientOutOfSync", "ADAMS", "1", [](TDataSet&) { ClientCaseLookF1->ClientCode->SetText("NOSUCH"); },
     {{mtError, "Client and Case files out of sync.\rThis record will not be saved." + kCallSupport, mrOk}}, nullptr, true},
    {"InactiveClientNewMatter", "ELLIS", "2", [](TDataSet&) { CaseDescriptionF->CaseDescription->SetText("Ellis estate"); },
     {{mtError, "The client ELLIS is inactive.  You may not assign any new mattters to it." + kCallSupport, mrOk}}, nullptr,
     true},
    {"InactiveClientReopened", "ELLIS", "1",
     [](TDataSet& Case) {
       Case.FieldByName("Case Status 1")->SetAsString("");
       RA1F->CCACode->SetText("AMB");
     },
     {{mtError,
       "The client ELLIS is inactive.  All of the matters assigned to it must remain closed.  To re-open any "
       "assigned matters, go to the client screen and uncheck the 'Make this client inactive' box.",
       mrOk}},
     nullptr, true},
    {"ClosingDate", "ADAMS", "1", [](TDataSet&) { BillingBoxF->DateClosed->SetDate(EncodeDate(2095, 6, 1)); },
     {{mtError, "Invalid date!  Please re-enter or\rcontact Vantor, Inc. for assistance.", mrOk}},
     [] { return BillingBoxF->DateClosed; }, false},
};

class FailedCheckTest : public CaseSaveTest, public ::testing::WithParamInterface<FailedCheck> {
 protected:
  void TearDown() override {
    SysopSettings = sysop;
    CaseSaveTest::TearDown();
  }
  const SysopSettingsValues sysop = SysopSettings;
};

TEST_P(FailedCheckTest, TellsWhyKeepsTheFocusOnTheFaultAndWritesNothing) {
  const FailedCheck& check = GetParam();
  showMatter(check.client, check.suffix);
  edit();
  check.change(*dm->Case1_);
  const std::vector<std::string> before = records();
  const TCursor cursor = Screen->Cursor();
  {
    ScriptedMessageBoxes answers;
    for (const auto& [kind, text, answer] : check.boxes) answers.expect(kind, text, answer);
    save();
  }
  EXPECT_EQ(records(), before) << "nothing written";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(Screen->Cursor(), cursor) << "the hourglass is gone";
  if (check.focused) {
    EXPECT_EQ(Screen->ActiveControl(), check.focused());
  }
  EXPECT_EQ(dm->Case1_->State() == dsBrowse, check.cancelled);
  if (check.name == std::string("OpeningDate")) {
    EXPECT_EQ(BillingBoxF->DateOpened->Text(), "04/12/23") << "the old date is back";
  }
}

INSTANTIATE_TEST_SUITE_P(CaseSave, FailedCheckTest, ::testing::ValuesIn(kFailedChecks),
                         [](const ::testing::TestParamInfo<FailedCheck>& info) { return std::string(info.param.name); });

TEST_F(CaseSaveTest, AnInactiveAttorneyAcceptedAtTheQuestionIsSaved) {
  showMatter("ADAMS", "1");
  edit();
  RA2F->CCACode->SetText("OML");
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtError, "The employee you have entered is currently inactive.")
        .expect(mtConfirmation, "Are you sure you wish to assign this employee as your Responsible Attorney 2?", mrYes);
    save();
  }
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(Trim(stored("ADAMS", "1", "Resp Atty 2")), "OML");
}

TEST_F(CaseSaveTest, AMatterThatExistsClosedGivesTheClosedMatterTextAndNothingIsWritten) {
  showMatter("ADAMS", "7");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Another matter");
  // The suffix of the closed ADAMS-2, which the header's hidden closed matters did not show.
  ClientCaseLookF1->CaseSuffix->SetText("2");
  const std::vector<std::string> before = records();
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtError,
                   "This matter already exists and has been closed.\r\rTo make changes to it, go to Options and uncheck "
                   "Hide Closed Cases.");
    save();
  }
  EXPECT_EQ(records(), before);
  EXPECT_TRUE(SaveIncomplete);
}

TEST_F(CaseSaveTest, AnEditedMatterStoresThePanelsValuesAndANewMatterItsKeysAndZeroAmounts) {
  showMatter("ADAMS", "1");
  const AnsiString opened = stored("ADAMS", "1", "Date Opened");
  const AnsiString costBudget = stored("ADAMS", "1", "Cost Budget $");
  edit();
  ClientCaseLookF1->AltBillFormat->SetText("");
  CaseMiscF->FeeBudget->SetText("0");
  RA3F->CCACode->SetText("");
  BillingBoxF->RTFeesCB->SetChecked(true);
  BillingBoxF->RTSalesTaxCB->SetChecked(true);
  FCSalesTaxF->CBFees->SetChecked(true);
  FCSalesTaxF->CBIndirectCosts->SetChecked(true);
  save();
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(stored("ADAMS", "1", "Alt Billing Format"), "###");
  EXPECT_EQ(stored("ADAMS", "1", "Ret Transfer Code"), "Q");
  EXPECT_EQ(stored("ADAMS", "1", "Sales Tax"), "5");
  EXPECT_EQ(stored("ADAMS", "1", "Fee Budget $"), "0") << "the unset amount as the field keeps it";
  EXPECT_EQ(stored("ADAMS", "1", "Cost Budget $"), costBudget) << "what the bound edit holds";
  EXPECT_EQ(stored("ADAMS", "1", "Date Opened"), opened) << "the date shown is stored again";
  EXPECT_FALSE(Trim(opened).empty());
  EXPECT_EQ(reserveLine("ADAMS", "1"), "N") << "a matter without a reserve line gets one";
  EXPECT_NE(dump("YCase.qf").find("\"text\":\"....ADAMS        1"), std::string::npos);

  // The same matter saved again unchanged: the reserve line is not written again.
  const std::string lines = dump("Cdesc.qf");
  edit();
  save();
  EXPECT_EQ(dump("Cdesc.qf"), lines);

  showMatter("ADAMS", "12");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Adams trust");
  save();
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(stored("ADAMS", "12", "Case Suffix"), "     12");
  EXPECT_EQ(stored("ADAMS", "12", "CaseClient"), "12     ADAMS");
  EXPECT_EQ(stored("ADAMS", "12", "RJCaseClient"), "     12ADAMS");
  EXPECT_EQ(stored("ADAMS", "12", "CTD act fees"), "0");
  EXPECT_EQ(stored("ADAMS", "12", "Resp Atty 3"), "");
  EXPECT_EQ(reserveLine("ADAMS", "12"), "N");
}

TEST_F(CaseSaveTest, ADummysChangedDepartmentReachesItsReceptorsButNotItsClosing) {
  showMatter("BRIGHT", "10");
  edit();
  setDepartment("LT");
  // As the billing box's key puts it into the record.
  dm->Case1_->FieldByName("Case Status 1")->SetAsString("X");
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kApplyQuestion, mrYes);
    save();
  }
  EXPECT_FALSE(SaveIncomplete);
  for (const auto& [client, suffix] : {std::pair{"BRIGHT", "2"}, std::pair{"DELTA", "2"}}) {
    EXPECT_EQ(stored(client, suffix, "Department Code"), "LT") << client << "-" << suffix;
    EXPECT_EQ(stored(client, suffix, "Case Status 1"), "") << "receptors are never closed this way";
  }
  EXPECT_EQ(stored("BRIGHT", "10", "Case Status 1"), "X");
}

TEST_F(CaseSaveTest, AFailedCheckWithTheReceptorsRequestedCarriesNothingAndKeepsTheRequest) {
  showMatter("BRIGHT", "10");
  edit();
  setDepartment("LT");
  CaseDescriptionF->CaseDescription->SetText("");
  ApplyToReceptorsRequested = true;
  const std::vector<std::string> before = records();
  {
    ScriptedMessageBoxes answers;
    answers.expect(mtError, "A case description is required.");
    save();
  }
  EXPECT_EQ(records(), before);
  EXPECT_TRUE(ApplyToReceptorsRequested) << "for the next save";
}

TEST_F(CaseSaveTest, WithTheAuditTrailOnTheDummysChangeStillReachesItsReceptorsAndIsAuditedOnce) {
  StringList audit;
  StringList* const savedList = SessionAuditList;
  const bool savedOn = AuditTrailOn;
  SessionAuditList = &audit;
  AuditTrailOn = true;
  dummySaveOnce("LT");
  SessionAuditList = savedList;
  AuditTrailOn = savedOn;
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_EQ(stored("BRIGHT", "2", "Department Code"), "LT");
  EXPECT_EQ(stored("DELTA", "2", "Department Code"), "LT");
  int departmentLines = 0;
  for (int i = 0; i < audit.Count(); ++i) departmentLines += audit[i].rfind("  Department: ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(departmentLines, 1) << "the committed save is audited once";
}

// The other workstation holds DELTA-2, a receptor of BRIGHT-10: the dummy's save waits, asks, and on
// No leaves every file as it was; once the lock goes, the same save stores all three.
TEST_F(CaseSaveTest, ARefusedReceptorLockRollsTheWholeSaveBackAndAYesAfterTheReleaseStoresAll) {
  dummySaveOnce("RE");  // the reserve line exists from here on
  ASSERT_FALSE(SaveIncomplete);
  StringList audit;
  StringList* const savedList = SessionAuditList;
  const bool savedOn = AuditTrailOn;
  SessionAuditList = &audit;
  AuditTrailOn = true;
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/YCase.qf"), 0);
  ASSERT_EQ(other.status("read 0 205 1 " + keyHex("DELTA        2")), 0);

  showMatter("BRIGHT", "10");
  edit();
  setDepartment("LT");
  CaseMiscF->CheckBoxRetainerReserve->SetChecked(true);
  const std::vector<std::string> before = fileBytes();
  SaveIncomplete = true;
  {
    ReleasingClock clock(other, ReleasingClock::Never);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kApplyQuestion, mrYes)
        .expect(mtConfirmation, kLockQuestion, mrNo)
        .expect(mtError, "This matter could not be saved.\r\rError:  Unable to apply the changes you have made to this "
                         "Dummy case to its Receptor cases.  A record lock was encountered." +
                             kCallSupport);
    save();
    EXPECT_GE(clock.milliseconds(), LockRetryInterval) << "asked only after the quiet retry";
  }
  qn::setClock(&clock);
  EXPECT_EQ(fileBytes(), before) << "YCase.qf, Cdesc.qf and FSplit.qf untouched";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(audit.Count(), 0);
  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(Trim(dm->Case1_->FieldByName("Department Code")->AsString()), "RE") << "the stored value, re-read";
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "RE");

  // Held again, the question answered Yes: the other workstation lets go a second later.
  edit();
  setDepartment("LT");
  CaseMiscF->CheckBoxRetainerReserve->SetChecked(true);
  {
    ReleasingClock clock(other, LockRetryInterval + 1000);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kApplyQuestion, mrYes).expect(mtConfirmation, kLockQuestion, mrYes);
    save();
  }
  qn::setClock(&clock);
  SessionAuditList = savedList;
  AuditTrailOn = savedOn;
  EXPECT_GT(audit.Count(), 0) << "the committed save is audited";
  EXPECT_FALSE(SaveIncomplete);
  for (const auto& [client, suffix] : {std::pair{"BRIGHT", "10"}, std::pair{"BRIGHT", "2"}, std::pair{"DELTA", "2"}})
    EXPECT_EQ(stored(client, suffix, "Department Code"), "LT") << client << "-" << suffix;
  EXPECT_EQ(reserveLine("BRIGHT", "10"), "Y");
}

TEST_F(CaseSaveTest, ARefusedLockOnTheReserveLineRollsTheSaveBack) {
  dummySaveOnce("RE");
  ASSERT_EQ(reserveLine("BRIGHT", "10"), "N");
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  ASSERT_EQ(other.status("read 0 205 1 " + keyHex("BRIGHT      1099")), 0);

  showMatter("BRIGHT", "10");
  edit();
  setDepartment("LT");
  CaseMiscF->CheckBoxRetainerReserve->SetChecked(true);
  const std::vector<std::string> before = fileBytes();
  {
    ReleasingClock clock(other, ReleasingClock::Never);
    ScriptedMessageBoxes answers;
    answers.expect(mtConfirmation, kApplyQuestion, mrYes)
        .expect(mtConfirmation, kLockQuestion, mrNo)
        .expect(mtError, "This matter could not be saved.\r\rError:  A record lock was encountered." + kCallSupport);
    save();
  }
  qn::setClock(&clock);
  EXPECT_EQ(fileBytes(), before);
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "RE");
  EXPECT_EQ(reserveLine("BRIGHT", "10"), "N");
}

}  // namespace
}  // namespace casewindow_test
