#include "platform/os/OsError.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/RegisteredMessages.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/os/LockFile.h"
#include "platform/os/MachineRoot.h"
#include "platform/os/RuntimeFolders.h"

namespace qn::os {
namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

// The table file holds one "number name" line per message.
struct Table {
  std::map<std::string, unsigned, NoCase> numbers;
  std::map<unsigned, std::string> names;

  void add(unsigned number, const std::string& name) {
    numbers.emplace(name, number);
    names.emplace(number, name);
  }
};

std::string tablePath() { return runtimeDir() + "/messages"; }

// A line a registration did not finish (it ended half-way) is no registration.
Table readTable() {
  Table table;
  std::ifstream in(tablePath());
  std::string line;
  while (std::getline(in, line) && !in.eof()) {
    std::istringstream fields(line);
    unsigned number;
    if (!(fields >> number)) continue;
    fields.get();  // the blank before the name
    std::string name;
    std::getline(fields, name);
    if (!name.empty()) table.add(number, name);
  }
  return table;
}

// The length of the table's whole lines: what follows the last line end is a registration that
// ended half-way.
off_t wholeLinesLength(int fd, const std::string& path) {
  off_t whole = ::lseek(fd, 0, SEEK_END);
  if (whole < 0) throw FileError("cannot read " + path);
  for (char last = 0; whole > 0; --whole) {
    if (::pread(fd, &last, 1, whole - 1) != 1) throw FileError("cannot read " + path);
    if (last == '\n') break;
  }
  return whole;
}

// Appends the line under the table's lock. A line a registration left half-way is cut off first:
// ended and kept, the part of a name it holds would be read as a name of its own, under the number
// the next registration takes.
void appendLine(const std::string& line) {
  const std::string path = tablePath();
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) throw FileError("cannot open " + path);
  try {
    const off_t whole = wholeLinesLength(fd, path);
    if (whole < ::lseek(fd, 0, SEEK_END) && ::ftruncate(fd, whole) != 0) throw FileError("cannot cut " + path);
    writeAll(fd, line, path);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
}

// What this process has looked up already; numbers never change while the desktop lives.
std::mutex cacheGuard;
Table cache;

}  // namespace

unsigned registerWindowMessage(const std::string& name) {
  if (name.empty() || name.size() > longestMessageName || name.find_first_of("\r\n") != std::string::npos) return 0;
  std::lock_guard cacheLock(cacheGuard);
  if (auto it = cache.numbers.find(name); it != cache.numbers.end()) return it->second;
  try {
    LockFile lockFile(tablePath() + ".lock");
    std::lock_guard fileLock(lockFile);
    Table table = readTable();
    auto it = table.numbers.find(name);
    unsigned number;
    if (it != table.numbers.end()) {
      number = it->second;
    } else {
      number = table.names.empty() ? firstRegisteredMessage : table.names.rbegin()->first + 1;
      if (number > lastRegisteredMessage) return 0;
      appendLine(std::to_string(number) + ' ' + name + '\n');
      table.add(number, name);
    }
    cache = std::move(table);
    return number;
  } catch (const FileError&) {
    return 0;
  }
}

unsigned registeredMessageNumber(const std::string& name) {
  if (name.empty() || name.size() > longestMessageName) return 0;
  std::lock_guard cacheLock(cacheGuard);
  auto it = cache.numbers.find(name);
  if (it == cache.numbers.end()) {
    cache = readTable();
    it = cache.numbers.find(name);
    if (it == cache.numbers.end()) return 0;
  }
  return it->second;
}

std::optional<std::string> registeredMessageName(unsigned number) {
  std::lock_guard cacheLock(cacheGuard);
  auto it = cache.names.find(number);
  if (it == cache.names.end()) {
    cache = readTable();
    it = cache.names.find(number);
    if (it == cache.names.end()) return std::nullopt;
  }
  return it->second;
}

}  // namespace qn::os
