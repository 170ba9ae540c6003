// The snapshot of a demo matter as the audit trail and the save compare it, and the workstation
// names of the demo's table.
#include <filesystem>

#include "casewindow/CaseSnapshot.h"
#include "casewindow/WorkstationName.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "datagrid/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"

namespace casewindow_test {
namespace {

class CaseSnapshotTest : public MatterPanelsFixture {};

TEST_F(CaseSnapshotTest, AMattersAuditedFieldsArePaddedAsStored) {
  TdcTbTable cases(nullptr);
  cases.SetDatabaseName("QNWIN");
  cases.SetTableName(DataDir + "\\ycase.QF;RES:YCASE");
  cases.Open();
  cases.SetIndexName("1");
  ASSERT_TRUE(cases.FindKey({AnsiString("ADAMS  "), AnsiString("      1")}));

  const CaseSnapshot s = SnapshotOfCase(cases, true);
  EXPECT_EQ(s.AlternateID, "ADAMS-EST           ");
  EXPECT_EQ(s.DescriptionLine1.size(), 50u);
  EXPECT_EQ(Trim(s.DescriptionLine1), "Estate of Walter Adams - probate administration");
  EXPECT_EQ(s.AltBillingFormat, "STD");
  EXPECT_EQ(s.RespAtty[0], "AMB ");
  EXPECT_EQ(s.RespAtty[1], "LPW ");
  EXPECT_EQ(s.RespAtty[2], "    ");
  EXPECT_EQ(s.DepartmentCode, "PR");
  EXPECT_EQ(s.CaseType[0].substr(0, 2), "ES") << "padded to one, never cut";
  EXPECT_EQ(s.StatementMsgCode, "01");
  EXPECT_EQ(s.BillingRateCode, "01");
  EXPECT_EQ(s.FinanceCharge, "0");
  EXPECT_EQ(s.EBFFinanceCharge, s.FinanceCharge);
  EXPECT_EQ(s.SalesTax, "0");
  EXPECT_EQ(Trim(s.FeeBudget), "12000");
  EXPECT_EQ(s.FeeBudget.size(), 12u);
  EXPECT_EQ(Trim(s.CostBudget), "1500");
  EXPECT_EQ(s.CostBudget.size(), 14u);
  EXPECT_EQ(Trim(s.RetainerMin), "2500");
  EXPECT_EQ(s.DateOpened.size(), 8u);
  EXPECT_NE(s.DateOpened.find("23"), std::string::npos) << s.DateOpened;
  EXPECT_EQ(s.DateClosed, " ") << "no closing date: one blank";
  EXPECT_EQ(s.RetainerReserve, "Y");
  EXPECT_EQ(SnapshotOfCase(cases, false).RetainerReserve, "N");
}

TEST_F(CaseSnapshotTest, WorkstationNamesComeFromTheSharedTable) {
  EXPECT_EQ(ReadWorkstationName("01"), "Front desk");
  EXPECT_EQ(ReadWorkstationName("02"), "No name associated with this workstation ID");
  std::filesystem::remove(demo + "/data/WSName.QC");
  EXPECT_EQ(ReadWorkstationName("01"), "No name associated with this workstation ID");
}

}  // namespace
}  // namespace casewindow_test
