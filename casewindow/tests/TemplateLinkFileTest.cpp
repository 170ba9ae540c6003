// CLCA.IDX, the workstations' template links, read and written without a window: the lines of
// other workstations kept byte for byte, stray one-character lines dropped on a write, files in
// other encodings or with LF lines read line by line, and every write in Windows-1252 with CRLF.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "casewindow/TemplateLink.h"
#include "core/Globals.h"
#include "platform/os/FaultInjection.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace casewindow_test {
namespace {

namespace fs = std::filesystem;

class TemplateLinkFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = qn::testing::makeScratchDir("template-link");
    savedDir = CaseManagerDir;
    savedWorkstation = WorkstationId;
    CaseManagerDir = folder;
    WorkstationId = "AB";
  }
  void TearDown() override {
    CaseManagerDir = savedDir;
    WorkstationId = savedWorkstation;
  }
  std::string linkFile() const { return folder + "/CLCA.IDX"; }
  void write(const std::string& bytes) { qn::testing::writeFileText(linkFile(), bytes); }
  std::string content() const { return qn::testing::readFileText(linkFile()); }

  std::string folder;
  AnsiString savedDir, savedWorkstation;
};

// UTF-16 little-endian with its byte-order mark, as an editor saves "Unicode" text.
std::string utf16le(const std::string& ascii) {
  std::string bytes = "\xFF\xFE";
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

struct SetCase {
  const char* name;
  std::string before;  // empty: no file
  const char* numberText;
  std::string after;
};

TEST_F(TemplateLinkFileTest, SetTemplateLinkRewritesOnlyThisWorkstationsLine) {
  const SetCase cases[] = {
      {"a new file", "", "  7", "AB     7\r\n"},
      {"a line added after the others", "CD     3\r\n", " 12", "CD     3\r\nAB    12\r\n"},
      {"the number replaced, 3-5 kept", "CD     3\r\nABxyz  1\r\n", " 12", "CD     3\r\nABxyz 12\r\n"},
      {"marked converted", "AB    12\r\n", " 12*", "AB    12*\r\n"},
      {"a stray one-character line goes", "CD    12*\r\nX\r\nAB    12\r\n", " 12*", "CD    12*\r\nAB    12*\r\n"},
      {"LF lines come back as CRLF", "CD     3\nAB     1\n", " 12", "CD     3\r\nAB    12\r\n"},
      {"a last line without its end", "CD     3\r\nAB     1", " 12", "CD     3\r\nAB    12\r\n"},
      {"UTF-16 read, Windows-1252 written", utf16le("CD     3\r\nAB     1\r\n"), " 12", "CD     3\r\nAB    12\r\n"},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "CD\xC3\xA9   3\r\nAB     1\r\n", "  4", "CD\xE9   3\r\nAB     4\r\n"},
      {"other bytes kept as they are", "CD\xE9   3\r\nAB     1\r\n", "  4", "CD\xE9   3\r\nAB     4\r\n"},
      {"a line too short for its number", "AB\r\n", " 12", "AB    12\r\n"},
      {"a workstation id compared exactly", "ab     1\r\n", "  2", "ab     1\r\nAB     2\r\n"},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(linkFile());
    if (!c.before.empty()) write(c.before);
    EXPECT_TRUE(SetTemplateLink(c.numberText));
    EXPECT_EQ(content(), c.after);
  }
}

// A line already naming the template is left alone: nothing is written, so the converted mark
// and the file's own form stay, and a stray line waits for the next write.
TEST_F(TemplateLinkFileTest, ALinkAlreadyInPlaceWritesNothing) {
  for (const std::string before : {"AB     1*\nX\n", "CD     3\nAB     1\n"}) {
    write(before);
    EXPECT_TRUE(SetTemplateLink("  1"));
    EXPECT_EQ(content(), before);
  }
}

TEST_F(TemplateLinkFileTest, WriteTemplateLinkFileReplacesTheWholeFile) {
  write("CD     3\r\nAB    12*\r\n");
  WriteTemplateLinkFile("AB     1");
  EXPECT_EQ(content(), "AB     1\r\n");
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename();
    EXPECT_TRUE(name == "CLCA.IDX" || name == "CLCA.IDX.lock") << "left behind: " << name;
  }
}

// A write that fails before its new content is in place raises and leaves the old file.
TEST_F(TemplateLinkFileTest, AFailedWriteRaisesAndKeepsTheFile) {
  write("AB     1\r\n");
  qn::os::injectFault(qn::os::Fault::TemporaryFlush);
  EXPECT_ANY_THROW(SetTemplateLink(" 12"));
  qn::os::injectFault(qn::os::Fault::TemporaryFlush);
  EXPECT_ANY_THROW(WriteTemplateLinkFile("AB    12"));
  EXPECT_EQ(content(), "AB     1\r\n");
}

struct ReadCase {
  const char* name;
  std::string file;  // empty: no file
  bool found;
  int prefix, number;
  bool notConverted;
};

TEST_F(TemplateLinkFileTest, ReadTemplateLinkTakesThisWorkstationsFirstLine) {
  const ReadCase cases[] = {
      {"no file", "", false, 99, 99, true},
      {"no line of this workstation", "CD    12\r\n", false, 99, 99, true},
      {"not yet converted", "CD     3\r\nAB    12\r\n", true, -1, 12, true},
      {"converted", "AB    12*\r\n", true, -1, 12, false},
      {"3-5 read as a number", "AB001  7\r\n", true, 1, 7, true},
      {"the first of two lines", "AB     7*\r\nAB     9\r\n", true, -1, 7, false},
      {"a number that is none", "AB   abc\r\n", true, -1, -1, true},
      {"a line ending early", "AB\r\n", true, -1, -1, true},
      {"LF lines", "CD     1\nAB     7\n", true, -1, 7, true},
      {"UTF-8 with its mark", "\xEF\xBB\xBF" "AB     7*\r\n", true, -1, 7, false},
      {"UTF-16", utf16le("CD     1\r\nAB    12\r\n"), true, -1, 12, true},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(linkFile());
    if (!c.file.empty()) write(c.file);
    int prefix = 99, number = 99;
    bool notConverted = true;
    EXPECT_EQ(ReadTemplateLink(prefix, number, notConverted), c.found);
    EXPECT_EQ(prefix, c.prefix);
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(notConverted, c.notConverted);
  }
}

}  // namespace
}  // namespace casewindow_test
