// A matter deleted at one workstation while the other still shows it: workstation 01 deletes the
// closed ADAMS-2, and 02, whose screen still shows the matter, then saves something of it kept in a
// file of its own - its notes, a description line, an address. Nothing is stored for a matter that
// is gone, the typist is told so in words, and what was typed stays on the screen. And a deleted
// matter undeleted at one while the other's list of deleted matters shows it, to undelete or to
// remove for good: the other is told the matter was brought back.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "acceptance/scenarios/AddressSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

const char* const kAdamsTwo = "ADAMS        2";
const char* const kGone = "another workstation deleted ADAMS-2 after it was shown here.";

// What 02 saves of ADAMS-2 once 01 has deleted it: the steps up to the save, the file the save
// would have written, and the control that keeps the typing.
struct SaveOfTheGoneMatter {
  const char* name;
  void (*save)(ProgramWindow&);
  const char* file;
  const char* form;
  const char* control;
  const char* typed;
};

void PrintTo(const SaveOfTheGoneMatter& walk, std::ostream* out) { *out << walk.name; }

const char* const kNote = "Client called about the claim";
const char* const kDescriptionLine = "Appeal filed";
const char* const kAddressLine = "17 Probate Row";

void saveANote(ProgramWindow& workstation) {
  workstation.click("CaseF", "BitBtnNotes");
  ASSERT_TRUE(workstation.waitForActiveForm("NotesF")) << workstation.describe();
  workstation.type(kNote);
  workstation.click("NotesF", "Save");
}

void saveADescriptionLine(ProgramWindow& workstation) {
  workstation.click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(workstation.waitForActiveForm("DescriptionsF")) << workstation.describe();
  ASSERT_NO_FATAL_FAILURE(retype(workstation, "DescriptionsF", "Edit2", kDescriptionLine));
  workstation.click("DescriptionsF", "BitBtn1");
}

// The new address starts as a copy of the client's: its second line is retyped.
void addAnAddress(ProgramWindow& workstation) {
  ASSERT_NO_FATAL_FAILURE(openTheAddresses(workstation));
  ASSERT_NO_FATAL_FAILURE(retypeTheSecondLine(workstation, "Add New Address", kAddressLine));
  workstation.click("TdcRecordViewForm", "OK");
}

class TwoWorkstationsDeletedMatter : public TwoWorkstationsScenario,
                                     public ::testing::WithParamInterface<SaveOfTheGoneMatter> {};

TEST_P(TwoWorkstationsDeletedMatter, ASaveForAMatterDeletedElsewhereStoresNothingAndSaysSo) {
  const SaveOfTheGoneMatter& walk = GetParam();
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  for (ProgramWindow* workstation : {&first(), &second()}) {
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(*workstation, "ADAMS", "2"));
    ASSERT_TRUE(workstation->waitForControl("CaseMiscF", "FeeBudget", [](const ControlView& v) {
      return v.showing && !trimmed(v.text).empty();
    })) << workstation->describe();
  }
  ASSERT_NO_FATAL_FAILURE(deleteShownMatter(first()));
  ASSERT_TRUE(first().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), kAdamsTwo); })) << first().describe();

  ASSERT_NO_FATAL_FAILURE(walk.save(second()));
  boxSaying(second(), kGone);
  if (second().messageBox().shown) second().clickBoxButton("OK");
  EXPECT_FALSE(holdsMatter(dumpedIfThere(walk.file), kAdamsTwo)) << "stored for a matter that is gone";
  EXPECT_NE(second().control(walk.form, walk.control).text.find(walk.typed), std::string::npos)
      << "the typing stays\n" << second().describe();
}

const SaveOfTheGoneMatter kSaves[] = {
    {"ItsNotes", saveANote, "Cdesc.qf", "NotesF", "TMemo#1", kNote},
    {"ADescriptionLine", saveADescriptionLine, "Cdesc.qf", "DescriptionsF", "Edit2", kDescriptionLine},
    {"AnAddress", addAnAddress, "caseaddr.qf", "TdcRecordViewForm", kAddressLine2Edit, kAddressLine},
};

INSTANTIATE_TEST_SUITE_P(Saves, TwoWorkstationsDeletedMatter, ::testing::ValuesIn(kSaves),
                         [](const ::testing::TestParamInfo<SaveOfTheGoneMatter>& row) { return std::string(row.param.name); });

class TwoWorkstationsUndelete : public TwoWorkstationsScenario {
 protected:
  // Both started, and ADAMS-2 deleted at the first.
  void adamsTwoDeletedAtTheFirst() {
    ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
    ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(first(), "ADAMS", "2"));
    ASSERT_TRUE(first().waitForControl("CaseMiscF", "FeeBudget", [](const ControlView& v) {
      return v.showing && !trimmed(v.text).empty();
    })) << first().describe();
    ASSERT_NO_FATAL_FAILURE(deleteShownMatter(first()));
    ASSERT_TRUE(first().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), kAdamsTwo); })) << first().describe();
  }

  void undeletedAtTheFirst() {
    ASSERT_NO_FATAL_FAILURE(chooseTheOnlyDeletedMatter(first()));
    ASSERT_NO_FATAL_FAILURE(undeleteTheChosen(first()));
    ASSERT_NO_FATAL_FAILURE(answerBox(first(), "1 case has been undeleted.", "OK"));
    ASSERT_TRUE(holdsMatter(dumped("YCase.qf"), kAdamsTwo));
  }

  // The second's box that tells the other workstation undeleted the matter, in words and without
  // a file's name; answered.
  void toldTheOtherUndeletedIt(const std::string& notDone) {
    const std::string told = boxSaying(second(), "ADAMS-2 was not " + notDone + " here: another workstation undeleted it");
    if (second().messageBox().shown) second().clickBoxButton("OK");
    EXPECT_EQ(told.find(".QF"), std::string::npos) << told;
  }

  int storedAdamsTwos() {
    int stored = 0;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("YCase.qf")))
      stored += record.compare(4, 14, kAdamsTwo) == 0;
    return stored;
  }
};

TEST_F(TwoWorkstationsUndelete, AMatterUndeletedAtBothIsBackOnceAndTheSecondIsToldTheOtherBroughtItBack) {
  ASSERT_NO_FATAL_FAILURE(adamsTwoDeletedAtTheFirst());
  ASSERT_NO_FATAL_FAILURE(chooseTheOnlyDeletedMatter(second()));
  ASSERT_NO_FATAL_FAILURE(undeletedAtTheFirst());

  ASSERT_NO_FATAL_FAILURE(undeleteTheChosen(second()));
  ASSERT_NO_FATAL_FAILURE(toldTheOtherUndeletedIt("undeleted"));
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "No cases were undeleted.", "OK"));
  EXPECT_EQ(storedAdamsTwos(), 1);
}

// The second chooses ADAMS-2 among the deleted matters to remove for good; the first undeletes it
// meanwhile. The removal is told why it was not done, not as a failure, and the matter stays.
TEST_F(TwoWorkstationsUndelete, AMatterTheOtherUndeletedIsNotRemovedForGoodAndTheRemovalSaysWhy) {
  ASSERT_NO_FATAL_FAILURE(adamsTwoDeletedAtTheFirst());
  second().press("alt+e");
  second().press("p");
  ASSERT_TRUE(second().waitForActiveForm("PermDelF")) << second().describe();
  const ControlView list = second().control("PermDelF", "ListBox#1");
  second().clickAt(list.x + 20, list.y + 8);
  ASSERT_TRUE(second().waitForControl("PermDelF", "GlyphButton#1", [](const ControlView& v) { return v.enabled; }))
      << second().describe();
  ASSERT_NO_FATAL_FAILURE(undeletedAtTheFirst());

  second().click("PermDelF", "GlyphButton#1");
  ASSERT_NO_FATAL_FAILURE(answerBox(second(), "PERMANENTLY remove the matter ADAMS-2", "Yes"));
  ASSERT_NO_FATAL_FAILURE(toldTheOtherUndeletedIt("removed"));
  for (const std::string& text : second().boxesSeen())
    EXPECT_EQ(text.find("Operation failed."), std::string::npos) << "told as a failure";
  EXPECT_EQ(storedAdamsTwos(), 1);
}

}  // namespace
}  // namespace acceptance
