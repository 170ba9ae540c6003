#pragma once
// The demo's record files as another workstation reads them: through qnrecmgr, a process of its
// own, so that what a test sees is what the program really wrote, not what its own open tables
// still hold. Test code only.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/programtests/DemoPrograms.h"
#include "testing/TestDirs.h"

namespace demoprograms {

inline std::string demoDataFolder() { return qn::testing::scratchRoot() + "/demo/data"; }

// The records of a file in a data folder as qnrecmgr dumps them, one JSON line each.
inline std::string dumpedByAnotherProcess(const std::string& dataFolder, const char* file) {
  const std::string command =
      "'" + (programFolder() / "qnrecmgr").string() + "' dump '" + dataFolder + "/" + file + "'";
  std::string out;
  FILE* pipe = ::popen(command.c_str(), "r");
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  EXPECT_EQ(::pclose(pipe), 0) << command;
  return out;
}

// The same of the demo's data folder.
inline std::string dumpedByAnotherProcess(const char* file) { return dumpedByAnotherProcess(demoDataFolder(), file); }

// Each record's text of a dump, at the record's own offsets (a byte that is not text shows as a
// full stop).
inline std::vector<std::string> dumpedRecordTexts(const std::string& dump) {
  std::vector<std::string> records;
  const std::string field = "\"text\":\"";
  for (std::size_t at = dump.find(field); at != std::string::npos; at = dump.find(field, at)) {
    std::string text;
    for (at += field.size(); at < dump.size() && dump[at] != '"'; ++at) {
      if (dump[at] == '\\' && at + 1 < dump.size()) ++at;
      text += dump[at];
    }
    records.push_back(text);
  }
  return records;
}

}  // namespace demoprograms
