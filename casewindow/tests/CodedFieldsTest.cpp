// What the panels show of a matter beside its bound fields: the packed codes as boxes, the dates
// in the billing box, the retainer-reserve box from the description file, all refreshed as the
// case table moves; the panels made on first need; and the audit entry of a matter shown and
// saved unchanged, which the refresh's snapshot makes empty.
#include <array>
#include <functional>

#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/tests/DescriptionLines.h"
#include "casewindow/tests/ShownMatterFixture.h"
#include "core/EngineRefusals.h"
#include "core/RecordFiles.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBDateTimePicker.h"
#include "framework/base/DateTime.h"
#include "framework/base/FormatText.h"
#include "framework/base/Rounding.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/Application.h"
#include "platform/recmgr/tests/CommitInProgress.h"

namespace casewindow_test {
namespace {

class CodedFieldsTest : public ShownMatterFixture {
 protected:
  void TearDown() override {
    caseF->BatchRunning = false;
    ShownMatterFixture::TearDown();
  }
  // The matter's record in the file, changed by fill.
  void changeMatter(const char* client, const char* suffix, const std::function<void(TDataSet*)>& fill) {
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\ycase.QF;RES:YCASE");
    cases.Open();
    cases.SetIndexName("1");
    ASSERT_TRUE(cases.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})}));
    cases.Edit();
    fill(&cases);
    cases.Post();
  }
  // The shown matter's record changed through the case table, as another screen would leave it.
  void changeShown(const std::function<void(TDataSet*)>& fill) {
    dm->Case1_->Edit();
    fill(dm->Case1_);
    dm->Case1_->Post();
  }
  static void set(TDataSet* t, const char* field, const char* value) { t->FieldByName(field)->SetAsString(value); }
  static int day(TDateTime date) { return static_cast<int>(date); }
};

template <std::size_t N>
std::array<bool, N> checkedOf(const std::array<CheckBox*, N>& boxes) {
  std::array<bool, N> checked{};
  for (std::size_t i = 0; i < N; ++i) checked[i] = boxes[i]->Checked();
  return checked;
}

TEST_F(CodedFieldsTest, ThePackedCodesOfTheShownMatterCheckTheirBoxes) {
  start();
  showMatter("ADAMS", "1");
  const std::array<CheckBox*, 5> transfer = {BillingBoxF->RTFeesCB, BillingBoxF->RTDirectCostsCB,
                                              BillingBoxF->RTIndirectCostsCB, BillingBoxF->RTFinanceChargesCB,
                                              BillingBoxF->RTSalesTaxCB};
  const std::array<CheckBox*, 4> finance = {FCSalesTaxF->CBFinanceCharge, EBF2F->CheckBoxTask, EBF2F->CheckBoxActivity,
                                            EBF2F->CheckBoxExpense};
  const std::array<CheckBox*, 3> tax = {FCSalesTaxF->CBFees, FCSalesTaxF->CBDirectCosts, FCSalesTaxF->CBIndirectCosts};
  struct Row {
    const char* transferCode;
    const char* financeCode;
    const char* taxCode;
    std::array<bool, 5> transfer;
    std::array<bool, 4> finance;
    std::array<bool, 3> tax;
  };
  // Each row follows the one before, so a box a row leaves checked must be cleared by the next.
  const Row rows[] = {
      {"Z", "9", "5", {1, 1, 0, 1, 0}, {1, 0, 0, 1}, {1, 0, 1}},
      {"Q", "Y", "0", {1, 0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 0}},
      {"%", "F", "7", {1, 1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1}},
      {" ", "N", "", {0, 0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0}},
      {"%", "F", "7", {1, 1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1}},
      {"C", "G", "x", {0, 0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 0}},
      {"a", "7", "3", {0, 0, 0, 0, 0}, {0, 1, 1, 1}, {0, 1, 1}},
  };
  // The program's setting of a box never starts an edit, also with the focus on one.
  BillingBoxF->RTFeesCB->SetFocus();
  Application->ProcessMessages();
  ASSERT_EQ(Screen->ActiveControl(), BillingBoxF->RTFeesCB);
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.transferCode) + " " + row.financeCode + " " + row.taxCode);
    changeShown([&](TDataSet* t) {
      set(t, "Ret Transfer Code", row.transferCode);
      set(t, "Finance Charge", row.financeCode);
      set(t, "Sales Tax", row.taxCode);
    });
    caseF->RefreshNonDataAwareEdits();
    EXPECT_EQ(checkedOf(transfer), row.transfer);
    EXPECT_EQ(checkedOf(finance), row.finance);
    EXPECT_EQ(checkedOf(tax), row.tax);
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
    EXPECT_EQ(CurrentCaseSnapshot["Ret Transfer Code"], Format("%-1s", {AnsiString(row.transferCode)}))
        << "the snapshot is retaken";
  }
}

TEST_F(CodedFieldsTest, TheBillingBoxShowsTheMattersDates) {
  start();
  showMatter("ADAMS", "1");
  EXPECT_EQ(day(BillingBoxF->DateOpened->Date()), day(EncodeDate(2023, 4, 12)));
  EXPECT_FALSE(Trim(BillingBoxF->DateOpened->Text()).empty()) << "the opening date is shown";
  EXPECT_EQ(BillingBoxF->DateClosed->Text(), "");
  EXPECT_EQ(BillingBoxF->LabelLastPosted->Caption(), "This case was last posted on");
  EXPECT_TRUE(BillingBoxF->DateLastPosted->Visible());
  EXPECT_FALSE(Trim(BillingBoxF->DateLastPosted->Text()).empty());

  // A date the record files do not know shows no date, never their fallback date.
  changeShown([](TDataSet* t) {
    set(t, "Date Last Update", "");
    set(t, "Date Closed", "441231");
    set(t, "Date Opened", "991399");
  });
  caseF->RefreshNonDataAwareEdits();
  EXPECT_EQ(BillingBoxF->LabelLastPosted->Caption(), "This case has not been posted");
  EXPECT_FALSE(BillingBoxF->DateLastPosted->Visible());
  EXPECT_EQ(day(BillingBoxF->DateClosed->Date()), day(EncodeDate(2024, 12, 31)));
  EXPECT_EQ(BillingBoxF->DateOpened->Text(), "");
  EXPECT_EQ(dm->Case1_->State(), dsBrowse) << "the pickers were set by the program";

  // A new matter opens today.
  dm->Case1_->Append();
  caseF->ShowCaseDates();
  EXPECT_EQ(day(BillingBoxF->DateOpened->Date()), day(SystemDate));
  EXPECT_EQ(BillingBoxF->DateClosed->Text(), "");
}

TEST_F(CodedFieldsTest, TheReserveBoxFollowsTheMattersReserveLine) {
  addDescriptionLine("ADAMS", "2", "99", "Y");
  addDescriptionLine("BRIGHT", "1", "99", "N");
  start();
  struct Row {
    const char* client;
    const char* suffix;
    bool reserve;
  };
  // ADAMS-1 has description lines but no reserve line.
  for (const Row& row : {Row{"ADAMS", "2", true}, Row{"ADAMS", "1", false}, Row{"ADAMS", "2", true},
                         Row{"BRIGHT", "1", false}}) {
    SCOPED_TRACE(std::string(row.client) + "-" + row.suffix);
    showMatter(row.client, row.suffix);
    EXPECT_EQ(CaseMiscF->CheckBoxRetainerReserve->Checked(), row.reserve);
    EXPECT_EQ(CurrentCaseSnapshot.RetainerReserve, row.reserve ? "Y" : "N");
  }
  for (bool schema : {true, false}) {
    UseFieldSchema = schema;
    caseF->LoadRetainerReserve();
    EXPECT_EQ(UseFieldSchema, schema) << "put back as it was";
    EXPECT_FALSE(IsRecordFileOpen(5)) << "the description file is closed again";
  }
  UseFieldSchema = false;
}

// Another workstation's commit holds the description file as the reserve box is loaded: told in an
// office's words, the program goes on with the box clear, and the next load finds the line.
TEST_F(CodedFieldsTest, AReserveLoadWhileAnotherWorkstationsCommitHoldsTheFileIsToldAndEndsNothing) {
  addDescriptionLine("ADAMS", "2", "99", "Y");
  start();
  showMatter("ADAMS", "2");
  ASSERT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());
  {
    qn::recmgr::testing::CommitInProgress commit(dataDir() + "/Cdesc.qf");
    ASSERT_TRUE(commit.holding());
    boxes->expect(mtWarning, UnreadableFileMessage("case description"));
    caseF->LoadRetainerReserve();
    EXPECT_FALSE(CaseMiscF->CheckBoxRetainerReserve->Checked());
    EXPECT_FALSE(Application->Terminated());
  }
  caseF->LoadRetainerReserve();
  EXPECT_TRUE(CaseMiscF->CheckBoxRetainerReserve->Checked());
  EXPECT_FALSE(IsRecordFileOpen(5));
}

TEST_F(CodedFieldsTest, MovingTheCaseTableShowsTheNextMattersCodes) {
  changeMatter("ADAMS", "2", [](TDataSet* t) { set(t, "Ret Transfer Code", "Z"); });
  changeMatter("BRIGHT", "1", [](TDataSet* t) { set(t, "Ret Transfer Code", "Z"); });
  start();
  showMatter("ADAMS", "1");
  EXPECT_FALSE(BillingBoxF->RTFeesCB->Checked());
  const AnsiString adams = CurrentCaseSnapshot["Description Line 1"];

  caseF->BatchRunning = true;
  dm->Case1_->Next();
  EXPECT_FALSE(BillingBoxF->RTFeesCB->Checked()) << "a batch run leaves the panels alone";
  EXPECT_EQ(CurrentCaseSnapshot["Description Line 1"], adams);
  dm->Case1_->Prior();

  caseF->BatchRunning = false;
  dm->Case1_->Next();
  EXPECT_TRUE(BillingBoxF->RTFeesCB->Checked());
  EXPECT_TRUE(BillingBoxF->RTDirectCostsCB->Checked());
  EXPECT_TRUE(BillingBoxF->RTFinanceChargesCB->Checked());
  EXPECT_EQ(CurrentCaseSnapshot["Description Line 1"],
            Format("%-50s", {dm->Case1_->FieldByName("Description Line 1")->AsString()}));
  EXPECT_NE(CurrentCaseSnapshot["Description Line 1"], adams);
}

TEST_F(CodedFieldsTest, TheLatePanelsAreMadeOnFirstNeedAtTheirRowsAndOpened) {
  start();
  for (const char* late : {"RA3F", "StMsgF", "CaType3F"}) EXPECT_EQ(FindHostedPanel(late), nullptr) << late;
  showMatter("ADAMS", "1");
  struct Row {
    const char* name;
    double top;
    int height120;
    bool trunc;
  };
  const int ppi = caseF->PixelsPerInch();
  for (const Row& row : {Row{"RA3F", 0.372, 34, false}, Row{"StMsgF", 0.685, 30, true}, Row{"CaType3F", 0.616, 30, true}}) {
    SCOPED_TRACE(row.name);
    TForm* panel = FindHostedPanel(row.name);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Owner(), Application);
    EXPECT_EQ(panel->Parent(), caseF);
    EXPECT_TRUE(panel->Showing());
    EXPECT_EQ(panel->Top(), static_cast<int>(Round(caseF->ClientHeight() * row.top)));
    const double height = static_cast<double>(ppi) / 120 * row.height120;
    EXPECT_EQ(panel->Height(), static_cast<int>(row.trunc ? Trunc(height) : Round(height)));
    EXPECT_FALSE(panel->VertScrollBar()->Visible());
  }
  EXPECT_EQ(RA3F, FindHostedPanel("RA3F")) << "kept in its form variable";
  EXPECT_EQ(RA3F->Width(), static_cast<int>(Round(static_cast<double>(RA3F->PixelsPerInch()) / 120 * 483)));
  TForm* first = RA3F;
  caseF->CreateRA3Panel();
  EXPECT_EQ(FindHostedPanel("RA3F"), first) << "made once";
}

// Opened out of turn, a late panel leaves the idle cycles' count alone, and its own turn passes.
TEST_F(CodedFieldsTest, ALatePanelOpenedEarlyLeavesTheStagedOpeningInOrder) {
  start();
  PanelInitStep = 2;
  caseF->CreateStMsgPanel();
  EXPECT_EQ(PanelInitStep, 2);
  bool done = false;
  for (int cycle = 0; cycle < 8; ++cycle) caseF->AppIdle(caseF, done);
  EXPECT_EQ(PanelInitStep, 8) << "every stage was passed";
}

// The snapshot taken as the matter is shown holds what the panels show: a matter saved unchanged
// gives the entry's header alone, also with budgets, minimum and threshold kept as 0.0001.
TEST_F(CodedFieldsTest, AMatterShownAndSavedUnchangedGivesTheEntrysHeaderAlone) {
  start();
  for (bool zeroMark : {false, true}) {
    SCOPED_TRACE(zeroMark ? "stored as 0.0001" : "stored as typed");
    if (zeroMark)
      changeMatter("ADAMS", "1", [](TDataSet* t) {
        for (const char* field : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
          t->FieldByName(field)->SetAsFloat(0.0001);
      });
    showMatter("ADAMS", "1");
    const std::vector<AnsiString> lines = BuildCaseAuditText(false);
    ASSERT_EQ(lines.size(), 6u) << [&] {
      std::string all;
      for (const AnsiString& line : lines) all += line + "\n";
      return all;
    }();
    EXPECT_EQ(lines[2], "Client Code: ADAMS   Client Name:  Adams, Harriet");
    EXPECT_EQ(lines[4], "       WSID: 01  Front desk");
  }
}

}  // namespace
}  // namespace casewindow_test
