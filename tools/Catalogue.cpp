/*
 * Builds a catalogue from entry descriptions plus one record-structures text, taken either from
 * the .json files of a folder or from the CATALOGUE resources the program carries. Both paths
 * collect source-name and text pairs and hand them to parseCatalogue. It parses each entry, keeps
 * the entry's raw text in descriptions at the same index, and then parses the structures against
 * the finished entries. Lookups match file names against each entry's patterns.
 */
#include "tools/Catalogue.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>

#include "platform/os/Resources.h"

namespace qn::tools {
namespace {

using catalogue::CatalogueError;

constexpr std::string_view kStructuresFile = "structures.json";
constexpr std::string_view kStructuresResource = "STRUCTURES";

struct SourceText {
  std::string source;
  std::string text;
};

// Entries in source-name order, so the first entry naming a file is always the same one.
Catalogue parseCatalogue(const SourceText& structures, std::vector<SourceText> entries) {
  Catalogue out;
  // Sorting by source name makes the order, and so which entry findFile answers first, independent
  // of directory listing or resource order.
  std::sort(entries.begin(), entries.end(), [](const SourceText& a, const SourceText& b) { return a.source < b.source; });
  for (SourceText& entry : entries) {
    out.entries.push_back(catalogue::parseCatalogueEntry(entry.text, entry.source));
    out.descriptions.push_back(std::move(entry.text));
  }
  out.structures = catalogue::parseRecordStructures(structures.text, structures.source, out.entries);
  return out;
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw CatalogueError("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Casting to unsigned char keeps toupper defined for bytes above 127.
bool sameLetter(char a, char b) {
  return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
}

// "<ws>" consumes any two characters, "<nnn>" three digits, "*" any run (shortest first,
// backtracking on failure), and anything else one letter compared case-insensitively;
// "CL<nnn>*.DAT" matches "cl042x.dat".
bool matchFrom(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return name.empty();
  if (pattern.starts_with("<ws>"))
    return name.size() >= 2 && matchFrom(pattern.substr(4), name.substr(2));
  if (pattern.starts_with("<nnn>"))
    return name.size() >= 3 && std::all_of(name.begin(), name.begin() + 3, [](unsigned char c) { return std::isdigit(c); }) &&
           matchFrom(pattern.substr(5), name.substr(3));
  if (pattern.front() == '*') {
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (matchFrom(pattern.substr(1), name.substr(skip))) return true;
    return false;
  }
  return !name.empty() && sameLetter(pattern.front(), name.front()) && matchFrom(pattern.substr(1), name.substr(1));
}

}  // namespace

bool matchesCatalogueName(std::string_view pattern, std::string_view fileName) {
  return matchFrom(pattern, fileName);
}

const catalogue::CatalogueEntry* Catalogue::findFile(std::string_view fileName) const {
  for (const catalogue::CatalogueEntry& entry : entries)
    for (const std::string& pattern : entry.files)
      if (matchesCatalogueName(pattern, fileName)) return &entry;
  return nullptr;
}

// The entry must be an element of entries: its offset there indexes the parallel descriptions
// vector.
const std::string& Catalogue::description(const catalogue::CatalogueEntry& entry) const {
  return descriptions.at(static_cast<size_t>(&entry - entries.data()));
}

Catalogue loadCatalogue(const std::filesystem::path& folder) {
  std::filesystem::path structures = folder / kStructuresFile;
  std::vector<SourceText> entries;
  // Every other .json file in the folder becomes an entry; a missing structures.json makes
  // readFile throw.
  for (const auto& item : std::filesystem::directory_iterator(folder))
    if (item.path().extension() == ".json" && item.path().filename() != kStructuresFile)
      entries.push_back({item.path().filename().string(), readFile(item.path())});
  return parseCatalogue({structures.string(), readFile(structures)}, std::move(entries));
}

Catalogue loadCarriedCatalogue() {
  std::optional<SourceText> structures;
  std::vector<SourceText> entries;
  for (const os::NamedResource& r : os::resourcesOfKind("CATALOGUE")) {
    SourceText text{std::string(r.name), std::string(r.bytes)};
    if (r.name == kStructuresResource)
      structures = std::move(text);
    else
      entries.push_back(std::move(text));
  }
  // The structures resource is recognised only by its exact name; without it nothing can be
  // parsed.
  if (!structures) throw CatalogueError("the program carries no record structures");
  return parseCatalogue(*structures, std::move(entries));
}

}  // namespace qn::tools
