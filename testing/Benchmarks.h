// What every benchmark program shares: its run with the ratio reporter, a scratch folder of its
// own, the headless platform, and a machine root of its own with the units running.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "framework/base/UnitLifecycle.h"
#include "testing/OwnMachineRoot.h"
#include "testing/RatioReporter.h"

namespace qn::testing {

// One run of the selected cases: the command line is read when made, run() runs them through
// the ratio reporter, whose rates the ratio lines then read.
class BenchmarkRun {
 public:
  BenchmarkRun(int& argc, char** argv) { benchmark::Initialize(&argc, argv); }
  ~BenchmarkRun() { benchmark::Shutdown(); }
  BenchmarkRun(const BenchmarkRun&) = delete;
  BenchmarkRun& operator=(const BenchmarkRun&) = delete;

  const RatioReporter& run() {
    benchmark::RunSpecifiedBenchmarks(&reporter_);
    return reporter_;
  }

 private:
  RatioReporter reporter_;
};

// A folder under the system's temporary folder: the prefix (the benchmark's name and a separator)
// and the process's number, so that runs side by side never share one. Nothing is made.
inline std::filesystem::path benchScratchFolder(const std::string& prefix) {
  return std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()));
}

// Offscreen, unless whoever started the benchmark chose a platform: programs the benchmark starts
// inherit it.
inline void useHeadlessPlatform() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  if (chosen == nullptr || *chosen == '\0') setenv("QT_QPA_PLATFORM", "offscreen", 1);
}

// Sets scratch to a fresh scratch folder holding the run's own machine root and runtime folder (the
// sessions never touch a developer's), runs run with the units running, removes the folder, and
// answers what run answered.
inline int runInScratchRoot(const std::string& prefix, std::filesystem::path& scratch,
                            const std::function<int()>& run) {
  scratch = benchScratchFolder(prefix);
  useOwnMachineRoot(scratch);
  int result = 0;
  {
    RunningUnits units;
    result = run();
  }
  std::filesystem::remove_all(scratch);
  return result;
}

}  // namespace qn::testing
