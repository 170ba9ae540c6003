/*
 * Builds a fresh record folder for each test from seed text and brings the application's data
 * modules up on it. SetUp writes each seed the subclass returns to its own .seed file, has qnseed
 * turn those files into record files, and points the main alias and DataDir at the result. Only
 * then does it load the record engine and construct TDM2 and then TDM. TearDown frees these in the
 * reverse order. rows and deleteMatterElsewhere read or change the same files without going
 * through the data modules.
 */
#include "dialogs/tests/CaseFolderFixture.h"

#include <cstdlib>
#include <fstream>

#include "core/Globals.h"
#include "core/SettingKeys.h"
#include "core/tests/DataModuleFixture.h"
#include "core/tests/MachineRegistry.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "platform/recmgr/tests/RecordManagerApi.h"
#include "recordmgr/BtrieveEngine.h"
#include "testing/TestDirs.h"

namespace dialogs_test {

// Pads to a width of seven, so 7 becomes six spaces then "7". This is the form record keys and
// grid cells compare against.
AnsiString CaseFolderFixture::suffixText(int suffix) { return Format("%7d", {suffix}); }

std::string caseSeed(const std::string& client, int suffix, const std::string& extra) {
  // The suffix is written twice: quoted and padded for Case Suffix, and plain for
  // LeftJustCaseSuffix. For suffix 12 that is "     12" and 12. Unlike clientSeed, no blank line
  // is added, so callers append one themselves.
  return "Client Code = " + client + "\nCase Suffix = \"" + CaseFolderFixture::suffixText(suffix) +
         "\"\nLeftJustCaseSuffix = " + std::to_string(suffix) + "\n" + extra + "\n";
}

std::string clientSeed(const std::string& client, const std::string& last, const std::string& first) {
  return "Client Code = " + client + "\nClient Last Name = " + last + "\nClient First Name = " + first + "\n\n";
}

void CaseFolderFixture::SetUp() {
  // The Qt application has to exist before any form or data module is built.
  qn::ui::testing::qtApplication();
  root = qn::testing::makeScratchDir("case-folder");
  const std::string fixture = root + "/fixture";
  dataDir = root + "/data";
  ASSERT_EQ(std::system(("mkdir -p '" + fixture + "'").c_str()), 0);
  // The temporary stream is closed at the end of each statement, so every seed file is complete
  // before qnseed reads the folder.
  for (const auto& [name, records] : seeds()) std::ofstream(fixture + "/" + name + ".seed") << records;
  const std::string command =
      "'" + qn::recmgr::testing::programFolder() + "/qnseed' data '" + dataDir + "' '" + fixture + "' >/dev/null";
  // Output is discarded, so the command is printed to show which run failed.
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Both the alias and DataDir must name the new folder before the engine loads and the data
  // modules open tables.
  core_test::writeMachineString(MainAliasKey, "PhysicalName", dataDir);
  DataDir = dataDir;
  const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
  // Any status other than 0 or 1016 stops SetUp and reports the value.
  ASSERT_TRUE(status == 0 || status == 1016) << status;
  program = std::make_unique<qn::os::ExecutablePathOverride>("/opt/quillon/QNCASES");
  // TDM2 is constructed and finished before TDM is made, and TearDown frees them in the opposite
  // order.
  dm2 = std::make_unique<TDM2>(nullptr);
  dm2->AfterConstruction();
  dm = std::make_unique<TDM>(nullptr);
  dm->AfterConstruction();
}

void CaseFolderFixture::TearDown() {
  dm.reset();
  dm2.reset();
  program.reset();
}

void CaseFolderFixture::deleteMatterElsewhere(const AnsiString& client, int suffix) {
  // This is a table separate from the data modules, so the deletion does not pass through the
  // grid's own dataset.
  TdcTbTable elsewhere(nullptr);
  elsewhere.SetDatabaseName("QNWIN");
  elsewhere.SetTableName(dataDir + "\\ycase.qf;RES:YCASE");
  elsewhere.SetIndexName("1");
  elsewhere.Open();
  // The key needs the padded suffix; if no record matches, the helper stops before Delete.
  ASSERT_TRUE(elsewhere.FindKey({client, suffixText(suffix)}));
  elsewhere.Delete();
  elsewhere.Close();
}

std::vector<std::string> CaseFolderFixture::rows(const std::string& tableName, const std::vector<std::string>& fields) {
  return core_test::storedRows(dataDir, tableName, fields);
}

}  // namespace dialogs_test
