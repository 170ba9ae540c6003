// The snapshot of a demo matter as the audit trail and the save compare it, and the workstation
// names of the program folder's table.
#include <filesystem>
#include <functional>

#include "casewindow/matter/CaseSnapshot.h"
#include "casewindow/matter/WorkstationName.h"
#include "casewindow/tests/MatterPanelsFixture.h"
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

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
  EXPECT_EQ(s["Alternate ID"], "ADAMS-EST           ");
  EXPECT_EQ(s["Description Line 1"].size(), 50u);
  EXPECT_EQ(Trim(s["Description Line 1"]), "Estate of Walter Adams - probate administration");
  EXPECT_EQ(s["Alt Billing Format"], "STD");
  EXPECT_EQ(s["Resp Atty 1"], "AMB ");
  EXPECT_EQ(s["Resp Atty 2"], "LPW ");
  EXPECT_EQ(s["Resp Atty 3"], "    ");
  EXPECT_EQ(s["Department Code"], "PR");
  EXPECT_EQ(s["Case Type 1"].substr(0, 2), "ES") << "padded to one, never cut";
  EXPECT_EQ(s["Statement Msg Code"], "01");
  EXPECT_EQ(s["Billing Rate Code"], "01");
  EXPECT_EQ(s["Finance Charge"], "0");
  EXPECT_EQ(s.EBFFinanceCharge, s["Finance Charge"]);
  EXPECT_EQ(s["Sales Tax"], "0");
  EXPECT_EQ(Trim(s["Fee Budget $"]), "12000");
  EXPECT_EQ(s["Fee Budget $"].size(), 12u);
  EXPECT_EQ(Trim(s["Cost Budget $"]), "1500");
  EXPECT_EQ(s["Cost Budget $"].size(), 14u);
  EXPECT_EQ(Trim(s["Retainer Min $"]), "2500");
  EXPECT_EQ(s["Date Opened"].size(), 8u);
  EXPECT_NE(s["Date Opened"].find("23"), std::string::npos) << s["Date Opened"];
  EXPECT_EQ(s["Date Closed"], " ") << "no closing date: one blank";
  EXPECT_EQ(s.RetainerReserve, "Y");
  EXPECT_EQ(SnapshotOfCase(cases, false).RetainerReserve, "N");
}

TEST_F(CaseSnapshotTest, WorkstationNamesComeFromTheProgramFoldersTable) {
  EXPECT_EQ(ReadWorkstationName("01"), "Front desk");
  EXPECT_EQ(ReadWorkstationName("02"), "No name associated with this workstation ID");
  // The data folder's table (an empty one on the demo) is not the one read.
  ASSERT_TRUE(std::filesystem::exists(demo + "/data/WSName.QC"));
  qn::testing::writeFileText(demo + "/data/WSName.QC", "");
  EXPECT_EQ(ReadWorkstationName("01"), "Front desk");
}

// Another program folder: with no table, an empty one, or a file that is no record file.
TEST_F(CaseSnapshotTest, AMissingEmptyOrUnreadableTableNamesNoWorkstation) {
  const AnsiString savedProgramDir = ProgramDir;
  const struct {
    const char* name;
    std::function<void(const std::string& folder)> make;
  } rows[] = {
      {"missing", [](const std::string&) {}},
      {"empty",
       [this](const std::string& folder) {
         // The demo's data folder holds the table with no records.
         std::filesystem::copy_file(demo + "/data/WSName.QC", folder + "/WSName.QC");
       }},
      {"not a record file", [](const std::string& folder) { qn::testing::writeFileText(folder + "/WSName.QC", "01Front desk"); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::string folder = qn::testing::makeScratchDir("program-folder");
    row.make(folder);
    ProgramDir = folder;
    EXPECT_EQ(ReadWorkstationName("01"), "No name associated with this workstation ID");
    ProgramDir = savedProgramDir;
  }
  EXPECT_EQ(ReadWorkstationName("01"), "Front desk") << "the table is closed again after each failure";
}

}  // namespace
}  // namespace casewindow_test
