#include "platform/os/HiveFile.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/FaultInjection.h"
#include <map>
#include <mutex>
#include <optional>

#include "platform/os/LockFile.h"
#include "platform/os/HiveText.h"
#include "platform/os/MachineRoot.h"
#include "platform/os/RegistryError.h"

namespace qn::os {
namespace {

// File errors surface as registry errors: callers of the registry handle one kind.
template <typename F>
auto asRegistryError(F&& f) {
  try {
    return f();
  } catch (const FileError& e) {
    throw RegistryError(e.what());
  }
}

// The last hive parsed from each file, with the bytes it came from.
struct ParsedHive {
  std::optional<std::string> text;
  std::shared_ptr<const HiveKey> hive;
};

std::mutex parsedMutex;
std::map<std::string, ParsedHive>& parsedHives() {
  static std::map<std::string, ParsedHive> hives;
  return hives;
}

std::shared_ptr<const HiveKey> parsedFrom(const std::optional<std::string>& text, const std::string& path) {
  {
    std::lock_guard lock(parsedMutex);
    auto found = parsedHives().find(path);
    if (found != parsedHives().end() && found->second.text == text) return found->second.hive;
  }
  // Parsed outside the lock; a damaged hive throws here and leaves nothing behind.
  auto hive = std::make_shared<const HiveKey>(text ? parseHive(*text, path) : HiveKey());
  std::lock_guard lock(parsedMutex);
  parsedHives()[path] = ParsedHive{text, hive};
  return hive;
}

}  // namespace

HiveFile::HiveFile(const std::string& hiveName) : name_(hiveName) {
  std::string dir = registryDir();
  path_ = dir + "/" + hiveName + ".hive";
  lockPath_ = dir + "/" + hiveName + ".lock";
}

std::shared_ptr<const HiveKey> HiveFile::read() const {
  std::optional<std::string> text = asRegistryError([&] { return readWholeFile(path_); });
  return parsedFrom(text, path_);
}

void HiveFile::update(const std::function<bool(HiveKey&)>& change) const {
  asRegistryError([&] {
    LockFile lockFile(lockPath_, path_);
    std::lock_guard lock(lockFile);
    removeStaleTemporaries(path_);
    // The change works on a hive of its own: the kept one may be in other readers' hands.
    std::optional<std::string> text = readWholeFile(path_);
    HiveKey hive = text ? parseHive(*text, path_) : HiveKey();
    if (!change(hive)) return;
    replaceFileContent(path_, formatHive(hive, name_), [&] {
      if (takeInjectedFault(Fault::HiveWrite)) throw RegistryError("injected failure writing " + path_);
    });
  });
}

}  // namespace qn::os
