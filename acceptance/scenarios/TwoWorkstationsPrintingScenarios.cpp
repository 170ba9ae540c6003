// Workstation 02 set up as an office's second machine has no print-choices file of its own. Its
// first Exit after a saved change prints the session's audit trail as the office's choices say,
// asking nothing about a missing file, and from then on the workstation has its own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "acceptance/scenarios/TwoWorkstations.h"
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

}  // namespace
}  // namespace acceptance
