// The programs the main window starts, as real processes (qnsibling links stand in for the own
// executable and the reporting program, logging their arguments and messages): the other-mode
// instance gets the one argument and the window's place, then the shown matter's key; an instance
// that never shows a window, a missing executable and a child lost from sight are told; the
// calendar instance hears nothing and the matter goes out once it has ended; the reporting
// button starts one program per second, only for a user with its report rights and only once a
// matter being edited may be given up.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <QTimer>

#include "casewindow/ClientCaseAtom.h"
#include "casewindow/tests/ShownMatterFixture.h"
#include "casewindow/tests/SiblingMessages.h"
#include "core/SettingKeys.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/controls/GlyphButton.h"

namespace casewindow_test {
namespace {

using nlohmann::json;

// QN_STARTUP_X, QN_STARTUP_Y and QN_STARTUP_SHOW of a running process, "-" where one is missing.
std::string placementOf(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ");
  std::string x = "-", y = "-", show = "-";
  for (std::string entry; std::getline(in, entry, '\0');) {
    if (entry.starts_with("QN_STARTUP_X=")) x = entry.substr(13);
    if (entry.starts_with("QN_STARTUP_Y=")) y = entry.substr(13);
    if (entry.starts_with("QN_STARTUP_SHOW=")) show = entry.substr(16);
  }
  return x + "," + y + "," + show;
}

// The launches a table of cases goes through, as plain functions: under the sanitizers this
// compiler checks a call through a pointer to a non-virtual member function against an object
// pointer it never stored, and reports a fault that is not there.
using Launch = void (*)(TCaseF*);
void launchCase(TCaseF* form) { form->RunCaseInstance(); }
void launchCalendar(TCaseF* form) { form->RunCalendarInstance(); }

class LaunchesTest : public ShownMatterFixture {
 protected:
  void SetUp() override {
    ShownMatterFixture::SetUp();
    log = demo + "/sibling.jsonl";
    setenv("QN_SIBLING_LOG", log.c_str(), 1);
  }
  void TearDown() override {
    for (const json& started : siblingEvents(log, "start")) ::kill(started["pid"].get<int>(), SIGTERM);
    unsetenv("QN_SIBLING_LOG");
    ProgramDir = savedProgramDir;
    ShownMatterFixture::TearDown();
  }

  // While a launch waits for its child: step runs every 20 ms until it answers true. A child
  // nobody ends is ended after twenty seconds, so a failing test cannot hang.
  void whileWaiting(std::function<bool()> step) {
    QObject::disconnect(&watcher, &QTimer::timeout, nullptr, nullptr);
    watcher.setInterval(20);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    QObject::connect(&watcher, &QTimer::timeout, [this, step, giveUp] {
      if (step()) {
        watcher.stop();
      } else if (std::chrono::steady_clock::now() > giveUp) {
        ADD_FAILURE() << "the child was not ended";
        for (const json& started : siblingEvents(log, "start")) ::kill(started["pid"].get<int>(), SIGTERM);
        watcher.stop();
      }
    });
    watcher.start();
  }
  // The first started sibling of that role, once it has logged its start.
  std::optional<json> startOf(const std::string& role) {
    const auto starts = siblingEvents(log, "start", role);
    if (starts.empty()) return std::nullopt;
    return starts.front();
  }

  std::string log;
  QTimer watcher;
  AnsiString savedProgramDir = ProgramDir;
};

TEST_F(LaunchesTest, TheCaseInstanceGetsTheDateThePlaceAndThenTheShownMatter) {
  start();
  showMatter("ADAMS", "1");
  caseF->SetLeft(37);
  caseF->SetTop(41);
  const std::string windowPlace = Format("%d,%d,10", {caseF->Left(), caseF->Top()});
  qn::os::ExecutablePathOverride own(testProgramFolder() + "/qnacctst");
  std::string placement;
  whileWaiting([&] {
    const auto child = startOf("account-status");
    if (!child || siblingEvents(log, "message", "account-status").empty()) return false;
    placement = placementOf((*child)["pid"].get<int>());
    ::kill((*child)["pid"].get<int>(), SIGTERM);
    return true;
  });

  caseF->RunCaseInstance();

  const auto child = startOf("account-status");
  ASSERT_TRUE(child);
  EXPECT_EQ((*child)["args"], json::array({"250101**"}));
  EXPECT_EQ(placement, windowPlace);
  const std::vector<json> heard = siblingEvents(log, "message", "account-status");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0]["name"], "QN_Msg_JustCalledFromCase");
  EXPECT_EQ(heard[0]["wParam"].get<long long>(), static_cast<long long>(Application->Handle()));
  const AnsiString expected = MakeClientCaseAtom("ADAMS", header->ClientName->Text(), "1", "ADAMS-EST");
  EXPECT_EQ(expected.size(), 106u);
  EXPECT_EQ(heard[0]["text"], expected);
  EXPECT_EQ(Trim(header->ClientCode->Text()), "ADAMS") << "the own broadcast changed nothing here";
  EXPECT_TRUE(header->CaseShown());
}

TEST_F(LaunchesTest, AnInstanceThatNeverShowsAWindowIsNotResponding) {
  start();
  showMatter("ADAMS", "1");
  // The own executable stood in by a script that starts a sibling registering no window.
  const std::string folder = qn::testing::makeScratchDir("silent-instance");
  const std::string script = folder + "/qnsilent";
  std::ofstream(script) << "#!/bin/sh\nexec '" << testProgramFolder()
                        << "/qnsibling' --role account-status --no-window --exit-after 10500 -- \"$@\"\n";
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  ProgramDir = folder;
  qn::os::ExecutablePathOverride own(script);
  boxes->expect(mtError, "Case screen is not responding at this time.");

  caseF->RunCaseInstance();

  const auto child = startOf("account-status");
  ASSERT_TRUE(child);
  EXPECT_EQ((*child)["args"].back(), "250101**");
  EXPECT_TRUE(siblingEvents(log, "message").empty()) << "nothing was handed over";
}

TEST_F(LaunchesTest, AMissingExecutableIsTold) {
  start();
  qn::os::ExecutablePathOverride own(testProgramFolder() + "/qnnosuchprogram");
  const struct {
    const char* what;
    Launch launch;
    const char* text;
  } rows[] = {{"case", launchCase, "You may not access Case at this time.\r"},
              {"calendar", launchCalendar, "You may not access Calendar module at this time.\r"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    boxes->expect(mtInformation, row.text);
    row.launch(caseF);
  }
}

TEST_F(LaunchesTest, AChildLostFromSightIsTold) {
  start();
  showMatter("ADAMS", "1");
  qn::os::ExecutablePathOverride own(testProgramFolder() + "/qnacctst");
  const struct {
    const char* what;
    Launch launch;
    const char* text;
  } rows[] = {
      {"case", launchCase,
       "The Case program no longer appears to be active.\rPlease try your request again later."},
      {"calendar", launchCalendar,
       "The Calendar program no longer appears to be active.\rPlease try your request again later."},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::remove(log.c_str());
    // Another waiter takes the child's end, so the window can no longer learn its exit code.
    whileWaiting([&] {
      const auto child = startOf("account-status");
      if (!child) return false;
      const int pid = (*child)["pid"].get<int>();
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
      return true;
    });
    boxes->expect(mtInformation, row.text);
    row.launch(caseF);
  }
}

TEST_F(LaunchesTest, TheCalendarInstanceHearsNothingAndTheMatterGoesOutOnceItEnded) {
  start();
  showMatter("ADAMS", "1");
  // Another program of the desktop, to hear the broadcast.
  auto listener = qn::os::startProcess(testProgramFolder() + "/qnsibling", {"--role", "client-entry"});
  ASSERT_TRUE(listener);
  ASSERT_TRUE(listener->waitForInputIdle(10000));
  qn::os::ExecutablePathOverride own(testProgramFolder() + "/qnacctst");
  std::size_t heardWhileRunning = 99;
  whileWaiting([&] {
    const auto child = startOf("account-status");
    if (!child) return false;
    heardWhileRunning = siblingEvents(log, "message").size();
    ::kill((*child)["pid"].get<int>(), SIGTERM);
    return true;
  });

  caseF->RunCalendarInstance();

  const auto child = startOf("account-status");
  ASSERT_TRUE(child);
  EXPECT_EQ((*child)["args"], json::array({"250101d"}));
  EXPECT_EQ(heardWhileRunning, 0u);
  EXPECT_TRUE(siblingEvents(log, "message", "account-status").empty()) << "the calendar had ended";
  ASSERT_TRUE(becomesTrue([&] { return !siblingEvents(log, "message", "client-entry").empty(); }));
  const json heard = siblingEvents(log, "message", "client-entry").front();
  EXPECT_EQ(heard["name"], "QN_Msg_JustCalledFromCase");
  EXPECT_EQ(heard["text"], MakeClientCaseAtom("ADAMS", header->ClientName->Text(), "1", "ADAMS-EST"));
  listener->terminate();
}

TEST_F(LaunchesTest, AWindowFreedWhileItWaitsIsLeftAloneAndHandsNothingOver) {
  start();
  showMatter("ADAMS", "1");
  auto listener = qn::os::startProcess(testProgramFolder() + "/qnsibling", {"--role", "client-entry"});
  ASSERT_TRUE(listener);
  ASSERT_TRUE(listener->waitForInputIdle(10000));
  qn::os::ExecutablePathOverride own(testProgramFolder() + "/qnacctst");
  bool freed = false, waitedOn = false;
  whileWaiting([&] {
    if (freed) {
      // Still waiting for the child of a window that is gone.
      waitedOn = true;
      ::kill((*startOf("account-status"))["pid"].get<int>(), SIGTERM);
      return true;
    }
    if (!startOf("account-status")) return false;
    // The panels docked in it go first, as they would at the program's end.
    deletePanels();
    delete caseF;
    caseF = nullptr;
    freed = true;
    return false;
  });

  TCaseF* window = caseF;
  window->RunCalendarInstance();
  watcher.stop();

  EXPECT_TRUE(freed);
  EXPECT_FALSE(waitedOn) << "the wait ended with the window";
  // Anything sent would have been posted before the call returned; the listener logs it at once.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(siblingEvents(log, "message", "client-entry").empty());
  listener->terminate();
}

TEST_F(LaunchesTest, TheReportingButtonStartsOneProgramPerSecond) {
  start();
  ActiveReportRights[22] = "Y";
  const struct {
    uint64_t between;  // ms from the first click to the second
    std::size_t started;
  } rows[] = {{0, 1}, {1000, 1}, {1001, 2}};
  std::size_t before = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.between);
    clock.advance(5000);
    caseF->ZOLTBitBtn->Click();
    clock.advance(row.between);
    caseF->ZOLTBitBtn->Click();
    ASSERT_TRUE(becomesTrue([&] { return siblingEvents(log, "start", "reporting").size() >= before + row.started; }));
    // A start the second click made would be logged by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<json> starts = siblingEvents(log, "start", "reporting");
    ASSERT_EQ(starts.size(), before + row.started);
    for (const json& started : starts) EXPECT_EQ(started["args"], json::array({"250101", "4"}));
    before = starts.size();
  }
}

TEST_F(LaunchesTest, TheReportingButtonNeedsReportRight22Or26TheProgramsNameAndLeaveToDropAnEdit) {
  start();
  const struct {
    const char* what;
    const char *right22, *right26;
    const char* programName;
    const char* refusal;  // nullptr: the program starts unless the edit is kept
    bool editing = false;  // a matter is being edited: the unsaved-changes question comes
    TModalResult answer = mrNone;
  } rows[] = {
      {"right 22", "Y", "N", "qnreport", nullptr},
      {"right 26", "N", "Y", "qnreport", nullptr},
      {"neither", "N", "N", "qnreport", "Sorry, you don't have access to this function."},
      {"no program named", "Y", "Y", "", "You may not access the ZOLT program at this time.\r"},
      {"an edit dropped", "Y", "N", "qnreport", nullptr, true, mrYes},
      {"an edit kept", "Y", "N", "qnreport", nullptr, true, mrNo},
  };
  std::size_t started = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    clock.advance(2000);
    ActiveReportRights[22] = row.right22;
    ActiveReportRights[26] = row.right26;
    core_test::writeMachineString(ProgramsKey, "Reporting", row.programName);
    if (row.editing) {
      showMatter("ADAMS", "1");
      dm->Case1_->Edit();
      boxes->expect(mtWarning, "Changes to the current record have NOT been saved!\r\rGo to the ZOLT Screen anyway?",
                    row.answer);
    }
    if (row.refusal) boxes->expect(mtInformation, row.refusal);
    caseF->ZOLTBitBtn->Click();
    if (!row.refusal && row.answer != mrNo) ++started;
    if (row.editing) { EXPECT_EQ(dm->Case1_->State(), row.answer == mrNo ? dsEdit : dsBrowse); }
    ASSERT_TRUE(becomesTrue([&] { return siblingEvents(log, "start", "reporting").size() == started; }));
    // A start the click made would be logged by now.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(siblingEvents(log, "start", "reporting").size(), started);
  }
}

}  // namespace
}  // namespace casewindow_test
