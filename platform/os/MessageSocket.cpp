/*
 * Builds, recognizes and probes the paths of the bus folder's datagram sockets.
 * newMessageSocketPath makes a path from the process identity and a per-process count, and
 * isMessageSocketPath accepts only paths of that shape that are sockets at the time of the call.
 * messageSocketAddress turns a path into a sockaddr_un, and messageSocketInUse connects a
 * throwaway socket to tell a live receiver from a file left behind.
 */
#include "platform/os/MessageSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/os/ProcessIdentity.h"
#include "platform/os/RuntimeFolders.h"

namespace qn::os {
namespace {

constexpr std::string_view socketExtension = ".sock";

std::string busFolder() { return runtimeSubdir("bus") + "/"; }

// "<digits>-<digits>-<digits>.sock"
bool isSocketName(std::string_view name) {
  // Traced for "12-345-6.sock": the suffix goes, then the parts "12", "345" and "6" are each
  // checked for digits. An empty part, as in "12--6.sock", fails on end == 0, and "1-2-3-4.sock"
  // fails because its last part "3-4" holds a dash.
  if (!name.ends_with(socketExtension)) return false;
  name.remove_suffix(socketExtension.size());
  for (int part = 0; part < 3; ++part) {
    const size_t end = part < 2 ? name.find('-') : name.size();
    if (end == 0 || end == std::string_view::npos ||
        !std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(end), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    // On the last part end + 1 is one past the size, so std::min keeps remove_prefix in range.
    name.remove_prefix(std::min(name.size(), end + 1));
  }
  return true;
}

}  // namespace

std::string newMessageSocketPath() {
  // Static and atomic, so two buses in one process, even on different threads, get different
  // paths; the first count used is 1.
  static std::atomic<int> counter{0};
  const ProcessIdentity self = currentProcessIdentity();
  return busFolder() + std::to_string(self.pid) + "-" + std::to_string(self.startTime) + "-" +
         std::to_string(++counter) + std::string(socketExtension);
}

bool isMessageSocketPath(const std::string& path) {
  const std::string folder = busFolder();
  if (path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0) return false;
  struct stat st;
  return isSocketName(std::string_view(path).substr(folder.size())) && ::lstat(path.c_str(), &st) == 0 &&
         S_ISSOCK(st.st_mode);
}

sockaddr_un messageSocketAddress(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path needs one byte more for its terminating zero, which the memcpy below copies with it.
  if (path.size() >= sizeof addr.sun_path)
    throw std::system_error(ENAMETOOLONG, std::generic_category(), "the message socket path is too long: " + path);
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  return addr;
}

bool messageSocketInUse(const std::string& path) {
  sockaddr_un addr;
  try {
    addr = messageSocketAddress(path);
  } catch (const std::system_error&) {
    return false;  // no socket can have that address
  }
  int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  // With no probe socket nothing is known, so the file is kept rather than removed.
  if (probe < 0) return true;  // cannot tell: keep it
  int result = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  int err = errno;
  ::close(probe);
  // A bound datagram socket accepts the connect. ECONNREFUSED means a file with no receiver and
  // ENOENT means no file, and any other error keeps the socket counted as in use.
  return result == 0 || (err != ECONNREFUSED && err != ENOENT);
}

}  // namespace qn::os
