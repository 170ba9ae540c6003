#include "tools/qnseed/SpellFiles.h"

#include <algorithm>
#include <vector>

#include "platform/os/AtomicFile.h"
#include "platform/os/NameCompare.h"
#include "platform/os/Resources.h"
#include "tools/qnseed/SeedError.h"

namespace qn::seed {
namespace {

// A running program may be reading the file: it sees the old content or the new, never an
// emptied one.
void writeFile(const std::filesystem::path& path, std::string_view content) {
  os::replaceFileContent(path.string(), content);
}

// The file of that name in dir as the program finds it: letter case ignored. A second spelling
// would be a twin the program cannot tell from the first (and two make every lookup of the name
// fail), so of several the newest stays and the others go, each named in warnings. Without one,
// the name as given.
std::filesystem::path theOne(const std::filesystem::path& dir, const std::string& name, std::ostream& warnings) {
  std::vector<std::filesystem::path> spellings;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file() && os::sameNameWithoutCase(entry.path().filename().string(), name))
      spellings.push_back(entry.path());
  if (spellings.empty()) return dir / name;
  const auto newest = std::max_element(spellings.begin(), spellings.end(), [](const auto& a, const auto& b) {
    return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
  });
  for (const auto& spelling : spellings)
    if (spelling != *newest) {
      std::filesystem::remove(spelling);
      warnings << "Removed " << spelling.string() << ": a second spelling of " << newest->string() << ".\n";
    }
  return *newest;
}

}  // namespace

void writeSpellFiles(const std::filesystem::path& dir, const std::optional<std::string>& english,
                     std::ostream& warnings) {
  std::filesystem::create_directories(dir);
  if (english)
    writeFile(theOne(dir, "ssceam.tlx", warnings), *english + "\n");
  else
    warnings << "No en_US Hunspell dictionary found; install hunspell-en-us.\n";
  writeFile(theOne(dir, "ssceam2.clx", warnings), "");
  const std::optional<std::string_view> help = os::findResource("SSCE", "HTML");
  if (!help) throw SeedError("the spell checker's help page is missing from the program's resources");
  writeFile(theOne(dir, "SSCE.hlp", warnings), *help);
  const std::filesystem::path configuration = theOne(dir, "VORLEX.CFG", warnings);
  if (!std::filesystem::exists(configuration)) writeFile(configuration, "[vorlex]\nID=1\n");
}

}  // namespace qn::seed
