/*
 * Starts and drives two program windows side by side on one display for acceptance scenarios, and
 * checks the message boxes they show. startBothInCaseScreen or startBothInCalendar must run first:
 * it starts the first program, then the second workstation, whose pointer second_ both second()
 * and TearDown rely on. The box helpers wait on a window's message box and return its text.
 * boxDuringACommit takes a step while a commit holds a record file, and TearDown scans every box
 * either window showed for record-engine wording.
 */
#include "acceptance/scenarios/TwoWorkstations.h"

#include <regex>

#include "app/programtests/DemoPrograms.h"
#include "platform/recmgr/tests/CommitInProgress.h"

namespace acceptance {
namespace {

// The second window is placed at half this width, 1280, so each window takes one half.
constexpr int kScreenWidth = 2560, kScreenHeight = 1024;
// A person typing: a key a little more often than six times a second.
constexpr std::chrono::milliseconds kTypistPace{150};

}  // namespace

bool rawEngineText(const std::string& text) {
  // Case matters except for the S of Status: "Status 3" and "status 3" match, while "STATUS 3"
  // does not.
  static const std::regex raw(R"(Btrieve|DBIERR_|[Ss]tatus [0-9]+|Error Code)");
  return std::regex_search(text, raw);
}

TwoWorkstationsScenario::TwoWorkstationsScenario() {
  setScreenSize(kScreenWidth, kScreenHeight);
}

void TwoWorkstationsScenario::startBoth(bool calendar) {
  if (calendar)
    ASSERT_NO_FATAL_FAILURE(startCalendar());
  else
    ASSERT_NO_FATAL_FAILURE(startCaseScreen());
  // second_ is set only here, after the first program has started, so TearDown skips its scan when
  // a start failed earlier.
  second_ = &startAnotherWorkstation("02");
  ASSERT_NO_FATAL_FAILURE(first().placeAt(0, 0));
  ASSERT_NO_FATAL_FAILURE(second().placeAt(kScreenWidth / 2, 0));
  for (ProgramWindow* workstation : {&first(), &second()}) {
    ASSERT_TRUE(workstation->waitForFocus("ClientCode")) << workstation->describe();
    workstation->setKeyPace(kTypistPace);
  }
}

void TwoWorkstationsScenario::startBothInCaseScreen() { startBoth(false); }

void TwoWorkstationsScenario::startBothInCalendar() { startBoth(true); }

std::string TwoWorkstationsScenario::boxSaying(ProgramWindow& workstation, const std::string& part) {
  std::string text;
  // The predicate records every box it sees, so on a timeout the returned text is the last box
  // shown, or empty if none appeared.
  EXPECT_TRUE(workstation.waitForBox([&](const MessageBoxView& box) {
    text = box.text;
    return box.text.find(part) != std::string::npos;
  })) << "no box saying \"" << part << "\"\n" << workstation.describe();
  return text;
}

void TwoWorkstationsScenario::answerBox(ProgramWindow& workstation, const std::string& part, const std::string& button) {
  const std::string text = boxSaying(workstation, part);
  workstation.clickBoxButton(button);
  // Waits for the box text to change, so a follow-up box with other text ends the wait, but one
  // with identical text would not.
  ASSERT_TRUE(workstation.waitUntil([&] { return workstation.messageBox().text != text; })) << workstation.describe();
}

void TwoWorkstationsScenario::deleteShownMatter(ProgramWindow& workstation) {
  workstation.click("CaseF", "DeleteBitBtn");
  answerBox(workstation, "Are you sure you want to delete this record?", "Yes");
}

std::string TwoWorkstationsScenario::boxDuringACommit(const std::string& recordFile, ProgramWindow& workstation,
                                                      const std::function<void()>& step) {
  // The commit lives until this function returns, so the box is awaited while the file is still
  // held.
  qn::recmgr::testing::CommitInProgress commit(dataFolder() + "/" + recordFile);
  EXPECT_TRUE(commit.holding()) << recordFile;
  step();
  std::string said;
  // The assignment inside the test makes the wait return the first box that has any text.
  EXPECT_TRUE(workstation.waitForBox([&](const MessageBoxView& box) { return !(said = box.text).empty(); }))
      << workstation.describe();
  return said;
}

void TwoWorkstationsScenario::TearDown() {
  // Started at all: both are there.
  if (!second_) return;
  for (ProgramWindow* workstation : {&first(), second_}) {
    workstation->messageBox();
    for (const std::string& text : workstation->boxesSeen())
      EXPECT_FALSE(rawEngineText(text)) << "a box showed the engine's own words: \"" << text << "\"";
  }
}

}  // namespace acceptance
