// The case grid's search and global replace as a person uses them, through the real window, with
// every matter read back by another process.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

// The find-and-replace dialog's controls, made without names.
const char* const kLookIn = "ComboBox#1";
const char* const kFindWhat = "TEdit#1";
const char* const kReplaceWith = "TEdit#2";

// Fields of the matter's record: the billing format code after the record's four bytes of length,
// the client, the suffix and the alternate identifier; the department further on.
constexpr std::size_t kBillingFormat = 38;
constexpr std::size_t kDepartment = 103;

// How many matters of a case file's dump have that code in the field at the record's offset.
int mattersWith(const std::string& dump, std::size_t offset, const std::string& code) {
  int count = 0;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.size() > offset + code.size() && record.compare(offset, code.size(), code) == 0) ++count;
  return count;
}

class CaseGrid : public Scenario {
 protected:
  int mattersWith(std::size_t offset, const std::string& code) const {
    return acceptance::mattersWith(dumped("YCase.qf"), offset, code);
  }

  // Yes to Find and Replace's question whether to change the field from one code to another in
  // every matter: then no matter holds the first, and `holding` matters hold the second.
  void replaceOverEveryMatterConfirmed(const std::string& field, std::size_t offset, const std::string& from,
                                       const std::string& to, int holding) {
    const std::string question = "Quillon is about to change each " + field + " of '" + from + "' to '" + to + "' for EVERY case";
    ASSERT_TRUE(program().waitForBox([&](const MessageBoxView& box) { return box.text.find(question) == 0; }))
        << program().describe();
    program().clickBoxButton("Yes");
    EXPECT_TRUE(program().waitUntil([&] { return mattersWith(offset, from) == 0; })) << program().describe();
    EXPECT_EQ(mattersWith(offset, to), holding);
  }
};

TEST_F(CaseGrid, AGlobalReplaceOfTheBillingFormatChangesEveryMatterThatHadIt) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  const int standard = mattersWith(kBillingFormat, "STD");
  const int detailed = mattersWith(kBillingFormat, "DET");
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
  replaceOverEveryMatterConfirmed("Billing Format Code", kBillingFormat, "STD", "DET", standard + detailed);
}

using CaseGridTyping = AtTypingPace<CaseGrid>;
INSTANTIATE_TEST_SUITE_P(Pace, CaseGridTyping, kTypingPaces, typingPaceName);

// Find and Replace opened by its key and typed into at once, as a typist goes on once the dialog
// shows: the first letter chooses what to look in, and the replace runs over every matter.
TEST_P(CaseGridTyping, FindAndReplaceTakesWhatIsTypedStraightAfterTheKeyThatOpensIt) {
  ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  typeAtThePace();
  const int practice = mattersWith(kDepartment, "PR");
  const int litigation = mattersWith(kDepartment, "LT");
  ASSERT_GT(practice, 0) << "the demo has matters in department PR";
  program().press("alt+p");
  ASSERT_TRUE(program().waitForActiveForm("CaseGridF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(askToReplaceTheDepartment(program(), "PR", "LT"));
  replaceOverEveryMatterConfirmed("Department Code", kDepartment, "PR", "LT", practice + litigation);
}

}  // namespace
}  // namespace acceptance
