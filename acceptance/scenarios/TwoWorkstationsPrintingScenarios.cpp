// Printing the audit trail at two workstations. Workstation 02 set up as an office's second
// machine has no print-choices file of its own: its first Exit after a saved change prints the
// session's audit trail as the office's choices say, asking nothing about a missing file, and from
// then on the workstation has its own. Both choosing one PDF name in the shared reports folder:
// the first's report keeps it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "acceptance/SpawnedProcess.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "acceptance/scenarios/TypingPace.h"
#include "testing/TestFiles.h"

namespace acceptance {
namespace {

class TwoWorkstationsPrinting : public TwoWorkstationsScenario {};

TEST_F(TwoWorkstationsPrinting, TheSecondWorkstationsFirstExitPrintsAsTheOfficesChoicesSay) {
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  const std::string ownChoices = dataFolder() + "/Print02.QC";
  ASSERT_FALSE(std::filesystem::exists(ownChoices));
  ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment(second()));

  // Alt+X: a machine without printers is told so; then the printing choices, answered with OK.
  second().press("alt+x");
  ASSERT_TRUE(second().waitUntil([&] {
    if (second().messageBox().shown) second().press("Return");
    return second().state().form == "PrntDefF";
  })) << second().describe();
  second().click("PrntDefF", "OK");
  ASSERT_TRUE(second().waitForExit(std::chrono::seconds(60)).has_value()) << second().describe();

  for (const std::string& text : second().boxesSeen())
    EXPECT_EQ(text.find("PRINT02.QC"), std::string::npos) << "asked about the workstation's file: " << text;
  std::string printed;
  for (const auto& entry : std::filesystem::directory_iterator(demo() + "/reports"))
    printed += qn::testing::readFileText(entry.path().string());
  EXPECT_NE(printed.find("ADAMS"), std::string::npos) << "the audit trail in a text file of the reports folder";
  EXPECT_EQ(qn::testing::readFileText(ownChoices), qn::testing::readFileText(dataFolder() + "/Print01.QC"))
      << "the office's choices, now the workstation's own";
}

class TwoWorkstationsPdfName : public TwoWorkstationsScenario, public ::testing::WithParamInterface<int> {
 protected:
  // Alt+X at the workstation, past the word that the machine has no printers, to the printing
  // choices.
  static void exitToThePrintingChoices(ProgramWindow& workstation) {
    workstation.press("alt+x");
    ASSERT_TRUE(workstation.waitUntil([&] {
      if (workstation.messageBox().shown) workstation.press("Return");
      return workstation.state().form == "PrntDefF";
    })) << workstation.describe();
  }
  // The report chosen as a PDF under the name in the offered folder, and OK pressed.
  static void choosePdfNamed(ProgramWindow& workstation, const std::string& name) {
    workstation.click("PrntDefF", "PDF");
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(workstation, "PrntDefF", "TEdit#1", name));
    workstation.click("PrntDefF", "OK");
  }
  // Every box answered as it comes (the PDF server's registration, written on the way) until the
  // program has ended.
  static void answerBoxesUntilTheEnd(ProgramWindow& workstation) {
    ASSERT_TRUE(workstation.waitUntil([&] {
      if (workstation.messageBox().shown) workstation.clickBoxButton("OK");
      return !workstation.running();
    })) << workstation.describe();
  }
  // Both in the case screen at the run's pace, each with a change saved: 01 ADAMS-1's
  // department, 02 CARVER-1's, which its audit trail tells as secondsChange.
  void bothWithAChangeSaved() {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    for (ProgramWindow* workstation : {&first(), &second()})
      workstation->setKeyPace(std::chrono::milliseconds(GetParam()));
    ASSERT_NO_FATAL_FAILURE(changeAdamsOnesDepartment(first()));
    const std::string carver = "CARVER       1";
    const std::string before = matterText(dumped("YCase.qf"), carver);
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "CARVER", "1"));
    std::string department;
    ASSERT_TRUE(second().waitForControl("DepartmentF", "TableCode", [&](const ControlView& v) {
      department = trimmed(v.text);
      return v.showing && !department.empty();
    })) << second().describe();
    const std::string changed = department == "LT" ? "PR" : "LT";
    ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "DepartmentF", "TableCode", changed));
    second().press("Tab");
    second().press("alt+s");
    ASSERT_TRUE(second().waitUntil([&] { return matterText(dumped("YCase.qf"), carver) != before; }))
        << second().describe();
    secondsChange = "Department: \"" + department + "\" has been changed to";
  }
  std::string secondsChange;

  // Both with a change saved choose SHARED.PDF at their exits; 01 chose first and is held by the
  // server's registration word before its report is written.
  void bothChooseSharedPdf() {
    ASSERT_NO_FATAL_FAILURE(bothWithAChangeSaved());
    ASSERT_NO_FATAL_FAILURE(exitToThePrintingChoices(first()));
    ASSERT_NO_FATAL_FAILURE(choosePdfNamed(first(), "SHARED.PDF"));
    ASSERT_NO_FATAL_FAILURE(boxSaying(first(), "An error was encountered"));
    ASSERT_NO_FATAL_FAILURE(exitToThePrintingChoices(second()));
    ASSERT_NO_FATAL_FAILURE(choosePdfNamed(second(), "SHARED.PDF"));
  }

  // What a reader tells of the PDF: pdftotext's text, or pdfinfo's facts.
  std::string readerSays(const std::string& tool, const std::string& pdf, const std::string& out) {
    const std::vector<std::string> command =
        tool == "pdftotext" ? std::vector<std::string>{"/usr/bin/pdftotext", "-layout", pdf, work() + "/" + out}
                            : std::vector<std::string>{"/usr/bin/pdfinfo", pdf};
    SpawnedProcess reader(command, {}, work() + "/" + out + ".said");
    EXPECT_EQ(reader.waitForExit(std::chrono::seconds(60)), std::optional<int>(0)) << tool << " " << pdf;
    return qn::testing::readFileText(work() + "/" + out + (tool == "pdftotext" ? "" : ".said"));
  }
};

// 01 chooses SHARED.PDF and is held by the server's registration word before its report is
// written; 02, choosing the same name meanwhile, is offered the existing-file choices and names
// its report otherwise. 01's report is whole under the name, 02's under its own.
TEST_P(TwoWorkstationsPdfName, TheSecondChoosingTheFirstsPdfNameIsOfferedTheExistingFileChoices) {
  ASSERT_NO_FATAL_FAILURE(bothChooseSharedPdf());
  const std::string reports = demo() + "/reports";
  ASSERT_TRUE(second().waitUntil([&] {
    return second().control("PrntDefF", "Change print file name").showing || second().messageBox().shown;
  })) << second().describe();
  ASSERT_FALSE(second().messageBox().shown) << "not offered the existing-file choices: " << second().describe();
  EXPECT_GT(second().darkPixelsIn(second().control("PrntDefF", "Change print file name")), 0) << "drawn";
  second().click("PrntDefF", "Change print file name");
  ASSERT_NO_FATAL_FAILURE(acceptance::retype(second(), "PrntDefF", "TEdit#1", "SECOND.PDF"));
  second().click("PrntDefF", "OK");
  ASSERT_NO_FATAL_FAILURE(answerBoxesUntilTheEnd(second()));
  ASSERT_NO_FATAL_FAILURE(answerBoxesUntilTheEnd(first()));

  const std::string firsts = readerSays("pdftotext", reports + "/SHARED.PDF", "shared.txt");
  EXPECT_NE(firsts.find("WSID: 01"), std::string::npos) << firsts;
  EXPECT_NE(firsts.find("Department: \"PR\" has been changed to"), std::string::npos) << firsts;
  EXPECT_EQ(firsts.find("CARVER"), std::string::npos) << firsts;
  const std::string facts = readerSays("pdfinfo", reports + "/SHARED.PDF", "shared.info");
  EXPECT_NE(facts.find("Title:           QUILLON CASE AUDIT TRAIL\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("Pages:           1\n"), std::string::npos) << facts;
  const std::string seconds = readerSays("pdftotext", reports + "/SECOND.PDF", "second.txt");
  EXPECT_NE(seconds.find("WSID: 02"), std::string::npos) << seconds;
  EXPECT_NE(seconds.find(secondsChange), std::string::npos) << seconds;
}

// 02 chooses "Delete the existing file" over the name 01 took and writes first: 02's report takes
// the name, and 01's, finding the name no longer its own, is written whole beside it and says where.
TEST_P(TwoWorkstationsPdfName, AReportWhoseNameAnotherTookIsWrittenBesideItAndSaysWhere) {
  ASSERT_NO_FATAL_FAILURE(bothChooseSharedPdf());
  const std::string reports = demo() + "/reports";
  second().click("PrntDefF", "Delete the existing file");
  ASSERT_NO_FATAL_FAILURE(answerBoxesUntilTheEnd(second()));
  const std::string seconds = readerSays("pdftotext", reports + "/SHARED.PDF", "shared.txt");
  EXPECT_NE(seconds.find("WSID: 02"), std::string::npos) << seconds;

  first().clickBoxButton("OK");
  const std::string told = boxSaying(first(), "Another file took the name");
  EXPECT_NE(told.find("SHARED.PDF"), std::string::npos) << told;
  EXPECT_NE(told.find("/SHARED-2.PDF."), std::string::npos) << told;
  ASSERT_NO_FATAL_FAILURE(answerBoxesUntilTheEnd(first()));
  const std::string firsts = readerSays("pdftotext", reports + "/SHARED-2.PDF", "shared-2.txt");
  EXPECT_NE(firsts.find("WSID: 01"), std::string::npos) << firsts;
  EXPECT_NE(readerSays("pdfinfo", reports + "/SHARED-2.PDF", "shared-2.info").find("Pages:           1\n"),
            std::string::npos);
  EXPECT_EQ(readerSays("pdftotext", reports + "/SHARED.PDF", "shared-after.txt"), seconds) << "02's report stays";
}

INSTANTIATE_TEST_SUITE_P(Pace, TwoWorkstationsPdfName, kTypingPaces, typingPaceName);

}  // namespace
}  // namespace acceptance
