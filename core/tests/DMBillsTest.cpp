// Current-period bills and fees of a matter, and the bill table limited to a matter.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/tests/DataModuleFixture.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace {

using core_test::DataModuleFixture;
using qn::ui::testing::ScriptedMessageBoxes;

// Tests the data module's checks for a current-period bill or fee on a matter, its opening of a
// bill file limited to one client or matter, and the closing of that table. Each test runs on the
// fixture's seeded data folder and reads results back through the module's Bill_ table, which
// shown() walks from its first record. Tests that delete a data file first script the message box
// the module must show, so an unlisted or missing box fails the test.
class Bills : public DataModuleFixture {
 protected:
  // The bills Bill_ shows, "client-suffix-type-date", from the first.
  std::vector<std::string> shown() {
    std::vector<std::string> all;
    TdcTbTable* t = dm->Bill_;
    // The walk follows whatever range OpenBillRange last set; client and suffix are trimmed of the
    // padding blanks the stored codes carry, so a row reads as "ADAMS-1-B-240101".
    for (t->First(); !t->Eof(); t->Next())
      all.push_back(Trim(t->FieldByName("Client Code")->AsString()) + "-" + Trim(t->FieldByName("Case Suffix")->AsString()) +
                    "-" + t->FieldByName("Type")->AsString() + "-" + t->FieldByName("TransactionDate")->AsString());
    return all;
  }
};

TEST_F(Bills, CurrentBillsAndFeesOfAMatter) {
  // With false as the third argument the codes passed are used; with true, below, empty codes
  // still find BRIGHT-1, the matter goToCase moved to.
  EXPECT_TRUE(dm->CaseHasCurrentBill("ADAMS", "2", false));
  EXPECT_FALSE(dm->CaseHasCurrentBill("ADAMS", "3", false));
  EXPECT_FALSE(dm->CaseHasCurrentBill("CLARK", "1", false));
  EXPECT_TRUE(dm->CaseHasCurrentFee("BRIGHT", "1", false));
  EXPECT_FALSE(dm->CaseHasCurrentFee("ADAMS", "1", false));
  goToCase("BRIGHT", "1");
  EXPECT_TRUE(dm->CaseHasCurrentFee("", "", true));
  EXPECT_TRUE(dm->CaseHasCurrentBill("", "", true));
  // Both checks leave their tables closed once they have answered.
  EXPECT_FALSE(dm->Bill_->Active());
  EXPECT_FALSE(dm->Fee_->Active());
}

TEST_F(Bills, AMissingBillFileCountsAsABillAfterItsWarning) {
  std::filesystem::remove(dataDir + "/Bill.qf");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Unable to open the current period billing file.\rPlease contact Vantor, Inc. for assistance.");
  // With the bill file gone the check answers true, not false, so a caller treats the matter as
  // billed once the warning has been shown.
  EXPECT_TRUE(dm->CaseHasCurrentBill("CLARK", "1", false));
  EXPECT_FALSE(dm->Bill_->Active());
}

TEST_F(Bills, ARangeWithASuffixKeepsToTheMatter) {
  EXPECT_TRUE(dm->OpenBillRange("bill.qf", "ADAMS", "R", "1"));
  // With suffix 1 only ADAMS-1's rows appear; when the type given is B the R bill drops out of the
  // range.
  EXPECT_EQ(shown(), (std::vector<std::string>{"ADAMS-1-B-240101", "ADAMS-1-R-240201"}));
  EXPECT_TRUE(dm->OpenBillRange("bill.qf", "ADAMS", "B", "1"));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ADAMS-1-B-240101"}));
}

TEST_F(Bills, ARangeWithoutASuffixKeepsToTheClient) {
  EXPECT_TRUE(dm->OpenBillRange("bill.qf", "ADAMS", "R", ""));
  // Without a suffix every ADAMS matter appears, in suffix and then date order.
  EXPECT_EQ(shown(), (std::vector<std::string>{"ADAMS-1-B-240101", "ADAMS-1-R-240201", "ADAMS-2-B-240301"}));
  // A folder in place of the type: the history file there, type "B".
  EXPECT_TRUE(dm->OpenBillRange("hbill.qf", "ADAMS", dataDir, ""));
  EXPECT_EQ(shown(), (std::vector<std::string>{"ADAMS-1-B-230101", "ADAMS-2-B-230301"}));
}

TEST_F(Bills, AMissingHistoryFileIsReportedWithTheError) {
  std::filesystem::remove(dataDir + "/HBill.qf");
  ScriptedMessageBoxes boxes;
  // The reason in words, not the engine's status, key and code.
  boxes.expect(mtError, "Unable to open the history billing file.  (" + dataDir +
                            "\\hbill.qf).\rThe following error was encountered:  The file is missing from the data "
                            "folder.\r\rPlease contact Vantor, Inc. for assistance.");
  // A failed open answers false and leaves the table inactive, so a caller must not read Bill_
  // afterwards.
  EXPECT_FALSE(dm->OpenBillRange("hbill.qf", "ADAMS", "B", "1"));
  EXPECT_FALSE(dm->Bill_->Active());
}

TEST_F(Bills, CloseHelpersCloseAndForgetTheFile) {
  ASSERT_TRUE(dm->OpenBillRange("bill.qf", "ADAMS", "R", "1"));
  dm->CloseBill();
  EXPECT_FALSE(dm->Bill_->Active());
  // The table and index names are cleared, so the next open has to name its file again.
  EXPECT_EQ(dm->Bill_->TableName(), "");
  EXPECT_EQ(dm->Bill_->IndexName(), "");
  dm->CloseBill();  // closed already: nothing to do
  // The table opens again on another file with the fields it made the first time.
  EXPECT_TRUE(dm->OpenBillRange("hbill.qf", "ADAMS", "B", "1"));
  // Only ADAMS-1's history row shows, so the range from this call replaced the one the first open
  // set.
  EXPECT_EQ(shown(), (std::vector<std::string>{"ADAMS-1-B-230101"}));
}

TEST_F(Bills, TheModulesDestroyHandlerClosesItsTablesAndTheClientSetWithTheAuditFiles) {
  program.reset();
  program = std::make_unique<qn::os::ExecutablePathOverride>("/opt/quillon/qnclient");
  ASSERT_TRUE(dm->ActivateCodeTables());
  ASSERT_TRUE(dm->OpenBillRange("bill.qf", "ADAMS", "R", "1"));
  ASSERT_TRUE(dm->OpenCaseSave());
  ASSERT_TRUE(dm->ActivateRATables());
  // The destroy handler is called directly, with the module as sender; the check below covers the
  // tables the bill, case-save and code-table openings activated.
  dm->DataModule1Destroy(dm.get());
  for (TdcTbTable* t : {dm->Bill_, dm->CaseSave_, dm->OffCodes1_, dm->OffCodes2_, dm->ClTypeTwo2_})
    EXPECT_FALSE(t->Active()) << t->Name();
  // The employee tables are not among them.
  EXPECT_TRUE(dm->RAOne1_->Active());
}

}  // namespace
