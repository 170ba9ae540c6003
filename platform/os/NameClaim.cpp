#include "platform/os/NameClaim.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qn::os {

std::unique_ptr<NameClaim> NameClaim::makeNew(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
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
