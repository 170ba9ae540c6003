// New calendar items at two workstations, each a real qncases on the one data folder: what each
// screen says when its save meets the other workstation, and what Cal.qf holds afterwards.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

constexpr const char* kSavedQuestion = "This item was successfully saved.  Clear the screen?";

class TwoWorkstationsNewItems : public TwoWorkstationsScenario {
 protected:
  // The records of ADAMS-1 with the description in Cal.qf, read by another process.
  std::vector<std::string> storedRecordsOf(const std::string& description) const {
    std::vector<std::string> out;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
      if (record.size() > 40 && record.substr(4, 14) == "ADAMS        1" && record.find(description) != std::string::npos)
        out.push_back(record);
    return out;
  }
  // The group number an item's records share.
  static std::string groupOf(const std::string& record) { return record.substr(32, 8); }
  // Every group number of an item in Cal.qf with the first pieces of its records' descriptions.
  std::map<std::string, std::set<std::string>> groups() const {
    std::map<std::string, std::set<std::string>> out;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
      if (record.size() > 680 && trimmed(groupOf(record)).find('+') == std::string::npos)
        out[groupOf(record)].insert(trimmed(record.substr(57, 60)));
    return out;
  }
};

// Both type a hearing of ADAMS-1 for tomorrow, each with a description of its own, and save at
// about the same moment: both are told it is saved, each item has a group number of its own that
// no other item had, and each item's two records (AMB and LPW) hold its own description.
TEST_F(TwoWorkstationsNewItems, ItemsSavedAtBothAtOnceTakeGroupNumbersOfTheirOwn) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  const std::map<std::string, std::set<std::string>> before = groups();
  const std::string descriptions[] = {"Hearing typed at the first", "Hearing typed at the second"};
  ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(first(), dayTyped(1), "0930A", "", descriptions[0]));
  ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(second(), dayTyped(1), "1030A", "", descriptions[1]));
  first().press("alt+s");
  second().press("alt+s");
  for (ProgramWindow* workstation : {&first(), &second()}) ASSERT_NO_FATAL_FAILURE(answerBox(*workstation, kSavedQuestion, "Yes"));

  std::set<std::string> newGroups;
  for (const std::string& description : descriptions) {
    const std::vector<std::string> records = storedRecordsOf(description);
    ASSERT_EQ(records.size(), 2u) << description << ": one record per attorney";
    EXPECT_EQ(groupOf(records[0]), groupOf(records[1])) << description;
    EXPECT_EQ(before.count(groupOf(records[0])), 0u) << "a number another item had: " << groupOf(records[0]);
    newGroups.insert(groupOf(records[0]));
  }
  EXPECT_EQ(newGroups.size(), 2u) << "each item its own number";
  for (const auto& [group, texts] : groups()) EXPECT_EQ(texts.size(), 1u) << "group " << group << " mixes items";
}

// 02 shows ADAMS-1 in its calendar. 01's save of a hearing (item code HR, which the code table
// has) checks the item code while another workstation's commit holds the code table longer than a
// read waits: the save is told that the code table could not be read and stores nothing, the item
// code's description stays as it was, never "NOT FOUND", and the typing stays; once the commit is
// done, the save checks the code and stores the item.
TEST_F(TwoWorkstationsNewItems, AnItemCodeCheckThatMeetsACommitInFlightIsToldAsUnreadNeverAsNotFound) {
  const std::string description = "Hearing on the code table";
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(first(), dayTyped(1), "0930A", "", description));
  const std::string said = boxDuringACommit("YTable.qf", first(), [&] { first().press("alt+s"); });
  EXPECT_NE(said.find("The code table file could not be read"), std::string::npos) << said;
  first().press("Return");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  EXPECT_TRUE(storedRecordsOf(description).empty()) << "nothing saved unchecked";
  EXPECT_EQ(trimmed(first().control("CaType1F", "TableCode").text), "HR") << "the typing stays";
  EXPECT_NE(first().control("CaType1F", "TableDesc").text.find("Hearing"), std::string::npos)
      << "the code's description stays\n" << first().describe();
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen(first()));
  EXPECT_EQ(storedRecordsOf(description).size(), 2u);
  for (const std::string& text : first().boxesSeen())
    EXPECT_EQ(text.find("Do you wish to add this code now?"), std::string::npos) << "an existing code offered for adding";
}

// 02 has saved a hearing of ADAMS-1 for tomorrow. 01 searches LPW's items of the next thirty days
// while another workstation's commit holds the calendar file longer than a read waits: the search
// is told that the calendar file could not be read, never that it cannot be opened with a call to
// support; once the commit is done, the search again finds the deposition, the trial and 02's
// hearing.
TEST_F(TwoWorkstationsNewItems, ASearchThatMeetsACommitInFlightIsToldAsUnreadNeverAsUnopenable) {
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(second(), dayTyped(1), "0930A", "", "Hearing saved at the second"));
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen(second()));
  ASSERT_NO_FATAL_FAILURE(askForLpwsNextThirtyDays(first()));
  const std::string said = boxDuringACommit("Cal.qf", first(), [&] { first().click("CaseF", "DoFindBitBtn"); });
  EXPECT_NE(said.find("The docket calendar file could not be read"), std::string::npos) << said;
  EXPECT_EQ(said.find("Unable to open"), std::string::npos) << said;
  first().press("Return");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  first().click("CaseF", "DoFindBitBtn");
  EXPECT_TRUE(first().waitForControl("CaseF", "StatusBar2", [](const ControlView& v) {
    return v.text == "3 calendar items found.";
  })) << first().describe();
}

// 02 shows ADAMS-1 in its calendar. 01's save of a new hearing meets another workstation's commit
// that holds the calendar file longer than a read waits: told that the file could not be read,
// nothing written and the typing kept; once the commit is done the save stores the item.
TEST_F(TwoWorkstationsNewItems, ANewItemsSaveThatMeetsACommitInFlightIsToldAsUnreadAndKeepsTheTyping) {
  const std::string description = "Hearing saved after the commit";
  ASSERT_NO_FATAL_FAILURE(startBothInCalendar());
  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "1"));
  ASSERT_NO_FATAL_FAILURE(typeAnItemOfAdamsOne(first(), dayTyped(1), "0930A", "", description));
  const std::string said = boxDuringACommit("Cal.qf", first(), [&] { first().press("alt+s"); });
  EXPECT_NE(said.find("The docket calendar file could not be read"), std::string::npos) << said;
  first().press("Return");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  EXPECT_TRUE(storedRecordsOf(description).empty());
  EXPECT_EQ(first().control("MemoF", "Description").text, description) << "the typing stays";
  ASSERT_NO_FATAL_FAILURE(saveClearingTheScreen(first()));
  EXPECT_EQ(storedRecordsOf(description).size(), 2u);
}

}  // namespace
}  // namespace acceptance
