// The desktop check on a real X server that resets itself when its last client leaves (an Xvfb
// started without -noreset, as a kiosk starts it): the check's connection holds the server for
// the program until the check goes, so the connection the program makes next finds it as it was.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <thread>

#include "framework/ui/kernel/DesktopPlatform.h"

extern char** environ;

namespace {

// An X server of the test's own, ended with it.
class LoneXServer {
 public:
  LoneXServer() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"/usr/bin/Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "640x480x24",
                          nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, const_cast<char**>(argv), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    std::string number;
    pollfd waiting{fds[0], POLLIN, 0};
    char buffer[16];
    while (pid_ > 0 && number.find('\n') == std::string::npos && ::poll(&waiting, 1, 60000) > 0) {
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') != std::string::npos) display_ = ":" + number.substr(0, number.find('\n'));
  }
  ~LoneXServer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A client of the server, tried again while the server may be resetting.
xcb_connection_t* connectTo(const std::string& display) {
  for (int attempt = 0; attempt < 200; ++attempt) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
    if (xcb_connection_has_error(connection) == 0) return connection;
    xcb_disconnect(connection);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name, bool onlyIfExists) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, onlyIfExists, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t answer = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return answer;
}

class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The application's connection comes and goes while the check lives: had the check let go of the
// server, that departure would have reset it, and a name the application gave the server (an
// atom) would be gone for the next client.
TEST(DesktopCheckTest, ALoneServerKeepsWhatTheProgramMadeWhileTheCheckLives) {
  const LoneXServer server;
  ASSERT_FALSE(server.display().empty()) << "no Xvfb to test on";
  const ScopedVariable platform("QT_QPA_PLATFORM", "xcb");
  const ScopedVariable display("DISPLAY", server.display());
  const qn::ui::DesktopCheck check;
  ASSERT_TRUE(check.reachable());

  xcb_connection_t* application = connectTo(server.display());
  ASSERT_NE(application, nullptr);
  ASSERT_NE(atom(application, "QN_DESKTOP_CHECK_WITNESS", false), XCB_ATOM_NONE);
  xcb_disconnect(application);

  xcb_connection_t* next = connectTo(server.display());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(atom(next, "QN_DESKTOP_CHECK_WITNESS", true), XCB_ATOM_NONE) << "the server reset itself";
  xcb_disconnect(next);
}

TEST(DesktopCheckTest, WithoutAPlatformNothingIsReachableAndAChosenOtherPlatformIs) {
  {
    const ScopedVariable platform("QT_QPA_PLATFORM", "");
    EXPECT_FALSE(qn::ui::DesktopCheck().reachable());
  }
  const ScopedVariable platform("QT_QPA_PLATFORM", "offscreen");
  EXPECT_TRUE(qn::ui::DesktopCheck().reachable());
}

}  // namespace
