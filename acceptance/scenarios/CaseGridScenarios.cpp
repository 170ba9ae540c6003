// The case grid's search and global replace as a person uses them, through the real window, with
// every matter read back by another process.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

using CaseGrid = Scenario;

// The find-and-replace dialog's controls, made without names.
const char* const kLookIn = "ComboBox#1";
const char* const kFindWhat = "TEdit#1";
const char* const kReplaceWith = "TEdit#2";

// How many matters of a case file's dump have that code in the field at the record's offset.
int mattersWith(const std::string& dump, std::size_t offset, const std::string& code) {
  int count = 0;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.size() > offset + code.size() && record.compare(offset, code.size(), code) == 0) ++count;
  return count;
}

// The billing format code, after the record's four bytes of length, the client, the suffix and
// the alternate identifier.
int mattersWithBillingFormat(const std::string& dump, const std::string& code) { return mattersWith(dump, 38, code); }

int mattersWithDepartment(const std::string& dump, const std::string& code) { return mattersWith(dump, 103, code); }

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

using CaseGridTyping = AtTypingPace<CaseGrid>;
INSTANTIATE_TEST_SUITE_P(Pace, CaseGridTyping, kTypingPaces, typingPaceName);

// Find and Replace opened by its key and typed into at once, as a typist goes on once the dialog
// shows: the first letter chooses what to look in, and the replace runs over every matter.
TEST_P(CaseGridTyping, FindAndReplaceTakesWhatIsTypedStraightAfterTheKeyThatOpensIt) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  typeAtThePace();
  const int practice = mattersWithDepartment(dumped("YCase.qf"), "PR");
  const int litigation = mattersWithDepartment(dumped("YCase.qf"), "LT");
  ASSERT_GT(practice, 0) << "the demo has matters in department PR";
  program().press("alt+p");
  ASSERT_TRUE(program().waitForActiveForm("CaseGridF")) << program().describe();
  program().press("alt+r");
  ASSERT_TRUE(program().waitForActiveForm("FindDlgF")) << program().describe();
  program().type("D");
  program().press("Tab");
  program().type("PR");
  program().press("Tab");
  program().type("LT");
  program().press("Return");
  ASSERT_TRUE(program().waitForBox([](const MessageBoxView& box) {
    return box.text.find("Quillon is about to change each Department Code of 'PR' to 'LT' for EVERY case") == 0;
  })) << program().describe();
  program().clickBoxButton("Yes");
  EXPECT_TRUE(program().waitUntil([&] { return mattersWithDepartment(dumped("YCase.qf"), "PR") == 0; }))
      << program().describe();
  EXPECT_EQ(mattersWithDepartment(dumped("YCase.qf"), "LT"), practice + litigation);
}

}  // namespace
}  // namespace acceptance
