// What every benchmark program shares: its run with the ratio reporter, a scratch folder of its
// own, the headless platform, and a machine root of its own with the units running.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// A program's command line with the library's random interleaving switched on ahead of what was
// given, so that a flag on the command line still decides. Pairs whose cases run in repetitions
// then have them shuffled among each other's: a slow moment of the machine (the disk's flush, a
// neighbour's burst) falls on either case alike, and the ratio reporter keeps each one's fastest.
class InterleavedArguments {
 public:
  InterleavedArguments(int argc, char** argv) : args_{argv[0], flag_.data()} {
    args_.insert(args_.end(), argv + 1, argv + argc);
    count_ = static_cast<int>(args_.size());
    args_.push_back(nullptr);
  }
  InterleavedArguments(const InterleavedArguments&) = delete;
  InterleavedArguments& operator=(const InterleavedArguments&) = delete;
  int& count() { return count_; }
  char** values() { return args_.data(); }

 private:
  std::string flag_ = "--benchmark_enable_random_interleaving=true";
  std::vector<char*> args_;
  int count_ = 0;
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
