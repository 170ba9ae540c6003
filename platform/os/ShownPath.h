#pragma once
// Paths as people on this platform read them: the program builds its paths the other system's
// way (backslashes, drive letters), and a message or label naming a folder shows it as the file
// manager and the shell do.
#include <string>
#include <string_view>

namespace qn::os {

// The Linux path a program path resolves to, its separators '/' and no trailing one. A path that
// cannot be resolved (an unmapped drive) keeps its text with every backslash shown as '/'.
std::string shownPath(std::string_view programPath);

}  // namespace qn::os
