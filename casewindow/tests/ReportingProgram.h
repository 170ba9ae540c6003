#pragma once
// A child program of the crash tests that writes a number on a line of its own after each piece
// of work it has committed: started from the tests' folder with its standard error appended to a
// file, its standard output read as it comes, killed with SIGKILL at an instant the test chooses.
// Test code only.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "casewindow/tests/OtherWorkstation.h"

namespace casewindow_test {

class ReportingProgram {
 public:
  ReportingProgram(const std::string& name, const std::vector<std::string>& arguments, const std::string& errors) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const std::string program = testProgramFolder() + "/" + name;
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], 1);
      const int err = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      ::dup2(err, 2);
      ::close(out[0]);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    fd_ = out[0];
  }
  ~ReportingProgram() {
    kill();
    ::close(fd_);
  }
  ReportingProgram(const ReportingProgram&) = delete;
  ReportingProgram& operator=(const ReportingProgram&) = delete;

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
  // Reads until the program has reported more than after, for at most two minutes; false when it
  // never did.
  bool waitForReportAfter(int after) {
    bool running = true;
    for (int waited = 0; running && lastReported <= after && waited < 120000; waited += 100) running = readFor(100);
    return lastReported > after;
  }
  void kill() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
    // What it wrote before it died: its writing end is closed now.
    while (readSome()) {
    }
  }

  // The last number reported; -1 before the first.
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

}  // namespace casewindow_test
