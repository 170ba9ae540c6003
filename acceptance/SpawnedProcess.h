#pragma once
// A program the scenarios start (the X server, the window manager, the program under test): in a
// process group of its own, killed with the test process should that die first, its output kept in
// a file, and ended with its whole group when the owner goes, on every path out of a test.
#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace acceptance {

class SpawnedProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  // extraFd, when not negative, stays open in the child under its own number.
  SpawnedProcess(const std::vector<std::string>& argv, const Environment& environment, const std::string& outputFile,
                 int extraFd = -1);
  ~SpawnedProcess();
  SpawnedProcess(const SpawnedProcess&) = delete;
  SpawnedProcess& operator=(const SpawnedProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // Its exit code (128 + the signal that ended it) once it ends within the time; nothing otherwise.
  std::optional<int> waitForExit(std::chrono::seconds within);
  // SIGTERM to its group, a bounded wait, then SIGKILL to the group.
  void end();

 private:
  pid_t pid_ = -1;
  std::optional<int> exitCode_;
};

// Ends every process still left as a child of this test process (the program's own children,
// adopted here once the program ended): nothing a scenario started outlives it.
void endAdoptedChildren();

// Makes this process the adopter of its descendants' orphans, so endAdoptedChildren finds them.
void adoptOrphans();

}  // namespace acceptance
