#include "platform/os/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "platform/os/FaultInjection.h"
#include "platform/os/NameClaim.h"
#include "platform/os/OsError.h"

namespace qn::os {
namespace {

std::string describe(const std::string& what, const std::string& path) {
  return what + " " + path + ": " + std::strerror(errno);
}

constexpr std::string_view temporaryMark = ".tmp-";

// Whether name is that of a temporary beside the file `fileName`: the file's name, the mark,
// then the writer's token and its count.
bool isTemporaryOf(std::string_view name, std::string_view fileName) {
  if (name.substr(0, fileName.size()) != fileName) return false;
  name.remove_prefix(fileName.size());
  if (name.substr(0, temporaryMark.size()) != temporaryMark) return false;
  name.remove_prefix(temporaryMark.size());
  const size_t dash = name.find('-');
  const auto hexDigits = [](std::string_view d) {
    return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  };
  return dash != std::string_view::npos && hexDigits(name.substr(0, dash)) && hexDigits(name.substr(dash + 1));
}

// This process's part of its temporaries' names. A process id alone is not enough: programs on
// other workstations writing into the same shared folder have ids of their own machines.
const std::string& writerToken() {
  static const std::string token = [] {
    std::random_device device;
    const std::uint64_t random = static_cast<std::uint64_t>(device()) << 32 | device();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(random));
    return std::string(text);
  }();
  return token;
}

// A new temporary beside path, created as any new file would be (the umask applies). Its name is
// the file's own with a suffix, shortened where the file's name is so long that the two would
// not make a name the folder can hold.
std::pair<std::string, int> createTemporary(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  const size_t nameStart = path.rfind('/') + 1;  // 0 without a folder
  for (;;) {
    std::string suffix = std::string(temporaryMark) + writerToken() + "-" + std::to_string(++counter);
    std::string name = path.substr(0, std::min(path.size(), nameStart + NAME_MAX - suffix.size())) + suffix;
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) return {name, fd};
    if (errno != EEXIST) throw FileError(describe("cannot create a temporary file beside", path));
  }
}

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::optional<std::string> readWholeFile(const std::string& path) {
  return readFileStart(path, std::numeric_limits<std::size_t>::max());
}

std::optional<std::string> readFileStart(const std::string& path, std::size_t limit) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return std::nullopt;
    throw FileError(describe("cannot open", path));
  }
  std::string data;
  char buffer[65536];
  while (data.size() < limit) {
    ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - data.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      errno = saved;
      throw FileError(describe("cannot read", path));
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return data;
}

void removeStaleTemporaries(const std::string& path) {
  const std::string folder = folderOf(path);
  const std::string fileName = path.substr(path.rfind('/') + 1);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (const dirent* entry = ::readdir(dir))
    if (isTemporaryOf(entry->d_name, fileName)) stale.push_back(folder + "/" + entry->d_name);
  ::closedir(dir);
  for (const std::string& name : stale) ::unlink(name.c_str());
}

void writeAll(int fd, std::string_view data, const std::string& path) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      throw FileError(describe("cannot write", path));
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
}

PlacedFile::PlacedFile(std::string path) : path_(std::move(path)) {
  auto [name, fd] = createTemporary(path_);
  temporary_ = std::move(name);
  fd_ = fd;
}

PlacedFile::~PlacedFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_) ::unlink(temporary_.c_str());
}

bool PlacedFile::place(bool replace, bool refuseLink) {
  if (refuseLink && isSymbolicLink(path_)) {
    errno = ELOOP;
    throw FileError(describe("will not write through the link", path_));
  }
  if (replace) {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) throw FileError(describe("cannot replace", path_));
  } else if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    throw FileError(describe("cannot create", path_));
  }
  placed_ = true;
  return true;
}

bool PlacedFile::placeOver(const NameClaim& claim) {
  const auto exchange = [this] {
    return ::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path_.c_str(), RENAME_EXCHANGE) == 0;
  };
  if (!exchange()) {
    // The claim was given back and nothing took the name since: the file takes it.
    if (errno == ENOENT) return place(false, true);
    // A folder whose file system cannot swap two names is checked just before the rename.
    if (errno != EINVAL) throw FileError(describe("cannot replace", path_));
    if (!claim.isAt(path_)) return false;
    return place(true, true);
  }
  // The temporary's name now holds what stood at the path: ours is dropped, another's goes back.
  if (claim.isAt(temporary_)) {
    ::unlink(temporary_.c_str());
    placed_ = true;
    return true;
  }
  if (!exchange()) {
    placed_ = true;  // the temporary's name holds the other file now: it is never removed
    throw FileError(describe("cannot put back, from " + temporary_ + ", the file", path_));
  }
  return false;
}

bool PlacedFile::placeAs(const std::string& path) {
  if (::renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) return false;
    throw FileError(describe("cannot create", path));
  }
  path_ = path;
  placed_ = true;
  return true;
}

bool isSymbolicLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool placeFile(const std::string& path, const std::function<void(int fd)>& write, bool replace,
               const std::function<void()>& beforeRename) {
  PlacedFile file(path);
  write(file.fd());
  if (beforeRename) beforeRename();
  return file.place(replace);
}

namespace {

enum class Flush { toDisk, none };

void replaceContent(const std::string& path, std::string_view content, Flush flush,
                    const std::function<void()>& beforeRename) {
  // A rename needs only the folder's permission: a file made read-only, for us or for everyone,
  // must refuse the change itself.
  struct stat st;
  const bool exists = ::stat(path.c_str(), &st) == 0;
  if (exists && ((st.st_mode & 0222) == 0 || (::access(path.c_str(), W_OK) != 0 && errno == EACCES))) {
    errno = EACCES;
    throw FileError(describe("cannot change the read-only file", path));
  }
  placeFile(
      path,
      [&](int fd) {
        // The replacement keeps the permissions of the file it replaces.
        if (exists && ::fchmod(fd, st.st_mode & 07777) != 0)
          throw FileError(describe("cannot set the permissions of a temporary beside", path));
        writeAll(fd, content, path);
        if (flush == Flush::none) return;
        // Renamed unflushed, a crash could leave the file short of its new content and the old.
        errno = EIO;  // the reason an injected failure gives
        const bool flushed = !takeInjectedFault(Fault::TemporaryFlush) && ::fsync(fd) == 0;
        if (!flushed) throw FileError(describe("cannot flush a temporary beside", path));
      },
      true, beforeRename);
  if (flush == Flush::none) return;

  // The rename itself must reach the disk too, or a crash could bring back the old file.
  int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

void replaceFileContent(const std::string& path, std::string_view content, const std::function<void()>& beforeRename) {
  replaceContent(path, content, Flush::toDisk, beforeRename);
}

void replaceSessionFileContent(const std::string& path, std::string_view content) {
  replaceContent(path, content, Flush::none, {});
}

}  // namespace qn::os
