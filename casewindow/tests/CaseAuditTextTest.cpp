// The audit trail's entry of a saved matter against files holding the expected lines: a changed
// matter, a new one, a change of the finance-charge box alone, and a matter whose zero budgets
// are stored as 0.0001 shown in the real edits and saved with only its department changed.
#include <fstream>
#include <sstream>

#include "casewindow/panels/BillingBoxF.h"
#include "casewindow/matter/CaseAuditText.h"
#include "casewindow/panels/CaseMiscF.h"
#include "casewindow/matter/WorkstationName.h"
#include "casewindow/tests/AuditedMatter.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "datagrid/datasets/DcTbTable.h"
#include "editors/DBEdit.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "framework/ui/controls/CheckBox.h"

namespace casewindow_test {
namespace {

std::string golden(const std::string& name) {
  std::ifstream file(std::string(QN_SOURCE_DIR) + "/casewindow/tests/golden/" + name);
  EXPECT_TRUE(file.good()) << name;
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

std::string joined(const std::vector<AnsiString>& lines) {
  std::string text;
  for (const AnsiString& line : lines) text += line + "\n";
  return text;
}

class CaseAuditTextTest : public MatterPanelsFixture {};

TEST_F(CaseAuditTextTest, AnUnchangedMatterGivesItsHeaderAlone) {
  const CaseSnapshot kept = keptMatter();
  const std::vector<AnsiString> lines = CaseAuditLines(kept, shownUnchanged(kept), false);
  ASSERT_EQ(lines.size(), 6u) << joined(lines);
  EXPECT_EQ(lines[4], "       WSID: 01  Front desk") << "the demo's name of workstation 01";
}

TEST_F(CaseAuditTextTest, AChangedMatterListsItsChangedFieldsTheReserveAndTheBillingCodes) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  now.AlternateID = "ADAMS-ESTATE";
  now.DepartmentCode = "LT";
  now.DepartmentDesc = "Litigation";
  now.FeeBudget = "15000.00";
  now.RetainerReserve = true;
  now.FinanceCharge = "D";  // finance charge, task and expense
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-modified-matter.txt"));
}

TEST_F(CaseAuditTextTest, ANewMatterListsEveryFieldButTheClosingDate) {
  CaseAuditValues now;
  now.ClientCode = "ADAMS";
  now.ClientName = "Adams, Harriet";
  now.CaseSuffix = "      3";
  now.AlternateID = "ADAMS-TRUST";
  now.AltBillFormat = "STD";
  now.DescriptionCaption = "Description:";
  now.Description = "Adams family trust";
  now.RespAttyCode[0] = "AMB";
  now.RespAttyName[0] = "Ann M. Brooks";
  now.DepartmentCode = "PR";
  now.DepartmentDesc = "Probate";
  now.CaseTypeCode[0] = "E";
  now.CaseTypeDesc[0] = "Estate";
  now.StatementMsgCode = "01";
  now.StatementMsgDesc = "Thank you for your business";
  now.FeeBCC = "M";
  now.CostBCC = "Q";
  now.Threshhold = "250.00";
  now.BillingRate = "01";
  now.RetTransferCode = "Q";
  now.FinanceCharge = "3";  // activity and expense, no finance charge
  now.DateOpened = "12/11/26";
  now.DateClosed = "12/31/26";
  now.CostBudget = "1500.00";
  now.RetainerMin = "0";
  now.WorkstationId = "01";
  EXPECT_EQ(joined(CaseAuditLines(CaseSnapshot{}, now, true)), golden("audit-new-matter.txt"));
}

TEST_F(CaseAuditTextTest, TheFinanceChargeBoxAloneGivesNoBillingCodesLine) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  now.FinanceCharge = "8";
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-finance-charge-only.txt"));
}

// Older records keep the finance charge alone as "Y" or "N": the save's digit for the same boxes
// is no change, and the billing codes beside it are named from none.
TEST_F(CaseAuditTextTest, TheFinanceChargeLettersOfOlderRecordsReadAsTheirBoxes) {
  struct Row {
    const char* before;
    const char* now;
    std::vector<AnsiString> lines;
  };
  const std::vector<Row> rows = {
      {"N", "0", {}},
      {" ", "0", {}},
      {"Y", "8", {}},
      {"Y", "0", {"  Finance Charges: YES has been changed to NO"}},
      {"N", "9", {"  Finance Charges: NO has been changed to YES", "  Electronic Billing Codes: \"None\" changed to \"Expense\""}},
      {"Y", "C", {"  Electronic Billing Codes: \"None\" changed to \"Task\""}},
      {"F", "7", {"  Finance Charges: YES has been changed to NO"}},
      {"F", "6", {"  Finance Charges: YES has been changed to NO",
                  "  Electronic Billing Codes: \"Task, Activity and Expense\" changed to \"Task and Activity\""}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.before) + " to " + row.now);
    CaseSnapshot kept = keptMatter();
    kept.FinanceCharge = kept.EBFFinanceCharge = row.before;
    CaseAuditValues now = shownUnchanged(kept);
    now.FinanceCharge = row.now;
    const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
    EXPECT_EQ(std::vector<AnsiString>(lines.begin() + 6, lines.end()), row.lines);
  }
}

TEST_F(CaseAuditTextTest, ThePickersCompareTheirCodesAndPrintTheNamesShown) {
  const CaseSnapshot kept = keptMatter();
  CaseAuditValues now = shownUnchanged(kept);
  now.RespAttyCode[2] = "OML";
  now.RespAttyName[2] = "Olive M. Lane";
  now.CaseTypeCode[1] = "W";
  now.CaseTypeDesc[1] = "Will";
  now.CaseTypeCode[2] = "ZZ";
  now.CaseTypeDesc[2] = "NOT FOUND";
  const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
  EXPECT_EQ(std::vector<AnsiString>(lines.begin() + 6, lines.end()),
            (std::vector<AnsiString>{"  Resp Atty 3: \"\" has been changed to \"OML  Olive M. Lane\"",
                                     "  Case Type 2: \"\" has been changed to \"Will\"",
                                     "  Case Type 3: \"\" has been changed to \"ZZ\""}));
}

// An amount's line comes with any change of a cent or more, in whichever amount it is, while the
// same value written another way (without decimals, without thousands separators) is no change.
TEST_F(CaseAuditTextTest, AnyChangeOfACentInAnAmountGivesALineAndTheSameValueWrittenOtherwiseNone) {
  struct Amount {
    const char* label;
    AnsiString CaseSnapshot::*kept;
    AnsiString CaseAuditValues::*shown;
  } amounts[] = {
      {"  Threshold: ", &CaseSnapshot::Threshhold, &CaseAuditValues::Threshhold},
      {"  Fee Budget: ", &CaseSnapshot::FeeBudget, &CaseAuditValues::FeeBudget},
      {"  Cost Budget: ", &CaseSnapshot::CostBudget, &CaseAuditValues::CostBudget},
      {"  Retainer Minimum: ", &CaseSnapshot::RetainerMin, &CaseAuditValues::RetainerMin},
  };
  struct Change {
    const char* before;
    const char* after;
    bool audited;
  } changes[] = {{"1,000.00", "1,000.01", true}, {"0.00", "0.04", true},  {"0.00", "0.01", true},
                 {"1000", "1,000.00", false},    {"1000", "1000.00", false}, {"2500.01", "2500.00", true}};
  const CaseSnapshot adams = keptMatter();
  const size_t headerLines = CaseAuditLines(adams, shownUnchanged(adams), false).size();
  for (const Amount& amount : amounts) {
    for (const Change& change : changes) {
      SCOPED_TRACE(std::string(amount.label) + change.before + " to " + change.after);
      CaseSnapshot kept = adams;
      kept.*amount.kept = change.before;
      CaseAuditValues now = shownUnchanged(kept);
      now.*amount.shown = change.after;
      const std::vector<AnsiString> lines = CaseAuditLines(kept, now, false);
      if (change.audited) {
        ASSERT_EQ(lines.size(), headerLines + 1) << joined(lines);
        EXPECT_EQ(lines[headerLines], AnsiString(amount.label) + "\"" + change.before + "\" has been changed to \"" +
                                          change.after + "\"");
      } else {
        EXPECT_EQ(lines.size(), headerLines) << joined(lines);
      }
    }
  }
}

// Zero budgets, minimum and threshold are stored as 0.0001; the edits show that value in their
// own way, which must read as the value kept.
TEST_F(CaseAuditTextTest, BudgetsStoredAsTheZeroMarkAreNoChangeWhenTheDepartmentAloneChanged) {
  ASSERT_TRUE(dm->OpenCaseTables());
  {
    TdcTbTable cases(nullptr);
    cases.SetDatabaseName("QNWIN");
    cases.SetTableName(DataDir + "\\ycase.QF;RES:YCASE");
    cases.Open();
    cases.SetIndexName("1");
    ASSERT_TRUE(cases.FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
    cases.Edit();
    for (const char* field : {"Fee Budget $", "Cost Budget $", "Retainer Min $", "Threshhold"})
      cases.FieldByName(field)->SetAsFloat(0.0001);
    cases.Post();
  }
  auto* misc = new TCaseMiscF(Application);
  auto* box = new TBillingBoxF(Application);
  caseF->Show();
  caseF->ShowRecordState(true);
  dm->Case1_->SetIndexName("1");
  ASSERT_TRUE(dm->Case1_->FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));
  Application->ProcessMessages();

  const CaseSnapshot kept = SnapshotOfCase(*dm->Case1_, false);
  CaseAuditValues now = shownUnchanged(kept);
  now.Threshhold = box->Threshhold->Text();
  now.FeeBudget = misc->FeeBudget->Text();
  now.CostBudget = misc->CostBudget->Text();
  now.RetainerMin = misc->RetainerMin->Text();
  now.DepartmentCode = "LT";
  now.DepartmentDesc = "Litigation";
  EXPECT_EQ(joined(CaseAuditLines(kept, now, false)), golden("audit-stored-zero-budgets.txt"))
      << "kept " << kept.FeeBudget << " / " << kept.Threshhold << ", shown " << now.FeeBudget << " / " << now.Threshhold;
}

}  // namespace
}  // namespace casewindow_test
