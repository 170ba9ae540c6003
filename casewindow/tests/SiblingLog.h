#pragma once
// What the siblings this test starts write to their log: QN_SIBLING_LOG names a file in the
// test's demo while the object lives, and every sibling that logged its start is ended with it.
// Test code only.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace casewindow_test {

class SiblingLog {
 public:
  explicit SiblingLog(std::string path) : path_(std::move(path)) { ::setenv("QN_SIBLING_LOG", path_.c_str(), 1); }
  // Ends the siblings and waits for them, so none outlives the test's runtime folder.
  ~SiblingLog() {
    ::unsetenv("QN_SIBLING_LOG");
    for (const nlohmann::json& start : events("start")) {
      const int pid = start["pid"].get<int>();
      ::kill(pid, SIGTERM);
      within([pid] { return ended(pid); });
    }
  }
  SiblingLog(const SiblingLog&) = delete;
  SiblingLog& operator=(const SiblingLog&) = delete;

  // The events of one kind ("start", "message"), in the order they were written.
  std::vector<nlohmann::json> events(const std::string& kind) const {
    std::vector<nlohmann::json> found;
    std::ifstream in(path_);
    for (std::string line; std::getline(in, line);) {
      nlohmann::json event = nlohmann::json::parse(line);
      if (event["event"] == kind) found.push_back(event);
    }
    return found;
  }

  // The messages of that name the siblings were sent.
  std::vector<nlohmann::json> messages(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const nlohmann::json& message : events("message"))
      if (message["name"] == name) found.push_back(message);
    return found;
  }

  // Wait up to ten seconds for count events of the kind, or for a message of that name; answer
  // whether they came.
  bool waitFor(const std::string& kind, size_t count) const {
    return within([&] { return events(kind).size() >= count; });
  }
  bool waitForMessage(const std::string& name) const {
    return within([&] { return !messages(name).empty(); });
  }

 private:
  // Gone, or a zombie waiting for its parent to reap it.
  static bool ended(int pid) {
    if (::kill(pid, 0) != 0) return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t close = line.rfind(')');
    return close == std::string::npos || line.compare(close, 3, ") Z") == 0;
  }

  static bool within(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return done();
  }


  std::string path_;
};

}  // namespace casewindow_test
