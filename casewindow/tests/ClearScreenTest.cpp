// The case screen's clear on the demo: a matter being added goes with the fee-split row it was
// given, a dummy or receptor mark whose fee split is wanting is taken off the stored matter (and a
// matter another workstation holds is named to the user), the header is emptied and the entry
// control focused; the undelete runs with the other programs' matters held off and the screen
// cleared before and after.
#include <functional>
#include <optional>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/tests/CaseSaveFixture.h"
#include "core/Globals.h"
#include "dialogs/UndeleteF.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/controls/TextLabel.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;

class ClearScreenTest : public CaseSaveFixture {
 protected:
  void TearDown() override {
    FeeSplitPending = ReceptorMarkPending = DummyMarkPending = false;
    CaseSaveFixture::TearDown();
  }
  void store(const char* client, const char* suffix, const char* field, const char* value) {
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
    cases.SetIndexName("1");
    cases.Open();
    ASSERT_TRUE(cases.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})}));
    cases.Edit();
    cases.FieldByName(field)->SetAsString(value);
    cases.Post();
  }
  // How often the text occurs in the file's records, as another workstation reads them.
  static int occurrences(const std::string& records, const std::string& text) {
    int count = 0;
    for (std::size_t at = 0; (at = records.find(text, at)) != std::string::npos; ++at) ++count;
    return count;
  }
  void expectClearedScreen() {
    EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "");
    EXPECT_EQ(ClientCaseLookF1->CaseSuffix->Text(), "");
    EXPECT_FALSE(ClientCaseLookF1->CaseShown());
    EXPECT_EQ(caseF->RecordStateText, "Waiting for Input");
    EXPECT_EQ(BillingBoxF->LabelLastPosted->Caption(), "This case has not been posted");
    EXPECT_EQ(BillingBoxF->DateOpened->Text(), "");
    EXPECT_FALSE(FeeSplitPending || ReceptorMarkPending || DummyMarkPending);
    // The demo enters matters by client code.
    EXPECT_EQ(Screen->ActiveControl(), ClientCaseLookF1->ClientCode);
  }
};

TEST_F(ClearScreenTest, ClearWhileAddingAMatterGivesItUpWithTheFeeSplitRowItWasGiven) {
  showMatter("ADAMS", "7");
  ASSERT_EQ(dm->Case1_->State(), dsInsert);
  dm->Case1_->FieldByName("Case Status 2")->SetAsString("R");
  add("fsplit.qf;RES:FEESPLIT", {{"DummyClient", "BRIGHT"}, {"DummyCase", "     10"}, {"ReceptorClient", "ADAMS"},
                                 {"ReceptorCase", "      7"}, {"FeePerCent", "10"}, {"CostPerCent", "10"}});
  // The row as the fee split form leaves it when it closes.
  BillingBoxF->KeepSplitRowsLeft();
  ReceptorMarkPending = true;
  const std::string newMatter = "ADAMS        7", otherReceptor = "DELTA        2";
  ASSERT_EQ(occurrences(dump("FSplit.qf"), newMatter), 1);

  caseF->ClearBitBtn->Click();

  EXPECT_EQ(dm->Case1_->State(), dsBrowse);
  EXPECT_EQ(stored("ADAMS", "7", "Client Code"), "<none>");
  const std::string splits = dump("FSplit.qf");
  EXPECT_EQ(occurrences(splits, newMatter), 0);
  EXPECT_EQ(occurrences(splits, otherReceptor), 1) << "the dummy's other rows stay";
  expectClearedScreen();
}

TEST_F(ClearScreenTest, AMarkWhoseFeeSplitIsWantingIsTakenOffTheStoredMatter) {
  const AnsiString advice = ") at your earliest convenience\rand change Case Billing Status 2 to a blank.  This will "
                            "allow your fee\rsplitting functions to continue to operate smoothly.";
  const struct Row {
    const char* what;
    const char* suffix;  // of BRIGHT: 2 is a receptor ("R"), 10 a dummy ("D")
    bool receptorMark, dummyMark, splitWanting;
    bool heldElsewhere;  // another workstation holds the matter's record
    const char* storedAfter;
    AnsiString box;  // told the user; empty: nothing
  } rows[] = {
      {"receptor, split wanting", "2", true, false, true, false, "", ""},
      {"dummy, split wanting", "10", false, true, true, false, "", ""},
      {"receptor, split not wanting", "2", true, false, false, false, "R", ""},
      {"receptor mark on a dummy", "10", true, false, true, false, "D", ""},
      {"receptor held elsewhere", "2", true, false, true, true, "R",
       "Quillon was unable to remove the \"R\" (Receptor) designation\rfrom this matter at this time.  It is "
       "recommended that you recall this\rmatter (BRIGHT-2" + advice},
      {"dummy held elsewhere", "10", false, true, true, true, "D",
       "Quillon was unable to remove the \"D\" (Dummy) designation\rfrom this matter at this time.  It is "
       "recommended that you recall this\rmatter (BRIGHT-10" + advice},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const char* mark = std::string(row.suffix) == "2" ? "R" : "D";
    store("BRIGHT", row.suffix, "Case Status 2", mark);
    showMatter("BRIGHT", row.suffix);
    ASSERT_EQ(Trim(dm->Case1_->FieldByName("Case Status 2")->AsString()), mark);
    std::optional<ServeChild> other;
    if (row.heldElsewhere) {
      other.emplace();
      ASSERT_EQ(other->status("open 0 " + dataDir() + "/YCase.qf"), 0);
      ASSERT_EQ(other->status("read 0 205 1 " + keyHex("BRIGHT " + Format("%7s", {AnsiString(row.suffix)}))), 0);
    }
    FeeSplitPending = row.splitWanting;
    ReceptorMarkPending = row.receptorMark;
    DummyMarkPending = row.dummyMark;
    // The matter held elsewhere is waited for and asked about first, as every edit of it is.
    if (row.heldElsewhere) boxes->expect(mtConfirmation, "A record lock was encountered.  Retry?", mrNo);
    if (!row.box.empty()) boxes->expect(mtInformation, row.box);

    caseF->ClearBitBtn->Click();

    other.reset();
    EXPECT_EQ(Trim(stored("BRIGHT", row.suffix, "Case Status 2")), row.storedAfter);
    EXPECT_EQ(dm->Case1_->State(), dsBrowse);
    expectClearedScreen();
  }
}

TEST_F(ClearScreenTest, UndeleteHoldsOtherProgramsOffAndClearsTheScreenBeforeAndAfter) {
  Application->CreateForm(UndeleteF);
  const AnsiString rights[] = {ActiveFileRights[1], ActiveFileRights[3]};
  ActiveFileRights[1] = ActiveFileRights[3] = "Y";
  TMenuItem* menuEntry = dynamic_cast<TMenuItem*>(caseF->FindComponent("Undelete1"));
  ASSERT_NE(menuEntry, nullptr);
  const struct {
    const char* what;
    std::function<void()> choose;
  } rows[] = {{"button", [this] { caseF->UndeleteBitBtn->Click(); }}, {"menu", [menuEntry] { menuEntry->Click(); }}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The run closes the case table behind it.
    if (!dm->Case1_->Active()) { ASSERT_TRUE(dm->OpenCaseTables()); }
    showMatter("ADAMS", "1");
    ASSERT_TRUE(ClientCaseLookF1->CaseShown());
    bool busyWhileListed = false, clearedWhileListed = false;
    qn::ui::postCall(UndeleteF, [&] {
      busyWhileListed = caseF->DialogBusy;
      clearedWhileListed = ClientCaseLookF1->ClientCode->Text().empty() && !ClientCaseLookF1->CaseShown();
      UndeleteF->CancelBitBtn->Click();
    });
    row.choose();
    EXPECT_TRUE(busyWhileListed);
    EXPECT_TRUE(clearedWhileListed);
    EXPECT_FALSE(caseF->DialogBusy);
    EXPECT_EQ(ClientCaseLookF1->ClientCode->Text(), "");
    EXPECT_FALSE(ClientCaseLookF1->CaseShown());
  }
  delete UndeleteF;
  UndeleteF = nullptr;
  ActiveFileRights[1] = rights[0];
  ActiveFileRights[3] = rights[1];
}

}  // namespace
}  // namespace casewindow_test
