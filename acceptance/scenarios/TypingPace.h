#pragma once
// Scenarios typed at a typist's pace, each run at both: a steady typist's 150 ms a key
// (".../Steady") and a quick one's 30 ms (".../Quick"). Test code only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace acceptance {

template <class Fixture>
class AtTypingPace : public Fixture, public ::testing::WithParamInterface<int> {
 protected:
  // Once the program runs: its keys from here on come at the run's pace.
  void typeAtThePace() { this->program().setKeyPace(std::chrono::milliseconds(this->GetParam())); }
};

inline const auto kTypingPaces = ::testing::Values(150, 30);

inline std::string typingPaceName(const ::testing::TestParamInfo<int>& pace) {
  return pace.param >= 100 ? "Steady" : "Quick";
}

}  // namespace acceptance
