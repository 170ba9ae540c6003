/*
 * Starts child programs with fork and execv and follows them by pid. The constructor configures
 * the child before exec; running reaps it without blocking and keeps its exit code, and end stops
 * its whole process group. The free functions make the test process a subreaper, then kill and
 * reap whatever children it adopted, found through /proc.
 */
#include "acceptance/SpawnedProcess.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <thread>

namespace acceptance {

SpawnedProcess::SpawnedProcess(const std::vector<std::string>& argv, const Environment& environment,
                               const std::string& outputFile, int extraFd) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  // Taken before the fork, so the child can compare its parent with it.
  const pid_t parent = ::getpid();
  pid_ = ::fork();
  // The parent returns here; a failed fork leaves pid_ at -1, which running and end treat as
  // nothing to follow.
  if (pid_ != 0) return;
  ::setpgid(0, 0);
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // Checked after PR_SET_PDEATHSIG, because a parent gone before that call would never send the
  // signal.
  if (::getppid() != parent) ::_exit(126);  // the test process is already gone
  for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
  const int output = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (output >= 0) {
    ::dup2(output, 1);
    ::dup2(output, 2);
  }
  const int null = ::open("/dev/null", O_RDONLY);
  if (null >= 0) ::dup2(null, 0);
  // Clears close-on-exec on extraFd, so the descriptor survives execv.
  if (extraFd >= 0) ::fcntl(extraFd, F_SETFD, 0);
  ::execv(args[0], args.data());
  ::_exit(127);
}

SpawnedProcess::~SpawnedProcess() { end(); }

bool SpawnedProcess::running() {
  if (exitCode_ || pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // A signal death is stored as 128 plus the signal: SIGTERM (15) gives 143. Once exitCode_ is
  // set, later calls return false without calling waitpid.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return false;
}

std::optional<int> SpawnedProcess::waitForExit(std::chrono::seconds within) {
  const auto end = std::chrono::steady_clock::now() + within;
  while (running()) {
    if (std::chrono::steady_clock::now() > end) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

void SpawnedProcess::end() {
  if (pid_ <= 0) return;
  if (running()) {
    ::kill(-pid_, SIGTERM);
    // A negative pid addresses the process group the child set up with setpgid.
    if (!waitForExit(std::chrono::seconds(10))) {
      ::kill(-pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      exitCode_ = 128 + SIGKILL;
    }
  }
  ::kill(-pid_, SIGKILL);  // whatever of its group outlived it
}

void adoptOrphans() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }

void endAdoptedChildren() {
  const pid_t self = ::getpid();
  DIR* proc = ::opendir("/proc");
  if (!proc) return;
  std::vector<pid_t> children;
  while (dirent* entry = ::readdir(proc)) {
    const pid_t pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    std::ifstream stat("/proc/" + std::string(entry->d_name) + "/stat");
    std::string line;
    std::getline(stat, line);
    // "pid (name) state ppid ...": the name may hold blanks, so read after its closing bracket.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    // Keeps only processes whose parent is this one: direct children, including orphans adopted
    // after adoptOrphans.
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == self) children.push_back(pid);
  }
  ::closedir(proc);
  for (pid_t child : children) {
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
  }
}

}  // namespace acceptance
