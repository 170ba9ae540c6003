#include "platform/os/NameClaim.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn::os {
namespace {

// A lock on the whole entry, of the open file description: it conflicts with another claim's in
// this process as in any other, and ends with the process however that ends. A claim made new
// locks for writing; a held existing file for reading, which still keeps the entry from being
// taken for abandoned. 0, or the error: EAGAIN or EACCES when another holds the entry.
int lockEntry(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  return ::fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

bool heldByAnother(int error) { return error == EAGAIN || error == EACCES; }

}  // namespace

std::unique_ptr<NameClaim> NameClaim::makeNew(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? takeAbandoned(path) : nullptr;
  // Another chooser may have taken the entry for abandoned before the lock: the name is its. A
  // folder that keeps no locks still has the name taken, though never given up for abandoned.
  if (heldByAnother(lockEntry(fd, F_WRLCK))) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<NameClaim>(new NameClaim(path, fd, true));
}

std::unique_ptr<NameClaim> NameClaim::takeAbandoned(const std::string& path) {
  // Not blocking on a pipe someone left under the name; refused below as no plain file.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat held, there;
  // Locked first, then looked at: the entry is the one locked, still at the name, and empty.
  const bool abandoned = lockEntry(fd, F_WRLCK) == 0 && ::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
                         held.st_size == 0 && ::lstat(path.c_str(), &there) == 0 && there.st_dev == held.st_dev &&
                         there.st_ino == held.st_ino;
  if (!abandoned) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<NameClaim>(new NameClaim(path, fd, true));
}

std::unique_ptr<NameClaim> NameClaim::holdExisting(const std::string& path) {
  // Not blocking on a pipe someone left under the name; refused below as no plain file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat entry;
  if (::fstat(fd, &entry) != 0 || !S_ISREG(entry.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // The user chose to replace it: a live claim's lock on it does not refuse that, and the entry
  // is held for this report all the same.
  lockEntry(fd, F_RDLCK);
  return std::unique_ptr<NameClaim>(new NameClaim(path, fd, false));
}

NameClaim::NameClaim(std::string path, int fd, bool made) : path_(std::move(path)), fd_(fd), made_(made) {
  struct stat entry;
  if (::fstat(fd_, &entry) == 0) {
    device_ = entry.st_dev;
    inode_ = entry.st_ino;
    size_ = entry.st_size;
    modified_ = entry.st_mtim;
  }
}

NameClaim::~NameClaim() {
  if (made_ && isAt(path_)) ::unlink(path_.c_str());
  ::close(fd_);
}

bool NameClaim::isAt(const std::string& where) const {
  struct stat entry;
  if (::lstat(where.c_str(), &entry) != 0 || !S_ISREG(entry.st_mode)) return false;
  // Written into meanwhile (a text report appended to it), it holds what its replacement never saw.
  return entry.st_dev == device_ && entry.st_ino == inode_ && entry.st_size == size_ &&
         entry.st_mtim.tv_sec == modified_.tv_sec && entry.st_mtim.tv_nsec == modified_.tv_nsec;
}

}  // namespace qn::os
