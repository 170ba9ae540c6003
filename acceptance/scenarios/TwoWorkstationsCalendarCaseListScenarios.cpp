// One calendar item for every matter of a case list, at workstation 01, while workstation 02 has
// deleted one of the listed matters: both real qncases on the one data folder. The other matters
// still get their items, the gone one none, and the word after the saves names it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "acceptance/scenarios/CalendarSteps.h"
#include "acceptance/scenarios/TwoWorkstations.h"
#include "app/programtests/DemoPrograms.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

constexpr const char* kDescription = "Status conference for every listed matter";

class TwoWorkstationsCalendarCaseList : public TwoWorkstationsScenario {
 protected:
  // The demo's case list rewritten to name these matters (client and suffix as a list line has
  // them), in this order.
  void listTheMatters(const std::vector<std::string>& lines) {
    const std::string list = dataFolder() + "/Demo.qic";
    const std::string records = work() + "/list-records.txt";
    std::ofstream out(records);
    int number = 0;
    for (const std::string& line : lines) {
      std::string record(64, ' ');
      record.replace(0, 4, std::string{static_cast<char>(++number), 0, 0, 0});
      record.replace(4, line.size(), line);
      static const char* const kHex = "0123456789abcdef";
      std::string hex;
      for (const unsigned char c : record) hex += std::string{kHex[c >> 4], kHex[c & 15]};
      out << "{\"hex\":\"" << hex << "\"}\n";
    }
    out.close();
    const std::string recmgr = "'" + (demoprograms::programFolder() / "qnrecmgr").string() + "'";
    const std::string layout = work() + "/list-layout.json";
    const std::string command = recmgr + " stat '" + list + "' > '" + layout + "' && " + recmgr + " create '" + list +
                                "' '" + layout + "' --replace && " + recmgr + " load '" + list + "' '" + records + "'";
    ASSERT_EQ(std::system((command + " > /dev/null").c_str()), 0) << command;
  }

  // The matters ("ADAMS-1") of the items in Cal.qf with the description.
  std::multiset<std::string> mattersWithTheItem() const {
    std::multiset<std::string> out;
    for (const std::string& record : demoprograms::dumpedRecordTexts(dumped("Cal.qf")))
      if (record.size() > 680 && record.find(kDescription) != std::string::npos)
        out.insert(trimmed(record.substr(4, 7)) + "-" + trimmed(record.substr(11, 7)));
    return out;
  }
};

// The list names ADAMS-1, ADAMS-2, BRIGHT-1 and DELTA-1; 02 deleted the closed ADAMS-2 before 01
// confirms the list.
TEST_F(TwoWorkstationsCalendarCaseList, AMatterDeletedElsewhereGetsNoItemAndTheOthersStillDo) {
  ASSERT_NO_FATAL_FAILURE(startBothInCaseScreen());
  ASSERT_NO_FATAL_FAILURE(listTheMatters({"ADAMS        1", "ADAMS        2", "BRIGHT       1", "DELTA        1"}));

  ASSERT_NO_FATAL_FAILURE(acceptance::findMatter(second(), "ADAMS", "2"));
  ASSERT_TRUE(second().waitForControl("CaseMiscF", "FeeBudget", [](const ControlView& v) {
    return v.showing && !trimmed(v.text).empty();
  })) << second().describe();
  ASSERT_NO_FATAL_FAILURE(deleteShownMatter(second()));
  ASSERT_TRUE(second().waitUntil([&] { return !holdsMatter(dumped("YCase.qf"), "ADAMS        2"); }))
      << second().describe();

  first().click("CaseF", "CalendarBitBtn");
  ASSERT_TRUE(first().waitForControl("CaseF", "PanelAttys", [](const ControlView& v) { return v.showing; }))
      << first().describe();
  first().clickLeftEnd("CaseDescriptionF", "CalDate");
  first().type(dayTyped(1));
  first().press("Tab");
  first().type("930a");
  first().click("MemoF", "Description");
  first().type(kDescription);
  const ControlView lists = first().control("ClientCaseLookF1", "FileListBox1");
  first().clickAt(lists.x + 20, lists.y + 8);
  ASSERT_TRUE(first().waitForActiveForm("CalListF")) << first().describe();
  first().click("CalListF", "YesBitBtn");

  const std::string said = boxSaying(first(), "Multiple items successfully saved.  Clear the screen?");
  EXPECT_NE(said.find("ADAMS-2"), std::string::npos) << "the matter without an item is named: " << said;
  first().clickBoxButton("No");
  ASSERT_TRUE(first().waitForNoBox()) << first().describe();
  EXPECT_EQ(mattersWithTheItem(), (std::multiset<std::string>{"ADAMS-1", "BRIGHT-1", "DELTA-1"}));
  for (const std::string& text : first().boxesSeen())
    EXPECT_EQ(text.find("The Matter you specified could not be found."), std::string::npos)
        << "one word for the list, not a box that stops it";
}

}  // namespace
}  // namespace acceptance
