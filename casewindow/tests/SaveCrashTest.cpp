// A save is whole or absent: a program saving the dummy BRIGHT-10 in a loop (its department and
// its reserve box in turn, the receptors asked for each time) is killed at random instants. After
// each kill the dummy holds the values of its last reported save or of the one in flight, its
// reserve line and both receptors' department agree with it, and the record manager finds both
// files sound. The seed is printed; QN_SAVE_CRASH_SEED repeats a run.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

#include "casewindow/tests/MatterPanelsFixture.h"
#include "casewindow/tests/OtherWorkstation.h"
#include "casewindow/tests/children/SaveChildStates.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

constexpr int kRounds = 30;

// The save child, its standard output read line by line.
class SavingProgram {
 public:
  SavingProgram(const std::string& demo, int first, const std::string& errors) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(err, 2);
      ::close(out[0]);
      const std::string program = testProgramFolder() + "/qn-casewindow-save-child";
      const std::string firstText = std::to_string(first);
      ::execl(program.c_str(), program.c_str(), demo.c_str(), firstText.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
  }
  ~SavingProgram() {
    kill();
    ::close(fd_);
  }

  // Reads what comes within ms milliseconds; false once the output has ended.
  bool readFor(int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
      if (left <= 0) return true;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, left) <= 0) continue;
      if (!readSome()) return false;
    }
  }
  bool reported() const { return lastReported >= 0; }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // What it wrote before it died: its writing end is closed now.
    while (readSome()) {
    }
  }

  int lastReported = -1;

 private:
  // One read; the lines complete so far counted. False at the end of the output.
  bool readSome() {
    char buffer[256];
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) return false;
    pending_.append(buffer, static_cast<std::size_t>(n));
    for (std::size_t end; (end = pending_.find('\n')) != std::string::npos; pending_.erase(0, end + 1))
      lastReported = std::stoi(pending_.substr(0, end));
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string pending_;
};

class ASaveIsWholeOrAbsent : public MatterPanelsFixture {
 protected:
  std::unique_ptr<TdcTbTable> table(const char* file) const {
    auto t = std::make_unique<TdcTbTable>(nullptr);
    t->SetDatabaseName("QNWIN");
    t->SetTableName(DataDir + "\\" + file);
    t->SetIndexName("1");
    t->Open();
    return t;
  }
  AnsiString department(const char* client, const char* suffix) const {
    auto cases = table("YCase.qf;RES:YCASE");
    EXPECT_TRUE(cases->FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})}));
    return Trim(cases->FieldByName("Department Code")->AsString());
  }
  // The dummy's reserve line's flag; empty without a line.
  AnsiString reserve() const {
    auto lines = table("cdesc.qf;RES:CASEDESC");
    if (!lines->FindKey({AnsiString("BRIGHT "), AnsiString("     10"), AnsiString("99")})) return "";
    return lines->FieldByName("Descr")->AsString().substr(0, 1);
  }
  static bool holds(const save_child::DummyState& state, const AnsiString& department, const AnsiString& flag) {
    return department == state.department && (flag == (state.reserve ? "Y" : "N") || (flag.empty() && !state.reserve));
  }
};

TEST_F(ASaveIsWholeOrAbsent, WhereverTheSavingProgramIsKilled) {
  const char* given = std::getenv("QN_SAVE_CRASH_SEED");
  const unsigned seed = given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
  std::cout << "save crash seed " << seed << std::endl;
  RecordProperty("seed", std::to_string(seed));
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> instant(0, 600);

  // The receptors start in step with the dummy.
  {
    auto cases = table("YCase.qf;RES:YCASE");
    for (const char* client : {"BRIGHT ", "DELTA  "}) {
      ASSERT_TRUE(cases->FindKey({AnsiString(client), AnsiString("      2")}));
      cases->Edit();
      cases->FieldByName("Department Code")->SetAsString("RE");
      cases->Post();
    }
  }
  const std::string errors = demo + "/save-child-errors.txt";
  int stored = 0;  // the save whose values the files hold
  int killedInFlight = 0;
  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
    const int delay = instant(random);
    int lastReported = stored;
    {
      SavingProgram program(demo, stored + 1, errors);
      // Running saves first, then a random instant.
      bool running = true;
      for (int waited = 0; running && !program.reported() && waited < 120000; waited += 100) running = program.readFor(100);
      ASSERT_TRUE(program.reported()) << qn::testing::readFileText(errors);
      program.readFor(delay);
      program.kill();
      lastReported = program.lastReported;
    }
    const AnsiString dummyDepartment = department("BRIGHT", "10");
    const AnsiString flag = reserve();
    const bool last = holds(save_child::StateAfter(lastReported), dummyDepartment, flag);
    const bool inFlight = holds(save_child::StateAfter(lastReported + 1), dummyDepartment, flag);
    ASSERT_TRUE(last || inFlight) << "save " << lastReported << " reported, the dummy holds " << dummyDepartment
                                  << " and reserve '" << flag << "'";
    stored = last ? lastReported : lastReported + 1;
    killedInFlight += last ? 0 : 1;
    EXPECT_EQ(department("BRIGHT", "2"), dummyDepartment);
    EXPECT_EQ(department("DELTA", "2"), dummyDepartment);
    EXPECT_TRUE(recordFileChecks(dataDir() + "/YCase.qf"));
    EXPECT_TRUE(recordFileChecks(dataDir() + "/Cdesc.qf"));
  }
  EXPECT_EQ(qn::testing::readFileText(errors), "") << "no box but the questions";
  std::cout << "saves stored " << stored << ", kills after a commit not yet reported " << killedInFlight << std::endl;
}

}  // namespace
}  // namespace casewindow_test
