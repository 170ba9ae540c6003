// The fee split of the demo's dummy BRIGHT-10 open at two workstations, each a real qncases on the
// one data folder: a receptor's percentages changed at both, what each screen says and what
// FSplit.qf holds afterwards.
#include <gtest/gtest.h>

#include <string>

#include "acceptance/scenarios/FeeSplitSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"

namespace acceptance {
namespace {

constexpr const char* kHeldElsewhere = "encountered a record lock in the Fee Split file";
constexpr const char* kNotWhole = "Save it as it is?";

class TwoWorkstationsFeeSplit : public TwoWorkstationsScenario {
 protected:
  void openAtBoth() {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    for (ProgramWindow* workstation : {&first(), &second()})
      ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy(*workstation));
  }
  // Save, and Yes to the question about a split that is not whole when asked; the case screen
  // back.
  void save(ProgramWindow& workstation, bool asked) {
    workstation.click("FeeSplitF", "Save");
    if (asked) {
      ASSERT_NO_FATAL_FAILURE(answerBox(workstation, kNotWhole, "Yes"));
    }
    ASSERT_TRUE(workstation.waitForActiveForm("CaseF")) << workstation.describe();
  }
  StoredSplit stored(const char* receptor) const { return storedSplitOf(dumped("FSplit.qf"), receptor); }
};

// 01 changes BRIGHT-2 to 70/65 and has not saved: 02's Edit Receptor % on it is told that the
// fee split is in use elsewhere. 01 saves; 02's Retry opens the receptor as stored now, and the
// cost 02 types is stored beside 01's fee.
TEST_F(TwoWorkstationsFeeSplit, OneReceptorEditedAtBothRestsOnWhatTheFirstSaved) {
  ASSERT_NO_FATAL_FAILURE(openAtBoth());
  ASSERT_NO_FATAL_FAILURE(changeTheFirstReceptorsPercentagesTo(first(), "70", "65"));
  second().click("FeeSplitF", "Edit Receptor %");
  boxSaying(second(), kHeldElsewhere);
  ASSERT_NO_FATAL_FAILURE(save(first(), true));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"70.0000", "65.0000"}));

  second().clickBoxButton("Retry");
  ASSERT_TRUE(second().waitForActiveForm("TdcRecordViewForm")) << second().describe();
  EXPECT_TRUE(second().waitForControl("TdcRecordViewForm", kFeeEdit, [](const ControlView& v) {
    return v.text.find("70") != std::string::npos;
  })) << "the receptor as stored now\n" << second().describe();
  ASSERT_NO_FATAL_FAILURE(changeTheOpenReceptorTo(second(), "", "55"));
  ASSERT_NO_FATAL_FAILURE(save(second(), true));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"70.0000", "55.0000"}));
  EXPECT_EQ(stored(kDeltaTwo), (StoredSplit{"40.0000", "40.0000"}));
}

// 01 changes BRIGHT-2 to 70/65 and saves while 02 shows the split as it was; 02 then changes the
// other receptor, DELTA-2, to 30/35 and saves: both changes are stored, and 02's Save counts the
// split as stored (70 + 30 fee, whole), asking nothing about the fees.
TEST_F(TwoWorkstationsFeeSplit, TwoReceptorsEditedAtTheTwoKeepBoth) {
  ASSERT_NO_FATAL_FAILURE(openAtBoth());
  ASSERT_NO_FATAL_FAILURE(changeTheFirstReceptorsPercentagesTo(first(), "70", "65"));
  ASSERT_NO_FATAL_FAILURE(save(first(), true));

  // The second row, DELTA-2 (a title row above the receptors).
  second().clickCell("FeeSplitF", "dcDBGrid1", 1, 2);
  ASSERT_NO_FATAL_FAILURE(editTheHighlightedReceptor(second()));
  ASSERT_NO_FATAL_FAILURE(changeTheOpenReceptorTo(second(), "30", "35"));
  ASSERT_NO_FATAL_FAILURE(save(second(), false));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"70.0000", "65.0000"}));
  EXPECT_EQ(stored(kDeltaTwo), (StoredSplit{"30.0000", "35.0000"}));
}

// Both show the split. 02's Edit Receptor % meets another workstation's commit that holds the fee
// split file longer than a read waits (as on a loaded disk): it is waited for and asked about as a
// lock elsewhere is, never told as changes that cannot be saved with the form closed; once the
// commit is done, Retry opens the receptor and 02's change is stored.
TEST_F(TwoWorkstationsFeeSplit, AnEditThatMeetsACommitInFlightWaitsForIt) {
  ASSERT_NO_FATAL_FAILURE(openAtBoth());
  const std::string said =
      boxDuringACommit("FSplit.qf", second(), [&] { second().click("FeeSplitF", "Edit Receptor %"); });
  EXPECT_NE(said.find(kHeldElsewhere), std::string::npos) << said;
  second().clickBoxButton("Retry");
  ASSERT_TRUE(second().waitForActiveForm("TdcRecordViewForm")) << second().describe();
  ASSERT_NO_FATAL_FAILURE(changeTheOpenReceptorTo(second(), "", "55"));
  ASSERT_NO_FATAL_FAILURE(save(second(), true));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"60.0000", "55.0000"}));
}

// 02's Redistribute equally meets another workstation's commit that holds the fee split file longer
// than a read waits: told that the file could not be read, in words and not the engine's, nothing
// redistributed and nothing offered for saving; once the commit is done, the redistribution and Save store half each.
TEST_F(TwoWorkstationsFeeSplit, ARedistributionThatMeetsACommitInFlightIsToldAsUnread) {
  ASSERT_NO_FATAL_FAILURE(openAtBoth());
  const std::string said = boxDuringACommit("FSplit.qf", second(), [&] {
    second().click("FeeSplitF", "Redistribute equally");
    answerBox(second(), "Are you SURE", "Yes");
  });
  EXPECT_NE(said.find("The fee split file could not be read"), std::string::npos) << said;
  second().press("Return");
  ASSERT_TRUE(second().waitForActiveForm("FeeSplitF")) << second().describe();
  for (const std::string& text : second().boxesSeen())
    EXPECT_EQ(text.find("(Alt-V)"), std::string::npos) << "nothing redistributed is offered for saving";
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"60.0000", "60.0000"}));
  second().click("FeeSplitF", "Redistribute equally");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "Are you SURE", "Yes"));
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "(Alt-V)", "OK"));
  ASSERT_NO_FATAL_FAILURE(save(second(), false));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"50.0000", "50.0000"}));
  EXPECT_EQ(stored(kDeltaTwo), (StoredSplit{"50.0000", "50.0000"}));
}

// 01 shows the split. 02 opens it while another workstation's commit holds the fee split file
// longer than a read waits: told that the file could not be read, not that it cannot be opened
// with a call to support; closed and opened again once the commit is done, the split serves.
TEST_F(TwoWorkstationsFeeSplit, OpeningTheSplitAsACommitIsInFlightIsToldAsUnread) {
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  ASSERT_NO_FATAL_FAILURE(openTheFeeSplitOfTheDummy(first()));
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "BRIGHT", "10"));
  ASSERT_TRUE(second().waitForControl("ClientCaseLookF1", "FeeSplitBitBtn",
                                      [](const ControlView& v) { return v.showing && v.enabled; }))
      << second().describe();
  const std::string said =
      boxDuringACommit("FSplit.qf", second(), [&] { second().click("ClientCaseLookF1", "FeeSplitBitBtn"); });
  EXPECT_NE(said.find("The fee split file could not be read"), std::string::npos) << said;
  second().press("Return");
  ASSERT_TRUE(second().waitForNoBox()) << second().describe();
  if (second().waitForActiveForm("FeeSplitF")) second().click("FeeSplitF", "Close");
  ASSERT_TRUE(second().waitForActiveForm("CaseF")) << second().describe();
  second().click("ClientCaseLookF1", "FeeSplitBitBtn");
  ASSERT_TRUE(second().waitForActiveForm("FeeSplitF")) << second().describe();
  ASSERT_NO_FATAL_FAILURE(changeTheFirstReceptorsPercentagesTo(second(), "70", "65"));
  ASSERT_NO_FATAL_FAILURE(save(second(), true));
  EXPECT_EQ(stored(kBrightTwo), (StoredSplit{"70.0000", "65.0000"}));
}

}  // namespace
}  // namespace acceptance
