#pragma once
// Whole-file reads and writes for tests that prepare or inspect files byte for byte.
#include <string>
#include <vector>

namespace qn::testing {

// The file's bytes; empty when it cannot be read.
std::string readFileText(const std::string& path);
// Replaces the file's bytes (creating it and its folders).
void writeFileText(const std::string& path, const std::string& text);
// The lines of a text whose lines each end with CR LF; text after the last CR LF comes as a last
// line marked "<no CR LF> ", so that a comparison with the expected lines fails on it.
std::vector<std::string> crLfLines(const std::string& text);

}  // namespace qn::testing
