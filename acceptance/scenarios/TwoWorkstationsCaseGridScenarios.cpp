// The case grid at one workstation while the other deletes a matter the grid shows: workstation 01
// and 02 are two real qncases on one data folder. What 01 then does with the grid's rows acts on
// the matters it chose and on no other, and the case file read back by another process says so.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

const char* const kAdamsTwo = "ADAMS        2";
// Where the case record keeps its department code.
constexpr std::size_t kDepartment = 103;

class TwoWorkstationsCaseGrid : public TwoWorkstationsScenario {
 protected:
  // 01 in the case grid, which shows ADAMS-2 (closed) in its second row; 02 then deletes ADAMS-2.
  void gridAtTheFirstWhileTheSecondDeletesAdamsTwo() {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    first().press("alt+p");
    ASSERT_TRUE(first().waitForActiveForm("CaseGridF")) << first().describe();
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "2"));
    ASSERT_TRUE(second().waitForControl("CaseMiscF", "FeeBudget", [](const ControlView& v) {
      return v.showing && !trimmed(v.text).empty();
    })) << second().describe();
    second().click("CaseF", "DeleteBitBtn");
    ASSERT_NO_FATAL_FAILURE(answerBox(second(), "Are you sure you want to delete this record?", "Yes"));
    ASSERT_TRUE(second().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), kAdamsTwo); })) << second().describe();
  }

  // The departments of every matter in the case file, by client and suffix.
  std::string departments() const {
    std::string all;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("YCase.qf")))
      if (record.size() > kDepartment + 2) all += trimmed(record.substr(4, 14)) + "=" + record.substr(kDepartment, 2) + " ";
    return all;
  }
};

// 01 selects ADAMS-2's row, which it still shows, and replaces the department LT (ADAMS-2's, and
// that of the matters after it) with CO over the rows selected: no matter changes, for the one
// chosen is gone, and 01 is told so; the run never takes the row's neighbour instead.
TEST_F(TwoWorkstationsCaseGrid, AReplaceOverADeletedRowChangesNoOtherMatter) {
  ASSERT_NO_FATAL_FAILURE(gridAtTheFirstWhileTheSecondDeletesAdamsTwo());
  const std::string before = departments();
  first().clickCell("CaseGridF", "dcDBGrid1", 1, 2, "ctrl");
  ASSERT_NO_FATAL_FAILURE(askToReplaceTheDepartment(first(), "LT", "CO"));
  // The scope is the rows selected, as a selection presets it.
  ASSERT_NO_FATAL_FAILURE(answerBox(first(), "for the row(s) you have selected.", "Yes"));
  const std::string said = boxSaying(first(), "occurrences have been changed.");
  EXPECT_EQ(said.rfind("0 occurrences have been changed.", 0), 0u) << said;
  EXPECT_NE(said.find("deleted at another workstation"), std::string::npos) << said;
  EXPECT_EQ(departments(), before) << "a matter nobody chose was changed";
}

}  // namespace
}  // namespace acceptance
