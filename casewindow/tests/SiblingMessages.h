#pragma once
// Reading what the qnsibling stand-ins logged (one JSON object a line in the file QN_SIBLING_LOG
// names), and sending a message as another program of the suite sends it. Test code only.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "casewindow/tests/DemoStartFixture.h"
#include "platform/os/Process.h"

namespace casewindow_test {

// The logged events of that kind ("start" or "message"), optionally of one role only.
inline std::vector<nlohmann::json> siblingEvents(const std::string& log, const std::string& event,
                                                 const std::string& role = {}) {
  std::vector<nlohmann::json> events;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    nlohmann::json entry = nlohmann::json::parse(line);
    if (entry["event"] == event && (role.empty() || entry["role"] == role)) events.push_back(entry);
  }
  return events;
}

// Waits up to ten seconds for done; answers whether it held.
inline bool becomesTrue(const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Broadcasts the registered message as another program does (qnsibling send: wParam 0) and
// answers once it has been posted to every window.
inline void sendFromOtherProgram(const std::string& name, const std::string& text) {
  auto sender = qn::os::startProcess(testProgramFolder() + "/qnsibling", {"send", name, text});
  ASSERT_TRUE(sender);
  std::optional<std::uint32_t> code;
  ASSERT_TRUE(becomesTrue([&] { return (code = sender->exitCode()) != qn::os::STILL_ACTIVE; }));
  ASSERT_EQ(code, 0u);
}

}  // namespace casewindow_test
