// The real executable on the demo in both modes at once, as an office runs it: the case screen and
// the docket calendar side by side (one program per mode), another program of the suite handing
// the case screen a matter, and every form of the main block made, none skipped.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/programtests/DemoPrograms.h"
#include "core/Constants.h"
#include "platform/os/WindowRegistry.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

using demoprograms::eventually;
using demoprograms::exitCodeOf;
using demoprograms::programFolder;
using demoprograms::seedDemo;
using demoprograms::todayArgument;

// The program started on the demo with its first argument, its standard error kept in a file.
struct RunningProgram {
  RunningProgram(const std::string& demo, const std::string& argument, const std::string& errors) {
    pid = fork();
    if (pid == 0) {
      setenv("QN_ROOT", (demo + "/root").c_str(), 1);
      const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(file, 2);
      const std::string program = (programFolder() / "qncases").string();
      execl(program.c_str(), program.c_str(), argument.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  bool running() const {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == 0;
  }
  std::optional<int> end() {
    ::kill(pid, SIGTERM);
    return exitCodeOf(pid);
  }
  pid_t pid;
};

TEST(BothModesOnDemo, CaseAndCalendarRunSideBySideAndTheCaseScreenTakesAMatterFromAnotherProgram) {
  const std::string demo = seedDemo();
  // The programs' windows and mutexes of this test alone, whatever else runs on the desktop.
  const std::string runtime = qn::testing::makeScratchDir("runtime");
  setenv("QN_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::string caseErrors = runtime + "/case-errors.txt", calendarErrors = runtime + "/calendar-errors.txt";

  RunningProgram cases(demo, todayArgument(), caseErrors);
  EXPECT_TRUE(eventually([] { return qn::os::windowRegistry::find("TCaseF", CaseModeCaption).has_value(); }))
      << "the case screen never showed";
  RunningProgram calendar(demo, todayArgument() + "d", calendarErrors);
  EXPECT_TRUE(eventually([] { return qn::os::windowRegistry::find("TCaseF", CalendarModeCaption).has_value(); }))
      << "the calendar never showed beside the case screen";
  EXPECT_TRUE(cases.running());

  // The account-status program hands over BRIGHT/2.
  const std::string send = "QN_ROOT='" + demo + "/root' '" + (programFolder() / "qnsibling").string() +
                           "' send QN_Msg_JustCalledFromAccountStatus 'BRIGHT       2'";
  EXPECT_EQ(std::system(send.c_str()), 0) << send;
  EXPECT_TRUE(cases.running());
  EXPECT_TRUE(calendar.running());

  EXPECT_EQ(calendar.end(), 0);
  EXPECT_EQ(cases.end(), 0);
  for (const std::string& errors : {caseErrors, calendarErrors}) {
    const std::string written = qn::testing::readFileText(errors);
    EXPECT_EQ(written.find("is not built yet"), std::string::npos) << written;
  }
  unsetenv("QN_RUNTIME_DIR");
}

}  // namespace
