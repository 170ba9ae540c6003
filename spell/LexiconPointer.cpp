#include "spell/LexiconPointer.h"

#include <climits>
#include <exception>
#include <optional>
#include <string>

#include "framework/base/TextCompare.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/FileNames.h"
#include "platform/os/Files.h"
#include "platform/os/Paths.h"

namespace {

LexiconKind kindOf(const AnsiString& path) {
  const AnsiString extension = qn::os::extractFileExt(path);
  if (SameText(extension, ".dct")) return LexiconKind::Trie;
  if (SameText(extension, ".aff")) return LexiconKind::Hunspell;
  return LexiconKind::Empty;  // not a dictionary itself
}

// A pointer holds one path and its line end; anything longer is no pointer, and is not read
// into memory to find that out.
constexpr std::size_t kLongestPointer = PATH_MAX + 2;

// The pointer's text; nothing when it is missing, unreadable or longer than a pointer can be.
std::optional<std::string> readPointer(const AnsiString& path) {
  std::optional<std::string> text;
  try {
    text = qn::os::readFileStart(qn::os::resolvePath(path), kLongestPointer + 1);
  } catch (const std::exception&) {
  }
  if (text && text->size() > kLongestPointer) return std::nullopt;
  return text;
}

}  // namespace

LexiconTarget ResolveLexicon(const AnsiString& Path) {
  const LexiconKind own = kindOf(Path);
  if (own != LexiconKind::Empty) return {own, Path};
  std::optional<std::string> text = readPointer(Path);
  if (!text) return {};
  std::string_view line = *text;
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.find_first_of("\r\n") != std::string_view::npos) return {};
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  if (line.empty()) return {LexiconKind::Empty, {}};
  AnsiString named(line);
  const LexiconKind kind = kindOf(named);
  if (kind == LexiconKind::Empty) return {};
  const bool absolute = named[0] == '/' || named[0] == '\\' || (named.size() > 1 && named[1] == ':');
  if (!absolute) named = qn::os::extractFilePath(Path) + named;
  return {kind, named};
}

bool LexiconFileExists(const AnsiString& Path) {
  try {
    return qn::os::fileExists(Path);
  } catch (const std::exception&) {  // a name two files match
    return false;
  }
}
