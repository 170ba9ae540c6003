/*
 * Answers the printing choices' folder questions by turning program paths into platform paths
 * through the path service and comparing them as text. Drive matching uses a lexical normalisation
 * that never touches the disk, while folder identity uses weakly_canonical, which follows the
 * links that exist. Both drop trailing separators, and both turn any thrown exception into an
 * empty result, so a caller sees "no drive" or "not the same folder" rather than an error.
 */
#include "dialogs/PrintFolders.h"

#include <filesystem>

#include "core/Globals.h"
#include "framework/base/TextCase.h"
#include "platform/os/DriveMap.h"
#include "platform/os/Paths.h"

namespace {

// A lone "/" is kept so the root stays a path: "/a/b//" becomes "/a/b", and "/" stays "/".
std::string withoutTrailingSeparator(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::optional<std::string> resolved(const AnsiString& path) {
  try {
    return withoutTrailingSeparator(std::filesystem::path(qn::os::resolvePath(path)).lexically_normal().string());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The folder itself, whatever links led to it; parts that do not exist (yet) stay as written.
std::optional<std::string> real(const AnsiString& path) {
  try {
    return withoutTrailingSeparator(std::filesystem::weakly_canonical(qn::os::resolvePath(path)).string());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<char> DriveHolding(const AnsiString& Folder) {
  const std::optional<std::string> path = resolved(Folder);
  if (!path) return std::nullopt;
  std::optional<char> holder;
  std::size_t depth = 0;
  try {
    for (const auto& [letter, mapped] : qn::os::mappedDrives()) {
      const std::string root = withoutTrailingSeparator(mapped);
      // The folder must equal the root or lie below it with a separator after the root, so
      // "/mnt/d" holds "/mnt/d/x" but not "/mnt/dx". The root "/" is used as the prefix as it
      // stands, so it holds every absolute path.
      const bool holds = *path == root || path->rfind(root == "/" ? root : root + "/", 0) == 0;
      // The longest root wins. With "/mnt" and "/mnt/d" both holding "/mnt/d/x", "/mnt/d" (6
      // characters) replaces "/mnt" (4). On equal depth, the later entry wins.
      if (holds && root.size() >= depth) {
        holder = letter;
        depth = root.size();
      }
    }
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return holder;
}

AnsiString DataFolderDriveRoot() {
  const std::optional<char> drive = DriveHolding(DataDir);
  // A held data folder gives a root such as "D:\" for the letter D.
  return drive ? AnsiString(1, *drive) + ":\\" : DataDir;
}

bool SameFolder(const AnsiString& A, const AnsiString& B) {
  const std::optional<std::string> a = real(A), b = real(B);
  // Upper-casing both sides makes letter case irrelevant. A path that cannot be resolved makes the
  // answer false, never true.
  return a && b && UpperCase(*a) == UpperCase(*b);
}

bool DriveReady(char Letter) {
  try {
    const std::optional<std::string> folder = qn::os::driveFolder(Letter);
    return folder && std::filesystem::is_directory(*folder);
  } catch (const std::exception&) {
    return false;
  }
}
