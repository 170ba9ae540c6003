/*
 * Binary whole-file reads and writes keep CR LF bytes intact, and crLfLines splits text on them.
 */
#include "testing/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qn::testing {

std::string readFileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFileText(const std::string& path, const std::string& text) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent);
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> crLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Each pass takes the text up to the next CR LF and resumes two bytes on; "a\r\nb" gives "a" and
  // the marked "b", and empty text gives no lines.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back("<no CR LF> " + text.substr(start));
  return lines;
}

}  // namespace qn::testing
