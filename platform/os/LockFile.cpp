#include "platform/os/LockFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace qn::os {
namespace {

// The lock covers the file's first byte, whether or not the file holds one.
bool setLock(int fd, short type) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  while (::fcntl(fd, F_OFD_SETLK, &range) != 0) {
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EACCES) return false;
    throw FileError(std::string("cannot lock a lock file: ") + std::strerror(errno));
  }
  return true;
}

std::mutex questionGuard;
LockBusyQuestion installedQuestion;

bool askToWaitAgain(const std::string& guarded) {
  LockBusyQuestion question;
  {
    std::lock_guard held(questionGuard);
    question = installedQuestion;
  }
  return question && question(guarded);
}

}  // namespace

LockBusyQuestion setLockBusyQuestion(LockBusyQuestion question) {
  std::lock_guard held(questionGuard);
  return std::exchange(installedQuestion, std::move(question));
}

LockFile::LockFile(const std::string& path, std::string guarded) : guarded_(guarded.empty() ? path : std::move(guarded)) {
  // Close-on-exec: a child started while the lock is held must not keep it alive. Every user who
  // may write the guarded file must be able to take its lock: the umask decides, as for the file.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd_ < 0 && errno == ELOOP) throw FileError("the lock file " + path + " is a link, which no lock is taken through");
  if (fd_ < 0) throw FileError("cannot open the lock file " + path + ": " + std::strerror(errno));
}

LockFile::~LockFile() { ::close(fd_); }

namespace {

// A wait for the lock in the kernel, which queues the waiters fairly (a waiter polling would lose
// to writers taking the lock again and again), on a thread of its own so that the wait can be
// given up. Given up, it lets go of the lock as soon as it gets it.
struct KernelWait {
  std::mutex guard;
  std::condition_variable ended;
  bool acquired = false;
  bool abandoned = false;
  int error = 0;
};

void waitInKernel(const std::shared_ptr<KernelWait>& wait, int fd) {
  struct flock range {};
  range.l_type = F_WRLCK;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  int answer;
  while ((answer = ::fcntl(fd, F_OFD_SETLKW, &range)) != 0 && errno == EINTR) {
  }
  const int error = answer == 0 ? 0 : errno;
  std::lock_guard held(wait->guard);
  if (error != 0) wait->error = error;
  else if (wait->abandoned) setLock(fd, F_UNLCK);
  else wait->acquired = true;
  // The lock is of the open file, which the LockFile's own descriptor keeps: closing this copy
  // lets go of nothing.
  ::close(fd);
  wait->ended.notify_all();
}

}  // namespace

void LockFile::lock() {
  if (setLock(fd_, F_WRLCK)) return;
  const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) throw FileError(std::string("cannot wait for a lock file: ") + std::strerror(errno));
  auto wait = std::make_shared<KernelWait>();
  std::thread(waitInKernel, wait, copy).detach();
  std::unique_lock held(wait->guard);
  const auto over = [&wait] { return wait->acquired || wait->error != 0; };
  while (!wait->ended.wait_for(held, patience, over)) {
    held.unlock();
    const bool again = askToWaitAgain(guarded_);
    held.lock();
    if (over()) break;
    if (!again) {
      wait->abandoned = true;
      throw LockBusyError("the file " + guarded_ + " is locked by another program, which has not let it go");
    }
  }
  if (!wait->acquired) throw FileError(std::string("cannot lock a lock file: ") + std::strerror(wait->error));
}

bool LockFile::try_lock() { return setLock(fd_, F_WRLCK); }

void LockFile::unlock() { setLock(fd_, F_UNLCK); }

}  // namespace qn::os
