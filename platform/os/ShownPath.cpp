/*
 * Resolves a program path to its Linux form, falling back to the raw text with slashes when
 * resolution raises PathError.
 */
#include "platform/os/ShownPath.h"

#include "platform/os/Paths.h"

namespace qn::os {

std::string shownPath(std::string_view programPath) {
  try {
    return resolvePath(programPath);
  } catch (const PathError&) {
    std::string path(programPath);
    for (char& c : path)
      if (c == '\\') c = '/';
    return path;
  }
}

}  // namespace qn::os
