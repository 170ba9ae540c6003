#pragma once
// An exclusive lock between processes, held as a byte-range lock on a lock file of its own. The
// lock is of the open file (not of the process), so locks of two LockFile objects exclude each
// other even inside one process, and being a byte-range lock it also holds between workstations
// sharing a network folder, as the record files' locks do. The kernel drops the lock when its
// holder ends, so a crashed holder never leaves it taken; a holder that is stopped (or hangs)
// keeps it, so lock() waits a bounded time and then asks, or gives up.
// Satisfies Lockable, so std::lock_guard / std::unique_lock work with it.
#include <chrono>
#include <functional>
#include <string>

#include "platform/os/OsError.h"

namespace qn::os {

// Another program holds the lock longer than lock() waits, and nobody asked to wait again.
class LockBusyError : public FileError {
 public:
  using FileError::FileError;
};

// Asked, with the name of the file the lock guards, when lock() has waited its time: true waits
// as long again. The program's windows install a question to the user; without one the lock
// gives up at once.
using LockBusyQuestion = std::function<bool(const std::string& guarded)>;
// Installs the question; answers the one installed before.
LockBusyQuestion setLockBusyQuestion(LockBusyQuestion question);

class LockFile {
 public:
  // How long lock() waits before it asks: as long as the record manager waits for another
  // workstation's short operation, so a lock only held for a write is never asked about. The
  // waiters are served in turn, as the kernel queues them.
  static constexpr std::chrono::milliseconds patience{2000};

  // Opens (and creates) the file. guarded names the file the lock is for, in what lock() says
  // (the lock file itself when empty). FileError when it cannot, and when a symbolic link stands
  // at path: every writer would make or take the file wherever the link points.
  explicit LockFile(const std::string& path, std::string guarded = {});
  ~LockFile();
  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;

  // Waits for the lock up to patience, then asks (see LockBusyQuestion); LockBusyError naming the
  // guarded file when it is not to wait longer.
  void lock();
  bool try_lock();  // never waits
  void unlock();

  // The open file, for a holder that keeps notes in it (the named mutex does).
  int fd() const { return fd_; }

 private:
  int fd_;
  std::string guarded_;
};

}  // namespace qn::os
