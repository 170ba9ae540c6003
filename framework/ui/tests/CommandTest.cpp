/*
 * Checks the order in which executing a Command reaches its handlers: the list's OnExecute, then
 * the application's OnActionExecute hook, then the command's own OnExecute. A hook that sets
 * handled stops the command's handler. A disabled command runs none of them, and Execute returns
 * false. SetUp installs a local application as the global Application, and TearDown puts the
 * previous one back.
 */
#include <gtest/gtest.h>

#include "framework/ui/kernel/Command.h"
#include "framework/ui/testing/QtTestApplication.h"

namespace {

class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    // std::exchange keeps the previous global so TearDown can restore it, and while the test runs
    // the hook is read from this fixture's application.
    program = std::exchange(Application, &application);
    command.List = &list;
    // A sender other than the command is recorded as "?", so a wrong sender shows up as a mismatch
    // in the expected sequence.
    command.OnExecute = [this](TObject* sender) { seen.push_back(sender == &command ? "handler" : "?"); };
    list.OnExecute = [this](TComponent* sender, bool&) { seen.push_back(sender == &command ? "list" : "?"); };
    application.OnActionExecute = [this](TComponent* sender, bool& handled) {
      seen.push_back(sender == &command ? "hook" : "?");
      handled = hookHandles;
    };
  }
  void TearDown() override { Application = program; }

  TApplication application{nullptr};
  TApplication* program = nullptr;
  CommandList list{nullptr};
  Command command{nullptr};
  std::vector<std::string> seen;
  bool hookHandles = false;
};

TEST_F(CommandTest, ACommandReachesTheHookAndItsHandlerOnceEach) {
  EXPECT_TRUE(command.Execute());
  EXPECT_EQ(seen, (std::vector<std::string>{"list", "hook", "handler"}));
}

TEST_F(CommandTest, TheHookHandlingItKeepsTheHandlerFromRunning) {
  hookHandles = true;
  EXPECT_TRUE(command.Execute());
  EXPECT_EQ(seen, (std::vector<std::string>{"list", "hook"}));
}

TEST_F(CommandTest, ADisabledCommandRunsNothing) {
  command.Enabled = false;
  EXPECT_FALSE(command.Execute());
  EXPECT_TRUE(seen.empty());
}

}  // namespace
