// The runtime folder's files live only as long as the desktop session: registering a window or a
// message name never waits for the disk, so a failing flush cannot stop a program from starting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/os/FaultInjection.h"
#include "platform/os/RegisteredMessages.h"
#include "platform/os/WindowRegistry.h"

namespace qn::os {
namespace {

struct SessionWrite {
  const char* what;
  bool (*write)();  // true when what it wrote reads back
};

class SessionFilesTest : public ::testing::TestWithParam<SessionWrite> {
 protected:
  void TearDown() override { takeInjectedFault(Fault::TemporaryFlush); }
};

TEST_P(SessionFilesTest, AWriteTakesNoFlushToDisk) {
  injectFault(Fault::TemporaryFlush);
  EXPECT_TRUE(GetParam().write()) << GetParam().what;
  EXPECT_TRUE(takeInjectedFault(Fault::TemporaryFlush)) << GetParam().what << " flushed its file";
}

bool registerWindow() {
  WindowEntry entry;
  entry.id = windowRegistry::allocateId();
  entry.className = "TSessionFilesF";
  entry.caption = "Session files";
  entry.mainWindow = true;
  entry.process = currentProcessIdentity();
  windowRegistry::put(entry);
  const std::optional<WindowEntry> found = windowRegistry::find(entry.id);
  windowRegistry::remove(entry.id);
  return found && found->caption == entry.caption && found->mainWindow;
}

bool registerMessageName() {
  const std::string name = "QN_SessionFilesTest_" + std::to_string(::getpid());
  const unsigned number = registerWindowMessage(name);
  return number != 0 && registeredMessageName(number) == name;
}

INSTANTIATE_TEST_SUITE_P(RuntimeFolder, SessionFilesTest,
                         ::testing::Values(SessionWrite{"a window entry", registerWindow},
                                           SessionWrite{"a message name", registerMessageName}),
                         [](const ::testing::TestParamInfo<SessionWrite>& info) {
                           return info.index == 0 ? std::string("WindowEntry") : std::string("MessageName");
                         });

}  // namespace
}  // namespace qn::os
