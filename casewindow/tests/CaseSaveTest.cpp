// The case save on the demo's main window: each check that stops it, with its message and the
// control keeping the focus, writes nothing; a saved matter stores the panels' values; a dummy's
// changes reach its receptors only after its own post and never its closing; and everything a save
// writes is one transaction, so a lock refused at a receptor or at the reserve line leaves every
// file as it was and the screen on the stored values.
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <tuple>

#include "casewindow/tests/AuditedSession.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "core/DM2.h"
#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "core/tests/ReleasingClock.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBEdit.h"
#include "framework/base/DateTime.h"
#include "framework/base/StringList.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/kernel/Screen.h"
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

// The clock's reading when the lock question is shown; the boxes are answered as scripted before.
struct LockQuestionTime {
  explicit LockQuestionTime(qn::ManualClock& clock) {
    scripted = qn::ui::setMessageBoxPresenter([this, &clock](const MessageBoxRequest& box) {
      if (box.text == kLockQuestion && at == 0) at = clock.milliseconds();
      return scripted(box);
    });
  }
  ~LockQuestionTime() { qn::ui::setMessageBoxPresenter(scripted); }
  LockQuestionTime(const LockQuestionTime&) = delete;
  LockQuestionTime& operator=(const LockQuestionTime&) = delete;

  uint64_t at = 0;
  MessageBoxPresenter scripted;
};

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
  // BRIGHT-10 edited to department LT with the reserve on and saved to its receptors, while the
  // other workstation holds a lock it lets go a second after the lock question's Yes.
  void saveToLitigationWithTheReserve(ServeChild& other) {
    edit();
    setDepartment("LT");
    CaseMiscF->CheckBoxRetainerReserve->SetChecked(true);
    {
      ReleasingClock releasing(other, LockRetryInterval + 1000);
      ScriptedMessageBoxes answers;
      answers.expect(mtConfirmation, kApplyQuestion, mrYes).expect(mtConfirmation, kLockQuestion, mrYes);
      save();
    }
    qn::setClock(&clock);
  }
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
    {"OpeningDateInvalid", "ADAMS", "1", [](TDataSet&) { BillingBoxF->DateOpened->SetDate(EncodeDate(2095, 6, 1)); },
     {{mtConfirmation,
       "You have changed the OPEN date for this matter from 04/12/23 to 06/01/95.\r\rAre you SURE that's what you "
       "intended to do?\r\rSelect CANCEL to abort this change or YES to continue with save.",
       mrYes},
      {mtError, "Invalid date!  Please re-enter orcontact Vantor, Inc. for assistance", mrOk}},
     [] { return BillingBoxF->DateOpened; }, false},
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
// No leaves every file as it was and the typing on the screen; once the lock goes, the same save
// stores all three.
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
    const LockQuestionTime asked(clock);
    save();
    EXPECT_GE(asked.at, LockRetryInterval) << "asked only after the quiet retry";
  }
  qn::setClock(&clock);
  EXPECT_EQ(fileBytes(), before) << "YCase.qf, Cdesc.qf and FSplit.qf untouched";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(audit.Count(), 0);
  EXPECT_EQ(dm->Case1_->State(), dsEdit) << "still the user's edit of the matter";
  EXPECT_EQ(Trim(dm->Case1_->FieldByName("Department Code")->AsString()), "LT") << "the typing stays";
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "LT");
  EXPECT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());

  // Held again, the question answered Yes: the other workstation lets go a second later.
  saveToLitigationWithTheReserve(other);
  SessionAuditList = savedList;
  AuditTrailOn = savedOn;
  EXPECT_GT(audit.Count(), 0) << "the committed save is audited";
  EXPECT_FALSE(SaveIncomplete);
  for (const auto& [client, suffix] : {std::pair{"BRIGHT", "10"}, std::pair{"BRIGHT", "2"}, std::pair{"DELTA", "2"}})
    EXPECT_EQ(stored(client, suffix, "Department Code"), "LT") << client << "-" << suffix;
  EXPECT_EQ(reserveLine("BRIGHT", "10"), "Y");
}

// The other workstation holds BRIGHT-10's reserve line: as with a receptor, the save waits, asks,
// and on No leaves every file and the audit list as stored and the typing on the screen; once the
// lock goes, Yes stores the dummy, its reserve line and both receptors.
TEST_F(CaseSaveTest, ARefusedLockOnTheReserveLineRollsTheSaveBackAndAYesAfterTheReleaseStoresAll) {
  dummySaveOnce("RE");
  ASSERT_EQ(reserveLine("BRIGHT", "10"), "N");
  const AuditedSession audit;
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir() + "/Cdesc.qf"), 0);
  ASSERT_EQ(other.status("read 0 205 1 " + keyHex("BRIGHT      1099")), 0);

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
        .expect(mtError, "This matter could not be saved.\r\rError:  A record lock was encountered." + kCallSupport);
    const LockQuestionTime asked(clock);
    save();
    EXPECT_GE(asked.at, LockRetryInterval) << "asked only after the quiet retry";
  }
  qn::setClock(&clock);
  EXPECT_EQ(fileBytes(), before) << "YCase.qf, Cdesc.qf and FSplit.qf untouched";
  EXPECT_TRUE(SaveIncomplete);
  EXPECT_EQ(audit.list.Count(), 0);
  EXPECT_EQ(dm->Case1_->State(), dsEdit) << "still the user's edit of the matter";
  EXPECT_EQ(Trim(dm->Case1_->FieldByName("Department Code")->AsString()), "LT") << "the typing stays";
  EXPECT_EQ(Trim(DepartmentF->TableCode->Text()), "LT");
  EXPECT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());
  EXPECT_EQ(reserveLine("BRIGHT", "10"), "N");

  // Held again, the question answered Yes: the other workstation lets go a second later.
  saveToLitigationWithTheReserve(other);
  EXPECT_FALSE(SaveIncomplete);
  EXPECT_GT(audit.list.Count(), 0) << "the committed save is audited";
  for (const auto& [client, suffix] : {std::pair{"BRIGHT", "10"}, std::pair{"BRIGHT", "2"}, std::pair{"DELTA", "2"}})
    EXPECT_EQ(stored(client, suffix, "Department Code"), "LT") << client << "-" << suffix;
  EXPECT_EQ(reserveLine("BRIGHT", "10"), "Y");
}

// A stored field's bytes: its place in the matter record and its length.
struct FieldBytes {
  const char* field;
  std::size_t at, length;
  const char* stored;
};

// A matter whose stored dates and fee budget are damaged, saved for another change: the dates show
// as none, nothing is asked about them, and the save writes all three back byte for byte.
TEST_F(CaseSaveTest, DamagedDatesAndAmountsSurviveAnUnrelatedSave) {
  constexpr uint8_t kMatters = 2;
  struct Damage {
    const char* field;
    size_t at;
    AnsiString bytes;
  };
  const Damage damage[] = {{"Date Opened", 162, "99ZZ99"},
                           {"Date Closed", 180, "461399"},
                           {"Fee Budget $", 146, AnsiString("\xAA\xBB\x12\xCD\x00\xFF", 6)}};
  RecordFileDir = DataDir;
  const AnsiString key = Format("%-7s%7s", {AnsiString("ADAMS"), AnsiString("1")});
  auto storedRecord = [&] {
    const bool wasOpen = IsRecordFileOpen(kMatters);
    OpenStandardFile(kMatters);
    uint16_t length = 0;
    GetRecordLength(kMatters, length);
    AnsiString record(length, ' ');
    EXPECT_TRUE(GetEqualRecord(kMatters, key, record, false));
    if (!wasOpen) CloseRecordFile(kMatters);
    return record;
  };
  {
    OpenStandardFile(kMatters);
    uint16_t length = 0;
    GetRecordLength(kMatters, length);
    AnsiString record(length, ' ');
    ASSERT_TRUE(GetEqualRecord(kMatters, key, record, true));
    AnsiString damaged = record;
    for (const Damage& d : damage) damaged.replace(d.at, d.bytes.size(), d.bytes);
    UpdateRecord(kMatters, damaged.substr(4), record);
    CloseRecordFile(kMatters);
  }
  showMatter("ADAMS", "1");
  // The program's own display of the dates, in place of the fixture's.
  caseF->ShowCaseDates();
  TakeCaseSnapshot();
  EXPECT_EQ(BillingBoxF->DateOpened->Text(), "");
  EXPECT_EQ(BillingBoxF->DateClosed->Text(), "");
  edit();
  CaseDescriptionF->CaseDescription->SetText("Estate plan, revised");
  {
    ScriptedMessageBoxes answers;
    save();
  }
  ASSERT_FALSE(SaveIncomplete);
  const AnsiString after = storedRecord();
  EXPECT_EQ(Trim(after.substr(41, 50)), "Estate plan, revised");
  for (const Damage& d : damage)
    EXPECT_EQ(qn::testing::hexText(after.substr(d.at, d.bytes.size())), qn::testing::hexText(d.bytes)) << d.field;
}

TEST_F(CaseSaveTest, ANewMattersRecordHoldsItsKeysBlankCodesAndNoDatesInTheirStoredBytes) {
  showMatter("ADAMS", "12");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  CaseDescriptionF->CaseDescription->SetText("Adams trust");
  save();
  ASSERT_FALSE(SaveIncomplete);
  const std::string record = recordText(dump("YCase.qf"), "ADAMS       12");
  ASSERT_FALSE(record.empty()) << "the matter as another workstation reads it";
  const FieldBytes fields[] = {
      {"Case Suffix", 11, 7, "     12"},
      {"LeftJustCaseSuffix", 122, 7, "12     "},
      {"CaseClient", 411, 14, "12     ADAMS  "},
      {"RJCaseClient", 425, 14, "     12ADAMS  "},
      {"Resp Atty 2", 95, 4, "    "},
      {"Resp Atty 3", 99, 4, "    "},
      {"Case Type 2", 107, 2, "  "},
      {"Case Type 3", 109, 2, "  "},
      {"Date Last Update", 168, 6, "      "},
      {"Date Last Payment", 174, 6, "      "},
      {"Date Closed", 180, 6, "      "},
  };
  for (const FieldBytes& f : fields) EXPECT_EQ(record.substr(f.at, f.length), f.stored) << f.field;
}

// The budget panel's and the threshold's edits as typed, saved in turn on ADAMS-1: "0" and nothing
// hand the record the unset amount, any other text its value; the file keeps what the fields'
// decimals make of it.
TEST_F(CaseSaveTest, AmountsTypedAsZeroOrNothingAreSavedAsTheUnsetAmountAndZeroPointZeroAsZero) {
  const struct {
    const char* typed;
    bool unset;
    double posted;
    const char* stored;
  } rows[] = {{"0.00", false, 0, "0"}, {"250", false, 250, "250"}, {"0", true, 0, "0"}, {"75", false, 75, "75"}, {"", true, 0, "0"}};
  const char* const amounts[] = {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"};
  // The unset amount as each field keeps it (the fields' decimals make it 0 on the demo's files).
  std::map<std::string, double> unset;
  showMatter("ADAMS", "1");
  edit();
  for (const char* name : amounts) {
    dm->Case1_->FieldByName(name)->SetAsFloat(0.0001);
    unset[name] = dm->Case1_->FieldByName(name)->AsFloat();
  }
  dm->Case1_->Cancel();
  std::map<std::string, double> posted;
  dm->Case1_->BeforePost = [&posted, &amounts](TDataSet* Case) {
    for (const char* name : amounts) posted[name] = Case->FieldByName(name)->AsFloat();
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string("typed \"") + row.typed + "\"");
    showMatter("ADAMS", "1");
    edit();
    // Typed over the edit's text; a digit typed and taken back leaves an empty edit changed.
    for (TdcDBEdit* amount : {CaseMiscF->FeeBudget, CaseMiscF->CostBudget, CaseMiscF->RetainerMin, BillingBoxF->Threshhold}) {
      amount->SetFocus();
      amount->SetText("");
      QTest::keyClicks(amount->Window(), (std::string(row.typed) + "1").c_str());
      QTest::keyClick(amount->Window(), Qt::Key_Backspace);
      QTest::keyClick(amount->Window(), Qt::Key_Tab);
      Application->ProcessMessages();
    }
    posted.clear();
    save();
    ASSERT_FALSE(SaveIncomplete);
    for (const char* name : amounts) {
      EXPECT_DOUBLE_EQ(posted[name], row.unset ? unset[name] : row.posted) << name << " as the save handed it to the record";
      EXPECT_EQ(stored("ADAMS", "1", name), row.stored) << name << " as stored";
    }
  }
  dm->Case1_->BeforePost = nullptr;
}

// Amounts stored as the unset amount show in their edits in their own way; a save that changes
// only the department must not report them as changed.
TEST_F(CaseSaveTest, AMatterWithUnsetAmountsSavedWithANewDepartmentIsAuditedForTheDepartmentAlone) {
  {
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
    cases.SetIndexName("1");
    cases.Open();
    ASSERT_TRUE(cases.FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
    cases.Edit();
    for (const char* field : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
      cases.FieldByName(field)->SetAsFloat(0.0001);
    cases.Post();
  }
  const AuditedSession audit;
  showMatter("ADAMS", "1");
  edit();
  setDepartment("LT");
  save();
  ASSERT_FALSE(SaveIncomplete);
  EXPECT_EQ(audit.fieldLines(), std::vector<AnsiString>{"  Department: \"PR\" has been changed to \"Litigation  (LT)\""});
}

// A code of a table the save does not check, one no row names, is audited as it is stored, not as
// the picker's "NOT FOUND".
TEST_F(CaseSaveTest, ACaseTypeNoTableRowNamesIsAuditedAsItsStoredCode) {
  const AuditedSession audit;
  showMatter("ADAMS", "1");
  ASSERT_EQ(Trim(stored("ADAMS", "1", "Case Type 3")), "");
  edit();
  {
    ScriptedMessageBoxes answers;
    // Offered once, when the code is left, and declined: the save's check of it asks nothing.
    answers.expect(mtConfirmation, "Do you wish to add this code now?", mrNo);
    typeInto(CaType3F->TableCode, "ZZ");
    ASSERT_EQ(CaType3F->TableDesc->Text(), "NOT FOUND");
    save();
  }
  ASSERT_FALSE(SaveIncomplete);
  EXPECT_EQ(Trim(stored("ADAMS", "1", "Case Type 3")), "ZZ");
  EXPECT_EQ(audit.fieldLines(), std::vector<AnsiString>{"  Case Type 3: \"\" has been changed to \"ZZ\""});
}

// The save's messages beside its checks: the new dummy's warning in place of the apply question,
// and the Export sender's, which the calendar's save reads from the Save button's Tag.
struct SaveMessage {
  const char* name;
  const char* client;
  const char* suffix;
  bool calendar;
  bool exporting;
  std::function<void(TCaseF& Window)> change;
  std::vector<std::pair<TMsgDlgType, AnsiString>> boxes;
  bool saved;
  int tag;  // the Save button's Tag after the save; -1: not the save's to set
};

void PrintTo(const SaveMessage& row, std::ostream* out) { *out << row.name; }

const AnsiString kExportText = "Please create a calendar item to export.";
const AnsiString kNoDate = "A date is required!";

// The case screen's case types are no calendar item codes: emptied, the calendar's save reaches
// its own checks.
void withoutItemCodes(TCaseF&) {
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    if (codes) codes->TableCode->SetText("");
}

const SaveMessage kSaveMessages[] = {
    {"NewDummyWarnsInsteadOfAsking", "BRIGHT", "10", false, false,
     [](TCaseF&) {
       DepartmentF->TableCode->SetText("LT");
       NewDummyWarningPending = true;
     },
     {{mtWarning,
       "WARNING                 WARNING                      WARNING \rYou have created a new Dummy case but have not "
       "assigned any Receptor cases to it.  Quillon will NOT be able to distribute any amounts entered against the "
       "Dummy to Receptor cases, because they do not exist yet as far as the system is concerned.\r\rWe strongly "
       "advise you to assign Receptor cases to this Dummy BEFORE you enter any fees or costs on it."}},
     true, -1},
    {"ExportOfAMatterSavesItAndAsksForAnItem", "ADAMS", "1", false, true, [](TCaseF&) {}, {{mtInformation, kExportText}}, true, -1},
    // The calendar's own save refuses the item (no date on this screen): the matter stays as stored.
    {"ExportInTheCalendarMarksTheSaveButton", "ADAMS", "1", true, true, withoutItemCodes,
     {{mtInformation, kNoDate}, {mtInformation, kExportText}}, false, 1},
    {"SaveInTheCalendarClearsTheMark", "ADAMS", "1", true, false,
     [](TCaseF& window) {
       withoutItemCodes(window);
       window.SaveBitBtn->SetTag(1);
     },
     {{mtInformation, kNoDate}}, false, 0},
};

class SaveMessageTest : public CaseSaveTest, public ::testing::WithParamInterface<SaveMessage> {
 protected:
  void TearDown() override {
    CalendarParameter = false;
    CaseSaveTest::TearDown();
  }
};

TEST_P(SaveMessageTest, ShowsItsTextAndSavesOrHandsOver) {
  const SaveMessage& row = GetParam();
  showMatter(row.client, row.suffix);
  edit();
  row.change(*caseF);
  const std::vector<std::string> before = records();
  CalendarParameter = row.calendar;
  {
    ScriptedMessageBoxes answers;
    for (const auto& [kind, text] : row.boxes) answers.expect(kind, text);
    caseF->SaveBitBtnClick(row.exporting ? caseF->ExportBitBtn : caseF->SaveBitBtn);
  }
  CalendarParameter = false;
  EXPECT_EQ(SaveIncomplete, !row.saved);
  if (!row.saved) {
    EXPECT_EQ(records(), before) << "the calendar's save is not the matter's";
  }
  if (row.tag >= 0) {
    EXPECT_EQ(caseF->SaveBitBtn->Tag(), row.tag);
  }
  EXPECT_FALSE(NewDummyWarningPending);
  if (row.client == std::string("BRIGHT")) {
    EXPECT_EQ(stored("BRIGHT", "10", "Department Code"), "LT");
    EXPECT_NE(stored("DELTA", "2", "Department Code"), "LT") << "not asked, not applied";
  }
}

INSTANTIATE_TEST_SUITE_P(CaseSave, SaveMessageTest, ::testing::ValuesIn(kSaveMessages),
                         [](const ::testing::TestParamInfo<SaveMessage>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace casewindow_test
