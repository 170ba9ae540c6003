#pragma once
// A record file as another workstation sees it: read by qnrecmgr in a process of its own. Test
// code only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "casewindow/tests/DemoStartFixture.h"
#include "platform/recmgr/tests/ServeChild.h"
#include "testing/HexText.h"

namespace casewindow_test {

// A text as the other workstation's key buffer takes it.
inline std::string keyHex(const std::string& text) {
  std::string hex = qn::testing::hexText(text);
  hex.erase(std::remove(hex.begin(), hex.end(), ' '), hex.end());
  return hex;
}

// The key of a matter on the case file's key 1, as another workstation's key buffer takes it.
inline std::string matterKeyHex(const std::string& client, const std::string& suffix) {
  return keyHex((client + std::string(7, ' ')).substr(0, 7) + std::string(7 - suffix.size(), ' ') + suffix);
}

// A matter's record as another workstation reads it from the case file (open in its slot), in
// hex; under the workstation's lock when lock is set. Empty when it cannot be read.
inline std::string readMatterHex(qn::recmgr::testing::ServeChild& other, int slot, const std::string& client,
                                 const std::string& suffix, bool lock) {
  std::istringstream answer(
      other.ask("read " + std::to_string(slot) + (lock ? " 205 1 " : " 5 1 ") + matterKeyHex(client, suffix)));
  int status = -1;
  std::string record;
  answer >> status >> record;
  return status == 0 ? record : std::string();
}

// Text bytes put into a record in hex at their offset.
inline void putBytes(std::string& recordHex, std::size_t offset, const std::string& bytes) {
  recordHex.replace(2 * offset, 2 * bytes.size(), keyHex(bytes));
}

// Another workstation's save of one value of a stored matter, a process of its own: the record
// read under its lock, the value's bytes put in at their offset, the record written back.
inline void otherWorkstationStores(const std::string& caseFile, const std::string& client, const std::string& suffix,
                                   std::size_t offset, const std::string& bytes) {
  qn::recmgr::testing::ServeChild other;
  ASSERT_EQ(other.status("open 9 " + caseFile), 0);
  std::string record = readMatterHex(other, 9, client, suffix, true);
  ASSERT_FALSE(record.empty()) << client << "-" << suffix;
  putBytes(record, offset, bytes);
  ASSERT_EQ(other.status("update 9 " + record + " 1"), 0);
  ASSERT_EQ(other.status("close 9"), 0);
}

// The output of a command of the program folder's qnrecmgr on the file at path.
inline std::string recordTool(const std::string& command, const std::string& path, int& exitStatus) {
  const std::string line = "'" + testProgramFolder() + "/qnrecmgr' " + command + " '" + path + "' 2>&1";
  std::string out;
  FILE* pipe = ::popen(line.c_str(), "r");
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  exitStatus = ::pclose(pipe);
  return out;
}

// Every record of the file, one JSON line each: position, hex and printable text.
inline std::string dumpRecords(const std::string& path) {
  int status = 0;
  const std::string out = recordTool("dump", path, status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

// The printable text of the dumped record whose key (its bytes after the 4-byte position) begins
// with Key, each byte at its place in the record (others shown as '.'); empty when none.
inline std::string recordText(const std::string& Dump, const std::string& Key) {
  const std::string marker = "\"text\":\"";
  for (std::size_t line = 0; line < Dump.size();) {
    const std::size_t end = std::min(Dump.find('\n', line), Dump.size());
    const std::size_t at = Dump.find(marker, line);
    if (at != std::string::npos && at < end) {
      const std::size_t from = at + marker.size();
      const std::size_t to = Dump.rfind('"', end);
      const std::string text = Dump.substr(from, to - from);
      if (text.compare(4, Key.size(), Key) == 0) return text;
    }
    line = end + 1;
  }
  return {};
}

// Whether the file's records agree with its keys; the tool's complaint otherwise.
inline ::testing::AssertionResult recordFileChecks(const std::string& path) {
  int status = 0;
  const std::string out = recordTool("check", path, status);
  if (status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << path << ": " << out;
}

}  // namespace casewindow_test
