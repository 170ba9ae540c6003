#include "platform/os/LockFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/OsError.h"

namespace qn::os {
namespace {

// The lock covers the file's first byte, whether or not the file holds one.
bool setLock(int fd, short type, bool wait) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = 0;
  range.l_len = 1;
  while (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &range) != 0) {
    if (errno == EINTR) continue;
    if (!wait && (errno == EAGAIN || errno == EACCES)) return false;
    throw FileError(std::string("cannot lock a lock file: ") + std::strerror(errno));
  }
  return true;
}

}  // namespace

LockFile::LockFile(const std::string& path) {
  // Close-on-exec: a child started while the lock is held must not keep it alive. Every user who
  // may write the guarded file must be able to take its lock: the umask decides, as for the file.
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) throw FileError("cannot open the lock file " + path + ": " + std::strerror(errno));
}

LockFile::~LockFile() { ::close(fd_); }

void LockFile::lock() { setLock(fd_, F_WRLCK, true); }

bool LockFile::try_lock() { return setLock(fd_, F_WRLCK, false); }

void LockFile::unlock() { setLock(fd_, F_UNLCK, false); }

}  // namespace qn::os
