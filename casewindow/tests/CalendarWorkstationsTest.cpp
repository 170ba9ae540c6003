// Two workstations on one calendar file: a second process saving items while this one saves, and
// another workstation holding the header record or a record of an edited group.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "casewindow/tests/CalendarFixture.h"
#include "casewindow/tests/ReportingProgram.h"
#include "framework/ui/kernel/MessageBoxService.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/HexText.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

constexpr const char* kLockQuestion = "A record lock was encountered.  Retry?";

// Every message box of this process answered OK and its text kept, while it lives.
class RecordedBoxes {
 public:
  RecordedBoxes()
      : previous_(qn::ui::setMessageBoxPresenter([this](const MessageBoxRequest& box) {
          texts.push_back(box.text);
          return mrOk;
        })) {}
  ~RecordedBoxes() { qn::ui::setMessageBoxPresenter(previous_); }
  std::vector<std::string> texts;

 private:
  MessageBoxPresenter previous_;
};

class CalendarWorkstationsTest : public CalendarFixture {
 protected:
  // The calendar's second workstation started on this demo with the arguments.
  FILE* startSecondWorkstation(const std::string& arguments) {
    const std::string command =
        "'" + testProgramFolder() + "/qn-casewindow-calendar-save-child' '" + demo + "' " + arguments + " 2>&1";
    return ::popen(command.c_str(), "r");
  }
  // All it wrote, once it has ended; the test fails unless it ended well.
  static std::string outputToItsEnd(FILE* child) {
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, child)) > 0;) output.append(buffer, n);
    EXPECT_EQ(::pclose(child), 0) << output;
    return output;
  }
  static std::string keyHex(const std::string& text) {
    std::string hex = qn::testing::hexText(text);
    hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
    return hex;
  }
};

TEST_F(CalendarWorkstationsTest, TwoSavingAtOnceDrawDistinctNumbersAndStoreWholeGroups) {
  FILE* child = startSecondWorkstation("200");
  ASSERT_NE(child, nullptr);
  int savedHere = 0;
  std::vector<std::string> boxesHere;
  {
    RecordedBoxes boxes;
    for (int n = 0; n < 200; ++n) {
      CalendarItem item = CalendarFixture::item("ADAMS", "1", "450601");
      const char* const attorneys[] = {"AMB", "DCK", "LPW"};
      for (int k = 0; k <= n % 3; ++k) item.Attorneys[k] = attorneys[k];
      AnsiString prefix;
      const size_t before = boxes.texts.size();
      if (store->SaveItem(item, prefix)) {
        ++savedHere;
        EXPECT_EQ(boxes.texts.size(), before);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    boxesHere = boxes.texts;
  }
  const std::string output = outputToItsEnd(child);

  int savedThere = 0;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("saved ", 0) == 0)
      ++savedThere;
    else
      ADD_FAILURE() << line;
  }
  // The other's hold on the header lasts a moment: every save of both waits it out.
  EXPECT_EQ(boxesHere, std::vector<std::string>{});
  EXPECT_EQ(savedHere, 200);
  EXPECT_EQ(savedThere, 200);

  std::map<std::string, std::vector<int>> groups;
  for (const std::string& record : records()) {
    if (record.substr(18, 6) == "++++++") continue;
    groups[record.substr(28, 8)].push_back(std::stoi(record.substr(36, 5)));
  }
  EXPECT_EQ(static_cast<int>(groups.size()), 3 + savedHere + savedThere) << "one group number per stored item";
  for (auto& [prefix, suffixes] : groups) {
    std::sort(suffixes.begin(), suffixes.end());
    const int n = static_cast<int>(suffixes.size());
    std::vector<int> whole;
    for (int i = 0; i < n; ++i) whole.push_back(n == 1 ? suffixes[0] : n + i);
    EXPECT_EQ(suffixes, whole) << "group " << prefix;
  }
  EXPECT_GE(std::stoi(counter()), 3 + savedHere + savedThere);
}

// Two workstations edit one item at once, each its own field, each edit resting on a fresh
// reading: every save goes through, each one after the other's whole, and the last of each stays.
TEST_F(CalendarWorkstationsTest, EditsOfOneItemAtTwoWorkstationsAtOnceFollowEachOtherWhole) {
  constexpr int kEdits = 100;
  FILE* child = startSecondWorkstation("edit 3 " + std::to_string(kEdits));
  ASSERT_NE(child, nullptr);
  std::vector<std::string> boxesHere;
  {
    RecordedBoxes boxes;
    for (int n = 1; n <= kEdits; ++n) {
      CalendarItem shown, saved;
      ASSERT_TRUE(store->ReadItem("3", shown)) << "edit " << n;
      CalendarItem typed = shown;
      typed.ItemNote = "Note " + std::to_string(n);
      EXPECT_TRUE(store->ReplaceItem(shown, typed, "3", saved)) << "edit " << n;
    }
    boxesHere = boxes.texts;
  }
  const std::string output = outputToItsEnd(child);
  std::string expected;
  for (int n = 1; n <= kEdits; ++n) expected += std::to_string(n) + "\n";
  EXPECT_EQ(output, expected) << "every edit of the other stored, no box";
  EXPECT_EQ(boxesHere, std::vector<std::string>{});

  CalendarItem stored;
  ASSERT_TRUE(store->ReadItem("3", stored));
  EXPECT_EQ(stored.ItemNote, "Note " + std::to_string(kEdits));
  EXPECT_EQ(stored.Description, "Edited at the second workstation, edit " + std::to_string(kEdits));
  EXPECT_EQ(group("       3").size(), 3u) << "whole";
}

// Another workstation holding the header record: the save waits, then asks. No leaves the file as
// it was with nothing more said; Yes, once the other has let go, stores the item.
TEST_F(CalendarWorkstationsTest, AHeldHeaderIsWaitedOutThenAskedAbout) {
  for (const bool retry : {false, true}) {
    SCOPED_TRACE(retry ? "Yes once the other let go" : "No");
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + calendarPath()), 0);
    ASSERT_EQ(other.status("read 0 205 1 " + keyHex("++++++" "++++" "++++++++" "+++++" + std::string(14, ' '))), 0);
    const std::vector<std::string> before = records();
    std::vector<std::string> boxes;
    const MessageBoxPresenter previous = qn::ui::setMessageBoxPresenter([&](const MessageBoxRequest& box) {
      boxes.push_back(box.text);
      if (!retry) return mrNo;
      EXPECT_EQ(other.status("unlock 0 -1"), 0);
      return mrYes;
    });
    AnsiString prefix;
    const bool saved = store->SaveItem(item("ADAMS", "1", "450301", {"AMB"}), prefix);
    qn::ui::setMessageBoxPresenter(previous);
    EXPECT_EQ(boxes, std::vector<std::string>{kLockQuestion});
    EXPECT_EQ(saved, retry);
    if (retry)
      EXPECT_EQ(group(prefix).size(), 1u) << "stored under the number drawn";
    else
      EXPECT_EQ(records(), before);
  }
}

// The cleanup of another program killed while it runs: every item is gone whole or kept whole.
TEST_F(CalendarWorkstationsTest, ACleanupKilledMidwayLeavesWholeItemsOnly) {
  {
    qn::recmgr::testing::OpenFile file;
    ASSERT_EQ(file.open(calendarPath()), 0);
    for (int item = 0; item < 1500; ++item) {
      const int n = item % 3 + 1;
      for (int k = 0; k < n; ++k) {
        std::string record(779, ' ');
        record.replace(0, 4, std::string(4, '\0'));
        record.replace(4, 14, "ADAMS        1");
        record.replace(18, 4, std::string(1, static_cast<char>('A' + k)) + "   ");
        record.replace(22, 6, "190101");
        const std::string group = std::to_string(100 + item), suffix = std::to_string(n == 1 ? 1 : n + k);
        record.replace(32, 8, std::string(8 - group.size(), ' ') + group);
        record.replace(40, 5, std::string(5 - suffix.size(), ' ') + suffix);
        ASSERT_EQ(file.insert(record), 0);
      }
    }
  }
  int out[2];
  ASSERT_EQ(::pipe(out), 0);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    const std::string program = testProgramFolder() + "/qn-casewindow-calendar-save-child";
    ::execl(program.c_str(), program.c_str(), demo.c_str(), "cleanup", "191231", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  FILE* reports = ::fdopen(out[0], "r");
  char line[256];
  int removed = 0;
  while (removed < 200 && std::fgets(line, sizeof line, reports))
    if (std::sscanf(line, "removed %d", &removed) != 1) ADD_FAILURE() << line;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  std::fclose(reports);
  ASSERT_GE(removed, 200) << "the cleanup was under way";

  std::map<std::string, std::vector<int>> groups;
  for (const std::string& record : records())
    if (record.substr(18, 6) == "190101") groups[record.substr(28, 8)].push_back(std::stoi(record.substr(36, 5)));
  EXPECT_LE(static_cast<int>(groups.size()), 1500 - removed);
  EXPECT_GT(groups.size(), 0u) << "killed before the end";
  for (auto& [prefix, suffixes] : groups) {
    const int item = std::stoi(prefix) - 100;
    const int n = item % 3 + 1;
    std::sort(suffixes.begin(), suffixes.end());
    std::vector<int> whole;
    for (int k = 0; k < n; ++k) whole.push_back(n == 1 ? 1 : n + k);
    EXPECT_EQ(suffixes, whole) << "group " << prefix;
  }
  EXPECT_EQ(group("       3").size(), 3u) << "the demo's items lie ahead";
}

// Edits of the demo's three-attorney item, one after another in another program killed at random
// instants: the item is there exactly once and whole, under its own number, with the edit last
// reported or the one being written.
TEST_F(CalendarWorkstationsTest, AnEditKilledMidwayLeavesTheItemOnceAndWhole) {
  const char* given = std::getenv("QN_CALENDAR_CRASH_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "calendar edit crash seed " << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> instant(0, 60);
  const std::vector<std::string> three = group("       3");
  ASSERT_EQ(three.size(), 3u);
  // The item's matter and date, which no other item of the demo has.
  const auto ofTheItem = [&](const std::string& record) {
    return record.substr(0, 14) == three[0].substr(0, 14) && record.substr(18, 6) == three[0].substr(18, 6);
  };
  const auto itemGroups = [&] {
    std::map<std::string, std::vector<std::string>> groups;
    for (const std::string& record : records())
      if (ofTheItem(record)) groups[record.substr(28, 8)].push_back(record);
    return groups;
  };
  ASSERT_EQ(itemGroups().size(), 1u);

  const std::string errors = demo + "/calendar-edit-child-errors.txt";
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    int lastReported = -1;
    {
      ReportingProgram program("qn-casewindow-calendar-save-child", {demo, "edit", "3", "100000"}, errors);
      ASSERT_TRUE(program.waitForReportAfter(-1)) << qn::testing::readFileText(errors);
      program.readFor(instant(random));
      program.kill();
      lastReported = program.lastReported;
    }
    const std::map<std::string, std::vector<std::string>> groups = itemGroups();
    ASSERT_EQ(groups.size(), 1u) << "the item once";
    const auto& [prefix, members] = *groups.begin();
    EXPECT_EQ(prefix, "       3") << "under its own number";
    std::vector<int> suffixes;
    std::set<std::string> descriptions;
    for (const std::string& record : members) {
      suffixes.push_back(std::stoi(record.substr(36, 5)));
      descriptions.insert(record.substr(53, 60));
    }
    std::sort(suffixes.begin(), suffixes.end());
    EXPECT_EQ(suffixes, (std::vector<int>{3, 4, 5})) << "whole";
    ASSERT_EQ(descriptions.size(), 1u) << "one edit in all its records";
    const std::string edit = *descriptions.begin();
    const size_t at = edit.find(", edit ");
    ASSERT_NE(at, std::string::npos) << edit;
    const int number = std::stoi(edit.substr(at + 7));
    EXPECT_GE(number, lastReported) << "the last reported edit or the one in flight";
    EXPECT_LE(number, lastReported + 1) << "the last reported edit or the one in flight";
    EXPECT_TRUE(recordFileChecks(calendarPath()));
  }
  EXPECT_EQ(qn::testing::readFileText(errors), "") << "no box";
}

}  // namespace
}  // namespace casewindow_test
