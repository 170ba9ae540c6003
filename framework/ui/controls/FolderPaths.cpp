/*
 * Splits and joins program paths as text, without asking the file system. foldersDownTo rebuilds a
 * path step by step through joinFolderAndName, so repeated or mixed separators come out as one
 * separator of the path's own kind.
 */
#include "framework/ui/controls/FolderPaths.h"

#include <cctype>

namespace qn::ui {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool hasDrive(const AnsiString& path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

char separatorFor(const AnsiString& path) {
  // A drive or any backslash picks '\'. "/srv/data" picks '/', while "C:/x" picks '\'.
  return hasDrive(path) || path.find('\\') != AnsiString::npos ? '\\' : '/';
}

}  // namespace

AnsiString joinFolderAndName(const AnsiString& folder, const AnsiString& name) {
  if (folder.empty()) return name;
  // A folder that already ends in a separator, such as the root "C:\" or "/", gets none added.
  if (isSeparator(folder.back())) return folder + name;
  return folder + separatorFor(folder) + name;
}

std::vector<FolderStep> foldersDownTo(const AnsiString& folder) {
  std::vector<FolderStep> steps;
  const char separator = separatorFor(folder);
  size_t pos = 0;
  AnsiString path;
  // The root comes first: "C:" plus the separator, or a single separator when the path starts with
  // one. A relative path such as "a/b" has no root step and begins at "a".
  if (hasDrive(folder)) {
    path = folder.substr(0, 2) + separator;
    pos = 2;
  } else if (!folder.empty() && isSeparator(folder[0])) {
    path = AnsiString(1, separator);
  }
  if (!path.empty()) steps.push_back({path, path});
  // Each pass skips separators, then takes the run of other characters as the next name, so a
  // trailing separator adds no step.
  while (pos < folder.size()) {
    while (pos < folder.size() && isSeparator(folder[pos])) ++pos;
    size_t end = pos;
    while (end < folder.size() && !isSeparator(folder[end])) ++end;
    if (end > pos) {
      const AnsiString name = folder.substr(pos, end - pos);
      path = joinFolderAndName(path, name);
      steps.push_back({path, name});
    }
    pos = end;
  }
  return steps;
}

}  // namespace qn::ui
