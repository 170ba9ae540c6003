// The case grid's search and global replace as a person uses them, through the real window, with
// every matter read back by another process.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/Scenario.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

using CaseGrid = Scenario;

// The find-and-replace dialog's controls, made without names.
const char* const kLookIn = "ComboBox#1";
const char* const kFindWhat = "TEdit#1";
const char* const kReplaceWith = "TEdit#2";

// How many matters of a case file's dump have that billing format code (after the record's four
// bytes of length, the client, the suffix and the alternate identifier).
int mattersWithBillingFormat(const std::string& dump, const std::string& code) {
  int count = 0;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.size() > 41 && record.compare(38, 3, code) == 0) ++count;
  return count;
}

TEST_F(CaseGrid, AGlobalReplaceOfTheBillingFormatChangesEveryMatterThatHadIt) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  const int standard = mattersWithBillingFormat(dumped("YCase.qf"), "STD");
  const int detailed = mattersWithBillingFormat(dumped("YCase.qf"), "DET");
  ASSERT_GT(standard, 1) << "the demo has several matters on the standard format";
  program().click("CaseF", "GridViewBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("CaseGridF")) << program().describe();
  program().click("CaseGridF", "Replace");
  ASSERT_TRUE(program().waitForActiveForm("FindDlgF")) << program().describe();
  // Look In starts on the billing format code; no row is selected, so every matter is in scope.
  EXPECT_EQ(program().control("FindDlgF", kLookIn).text, "Billing Format Code");
  ASSERT_NO_FATAL_FAILURE(retype("FindDlgF", kFindWhat, "STD"));
  ASSERT_NO_FATAL_FAILURE(retype("FindDlgF", kReplaceWith, "DET"));
  program().click("FindDlgF", "Replace");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text.find("Quillon is about to change each Billing Format Code of 'STD' to 'DET' for EVERY case") == 0;
  })) << program().describe();
  program().clickBoxButton("Yes");
  EXPECT_TRUE(program().waitUntil([&] { return mattersWithBillingFormat(dumped("YCase.qf"), "STD") == 0; }))
      << program().describe();
  EXPECT_EQ(mattersWithBillingFormat(dumped("YCase.qf"), "DET"), standard + detailed);
}

}  // namespace
}  // namespace acceptance
