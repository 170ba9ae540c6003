// The lock file of the INI files (and of every shared file written under one): a holder that is
// stopped, not ended, keeps its lock, and a writer must neither wait for ever nor lose the change
// silently; a link planted at a lock's name is never followed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/os/IniFile.h"
#include "platform/os/LockFile.h"
#include "platform/os/tests/ChildProgram.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {
using namespace qn::os;
namespace fs = std::filesystem;

// Whether the process is stopped (its state in /proc is T).
bool stopped(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), {});
  const auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'T';
}

class LockFileTest : public ::testing::Test {
 protected:
  void TearDown() override { setLockBusyQuestion({}); }
  std::string folder = qn::testing::makeScratchDir("locks");
  std::string ini = folder + "/userdic.tlx";
};

// Another program takes the INI file's lock and is stopped holding it. The write waits its time,
// asks (here: once more, then no), and gives up naming the file; the file is as it was.
TEST_F(LockFileTest, AHolderStoppedWithTheLockMakesAWriteAskAndThenGiveUpNamingTheFile) {
  qn::testing::writeFileText(ini, "[Added]\r\nIGN1=before\r\n");
  const std::string record = folder + "/holder.txt";
  auto holder = qn::os::testing::startChild({"lock-stop", ini + ".lock", record});
  ASSERT_TRUE(qn::os::testing::waitForLine(record, "held"));
  for (int i = 0; i < 500 && !stopped(holder->pid()); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(stopped(holder->pid()));

  std::vector<std::string> asked;
  setLockBusyQuestion([&asked](const std::string& guarded) {
    asked.push_back(guarded);
    return asked.size() < 2;
  });
  auto write = std::async(std::launch::async, [this] { IniFile(ini).WriteString("Added", "IGN2", "after"); });
  if (write.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    qn::os::testing::killChild(*holder);
    write.wait();
    FAIL() << "the write waited on the stopped holder until it was killed";
  }
  try {
    write.get();
    ADD_FAILURE() << "the write went through a lock another program holds";
  } catch (const IniFileError& e) {
    EXPECT_NE(std::string(e.what()).find("the file " + ini + " is locked by another program"), std::string::npos)
        << e.what();
  }
  EXPECT_EQ(asked, (std::vector<std::string>{ini, ini}));
  EXPECT_EQ(qn::testing::readFileText(ini), "[Added]\r\nIGN1=before\r\n");

  // Once the holder ends the lock is free again.
  qn::os::testing::killChild(*holder);
  IniFile(ini).WriteString("Added", "IGN2", "after");
  EXPECT_EQ(IniFile(ini).ReadString("Added", "IGN2", ""), "after");
}

// A link at the lock's name, dangling or to a file of someone else's: every writer would make or
// lock the file it names. It is refused, and what it names is left alone.
TEST_F(LockFileTest, ALinkAtTheLocksNameIsRefusedAndWhatItNamesLeftAlone) {
  for (const bool dangling : {true, false}) {
    SCOPED_TRACE(dangling ? "dangling" : "to another file");
    const std::string target = folder + (dangling ? "/made-through-link" : "/someone-elses.txt");
    fs::remove(target);
    if (!dangling) qn::testing::writeFileText(target, "theirs");
    fs::remove(ini + ".lock");
    fs::create_symlink(target, ini + ".lock");
    EXPECT_THROW(IniFile(ini).WriteString("Added", "IGN1", "word"), IniFileError);
    EXPECT_THROW(LockFile lock(ini + ".lock"), FileError);
    if (dangling) EXPECT_FALSE(fs::exists(target));
    else EXPECT_EQ(qn::testing::readFileText(target), "theirs");
    EXPECT_FALSE(fs::exists(ini));
  }
}

}  // namespace
