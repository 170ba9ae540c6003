// The print-choices file: a report's two rows read into the print choice, the defaults offered
// when the file or a row is missing, and the file never changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/PrintChoices.h"
#include "dialogs/tests/PrintFolderFixture.h"
#include "framework/base/Exception.h"
#include "framework/base/StringList.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/ProgramArguments.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/TestFiles.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Rows, the print file and the table come from PrintFolderFixture. The helpers here return the
// exact question texts the scripted boxes are given.
class PrintChoicesFileTest : public PrintFolderFixture {
 protected:
  // Reads report `number`'s rows with the questions answered as given.
  bool read(int number) {
    PrintChoice.ReportNumber = number;
    // GetPrintTBInfo reads the rows for PrintChoice.ReportNumber, so the number is set first. In
    // the tests below it returns false wherever a question is answered No.
    return GetPrintTBInfo(table.get());
  }
  AnsiString missingQuestion() const {
    return "The PRINT01.QC file is missing.\rDo you want to use the default settings?";
  }
  AnsiString openQuestion() const {
    // Unlike the missing-file question, this one names the full path, with the workstation file's
    // name in mixed case.
    return "The " + dataDir + "/Print01.QC file cannot be opened.\rDo you want to use the default settings?";
  }
  // The values a read falls back to. DefaultsUsed separates them from values read from rows.
  void expectDefaults() {
    EXPECT_EQ(PrintChoice.ReportTitle, "Statements");
    EXPECT_EQ(PrintChoice.Orientation, "C");
    EXPECT_EQ(PrintChoice.PageLength, "66");
    EXPECT_EQ(PrintChoice.PrintToFile, "N");
    EXPECT_EQ(PrintChoice.Pitch, "10");
    EXPECT_EQ(PrintChoice.PrinterName, "Office Laser");
    EXPECT_EQ(PrintChoice.Folder, "");
    EXPECT_TRUE(PrintChoice.DefaultsUsed);
  }
};

TEST_F(PrintChoicesFileTest, AReportsRowAndItsPrinterRowFillThePrintChoice) {
  const std::string before = qn::testing::readFileText(printFile());
  ScriptedMessageBoxes none;
  ASSERT_TRUE(read(63));
  EXPECT_EQ(PrintChoice.ReportTitle, "Audit Trail");
  EXPECT_EQ(PrintChoice.Orientation, "R");
  EXPECT_EQ(PrintChoice.PageLength, "66");
  EXPECT_EQ(PrintChoice.PrintToFile, "N");
  EXPECT_EQ(PrintChoice.FileName, "AUDIT.TXT");
  // The row's folder is empty, so joining it to the name leaves a single leading backslash.
  EXPECT_EQ(PrintChoice.FullName, "\\AUDIT.TXT");
  EXPECT_EQ(PrintChoice.PrinterName, "Front Desk");
  EXPECT_FALSE(PrintChoice.DefaultsUsed);
  // The read closes the table again and leaves the file's bytes unchanged.
  EXPECT_FALSE(table->Active());
  EXPECT_EQ(qn::testing::readFileText(printFile()), before);
}

TEST_F(PrintChoicesFileTest, ReportOnesSavedBinsGiveTheirListIndexes) {
  std::string rows = standardRows();
  // "PaperBinOtherPages = 0" is 22 characters, so replace swaps exactly that setting for an
  // unreadable value.
  rows.replace(rows.find("PaperBinOtherPages = 0"), 22, "PaperBinOtherPages = x");
  reseed(rows);
  ScriptedMessageBoxes none;
  ASSERT_TRUE(read(1));
  EXPECT_EQ(PrintChoice.FirstPageBinIndex, 1);
  EXPECT_EQ(PrintChoice.OtherPagesBinIndex, 5);  // unreadable: the stand-in index
  // The unreadable saved bin comes back as -1, while its list index is set to 5.
  EXPECT_EQ(PrintChoice.OtherPagesBin, -1);
}

TEST_F(PrintChoicesFileTest, APatternNameIsExpandedAsItIsRead) {
  // Only report 63's two rows are seeded, with print-to-file set to Y, the folder C:\Reports and
  // the pattern *+ as the name.
  reseed(row(63, "Audit Trail", "R", "Y", "C:\\Reports", "*+") + "\n" + printerRow(63, "Front Desk"));
  ScriptedMessageBoxes none;
  ASSERT_TRUE(read(63));
  // The pattern is expanded from the clock during the read, and the expanded name carries an
  // extension.
  EXPECT_EQ(PrintChoice.FileName, "GL0526T0.905");
  EXPECT_TRUE(PrintChoice.NameHasExtension);
  EXPECT_EQ(PrintChoice.FullName, "C:\\Reports\\GL0526T0.905");
  EXPECT_EQ(PrintChoice.PrintToFile, "Y");
}

struct MissingCase {
  const char* what;
  TModalResult answer;
  bool result;
  bool created;
};

TEST_F(PrintChoicesFileTest, AMissingFileIsMadeFromTheTemplateWhenTheDefaultsAreTaken) {
  // Each pass removes the file and clears PrintChoice, so both start from the same state.
  // Answering No leaves no file, and Yes creates one.
  for (const MissingCase c : {MissingCase{"no", mrNo, false, false}, MissingCase{"yes", mrYes, true, true}}) {
    std::filesystem::remove(printFile());
    PrintChoice = TPrintChoice{};
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, missingQuestion(), c.answer);
    EXPECT_EQ(read(63), c.result) << c.what;
    EXPECT_EQ(std::filesystem::exists(printFile()), c.created) << c.what;
    if (c.result) expectDefaults();
  }
  // After the Yes pass the new file matches the program folder's Print.clo byte for byte.
  EXPECT_EQ(qn::testing::readFileText(printFile()), qn::testing::readFileText(programDir + "/Print.clo"));
}

// A second workstation on the data folder has no print-choices file of its own yet: it starts from
// the office's, the first workstation's, unasked, and keeps the copy as its own.
TEST_F(PrintChoicesFileTest, AWorkstationWithoutItsOwnFileStartsFromAnothersInTheDataFolder) {
  const std::string office = qn::testing::readFileText(printFile());
  const std::string own = dataDir + "/Print02.QC";
  // With WorkstationId 02 the workstation's own file is Print02.QC, while the office's Print01.QC
  // still exists.
  WorkstationId = "02";
  for (const char* time : {"first", "next"}) {
    SCOPED_TRACE(time);
    PrintChoice = TPrintChoice{};
    ScriptedMessageBoxes none;
    ASSERT_TRUE(read(63));
    EXPECT_EQ(PrintChoice.ReportTitle, "Audit Trail");
    EXPECT_EQ(PrintChoice.FileName, "AUDIT.TXT");
    EXPECT_EQ(PrintChoice.PrinterName, "Front Desk");
    EXPECT_FALSE(PrintChoice.DefaultsUsed);
    // The copy equals the office file as read before the first pass.
    EXPECT_EQ(qn::testing::readFileText(own), office);
    // From here on the workstation's own file serves, whatever becomes of the other.
    std::filesystem::remove(printFile());
  }
}

// The defaults a missing file is answered with name only a printer the machine has; a machine
// without any sends the report to a text file named by date and time.
TEST_F(PrintChoicesFileTest, TheDefaultsNameOnlyAPrinterTheMachineHas) {
  struct Machine {
    const char* what;
    bool printers;
    const char* printer;
    const char* toFile;
    const char* name;
  };
  for (const Machine& m : {Machine{"with printers", true, "Office Laser", "N", ""},
                           Machine{"without a printer", false, "", "Y", "GL0526T0.905"}}) {
    SCOPED_TRACE(m.what);
    // Only the second machine clears PrinterNames, and nothing refills it, so the machine with
    // printers must come first.
    if (!m.printers) PrinterNames->Clear();
    std::filesystem::remove(printFile());
    PrintChoice = TPrintChoice{};
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, missingQuestion(), mrYes);
    ASSERT_TRUE(read(63));
    EXPECT_EQ(PrintChoice.PrinterName, m.printer);
    EXPECT_EQ(PrintChoice.PrintToFile, m.toFile);
    EXPECT_EQ(PrintChoice.FileName, m.name);
    // Only the file name built from the date and time carries an extension.
    EXPECT_EQ(PrintChoice.NameHasExtension, !m.printers);
    EXPECT_TRUE(PrintChoice.DefaultsUsed);
  }
}

TEST_F(PrintChoicesFileTest, AMissingTemplateIsToldAndTheDefaultsStillServe) {
  std::filesystem::remove(printFile());
  std::filesystem::remove(programDir + "/Print.clo");
  ScriptedMessageBoxes boxes;
  // The error box follows the Yes answer, and read still returns true with the defaults.
  boxes.expect(mtConfirmation, missingQuestion(), mrYes)
      .expect(mtError, "The file " + programDir + "/Print.clo is missing!The " + dataDir +
                           "/Print01.qc file cannot be created at this time.\r\rPlease call Vantor, Inc. for assistance.");
  EXPECT_TRUE(read(63));
  expectDefaults();
}

TEST_F(PrintChoicesFileTest, AFileAnotherWorkstationHoldsExclusivelyOffersTheDefaults) {
  const std::string before = qn::testing::readFileText(printFile());
  qn::recmgr::testing::ServeChild other;
  // Another process opens the print file through ServeChild and holds it until the close below, so
  // this process meets the open question instead.
  ASSERT_EQ(other.status("open 0 " + printFile() + " -4"), 0);
  for (TModalResult answer : {mrNo, mrYes}) {
    PrintChoice = TPrintChoice{};
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, openQuestion(), answer);
    // Only Yes makes the read return true, and only then are the defaults checked.
    EXPECT_EQ(read(63), answer == mrYes);
    if (answer == mrYes) expectDefaults();
  }
  ASSERT_EQ(other.status("close 0"), 0);
  EXPECT_EQ(qn::testing::readFileText(printFile()), before);
}

TEST_F(PrintChoicesFileTest, ADamagedFileIsTakenForOneThatCannotBeOpened) {
  // The file's contents are replaced with 4096 bytes of x, and the read meets the same question as
  // for a file that cannot be opened.
  qn::testing::writeFileText(printFile(), std::string(4096, 'x'));
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, openQuestion(), mrYes);
  EXPECT_TRUE(read(63));
  expectDefaults();
}

struct RowCase {
  const char* what;
  bool dropSettings;  // else the printer row is dropped
  TModalResult answer;
  bool result;
  const char* printer;
};

TEST_F(PrintChoicesFileTest, AMissingRowOffersTheDefaultsOrTheFirstPrinter) {
  // The doubled blank after QC is part of both questions and must be matched exactly.
  const AnsiString reportQuestion =
      "The PRINT01.QC  file is damaged or incomplete - can't find report number 63.\rDo you want to use the default "
      "settings for printing?";
  const AnsiString printerQuestion =
      "The PRINT01.QC  file is damaged or incomplete - can't find default printer name.\rDo you want to use the Office "
      "Laser printer?";
  const RowCase cases[] = {
      {"settings row, no", true, mrNo, false, ""},
      {"settings row, yes", true, mrYes, true, "Office Laser"},
      {"printer row, no", false, mrNo, false, ""},
      {"printer row, yes", false, mrYes, true, "Office Laser"},
  };
  for (const RowCase& c : cases) {
    // Each pass seeds just one of the two rows: the printer row when the settings row is to be
    // missing, otherwise the settings row.
    reseed(c.dropSettings ? printerRow(63, "Front Desk") : row(63, "Audit Trail", "R", "N", "", "AUDIT.TXT"));
    const std::string before = qn::testing::readFileText(printFile());
    PrintChoice = TPrintChoice{};
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, c.dropSettings ? reportQuestion : printerQuestion, c.answer);
    EXPECT_EQ(read(63), c.result) << c.what;
    if (c.result) {
      // With the printer row missing, Yes takes the printer named in the question while the
      // report's own title is kept.
      EXPECT_EQ(PrintChoice.PrinterName, c.printer) << c.what;
      if (c.dropSettings) expectDefaults();
      else EXPECT_EQ(PrintChoice.ReportTitle, "Audit Trail") << c.what;
    }
    EXPECT_FALSE(table->Active()) << c.what;
    EXPECT_EQ(qn::testing::readFileText(printFile()), before) << c.what;
  }
}

TEST_F(PrintChoicesFileTest, ARemoteImportProgramTakesItsWorkstationFromTheFourthArgument) {
  // Runs as if the program sat in a REMIMP folder, which is the case that reads the workstation
  // from the arguments.
  qn::os::ExecutablePathOverride program("/opt/quillon/REMIMP/qncases");
  qn::os::ProgramArgumentsScope arguments({"260526", "ADAMS", "x_x_x", "01ZZ"});
  WorkstationId = "";
  ScriptedMessageBoxes none;
  EXPECT_TRUE(read(63));
  // The first two characters of the fourth argument, 01ZZ, give workstation 01.
  EXPECT_EQ(WorkstationId, "01");
  EXPECT_EQ(PrintChoice.PrinterName, "Front Desk");
}

TEST_F(PrintChoicesFileTest, AnyOtherProgramKeepsAnEmptyWorkstation) {
  qn::os::ExecutablePathOverride program("/opt/quillon/qncases");
  qn::os::ProgramArgumentsScope arguments({"260526", "ADAMS", "x_x_x", "01ZZ"});
  WorkstationId = "";
  ScriptedMessageBoxes boxes;
  // With no workstation the file looked for is PRINT.QC, and answering No leaves the read false.
  boxes.expect(mtConfirmation, "The PRINT.QC file is missing.\rDo you want to use the default settings?", mrNo);
  EXPECT_FALSE(read(63));
  EXPECT_EQ(WorkstationId, "");
}

TEST_F(PrintChoicesFileTest, EveryPostIsRefused) {
  const std::string before = qn::testing::readFileText(printFile());
  table->SetTableName(dataDir + "\\Print01.QC;RES:Print");
  table->Open();
  table->SetIndexName("1");
  // The index is set before FindKey, and the key is looked up as text.
  ASSERT_TRUE(table->FindKey({AnsiString("63")}));
  table->Edit();
  table->FieldByName("RptName")->SetAsString("Changed");
  // Post raises EAbort, so the edit must be cancelled before Close.
  EXPECT_THROW(table->Post(), EAbort);
  table->Cancel();
  table->Close();
  EXPECT_EQ(qn::testing::readFileText(printFile()), before);
}

}  // namespace
}  // namespace dialogs_test
