// A report's name taken when it is chosen and replaced by the finished report only while it is
// still the entry taken; what another writer put there meanwhile is never removed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "ChildProgram.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/NameClaim.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {
using namespace qn::os;
namespace fs = std::filesystem;

void append(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::app) << text; }

class NameClaimTest : public ::testing::Test {
 protected:
  std::string dir = qn::testing::makeScratchDir("nameclaim");
  std::string name = dir + "/REPORT.PDF";

  // The finished report's bytes in a temporary beside the name.
  static std::unique_ptr<PlacedFile> finished(const std::string& path) {
    auto file = std::make_unique<PlacedFile>(path);
    writeAll(file->fd(), "the new report", path);
    return file;
  }
  int entriesIn() const {
    return static_cast<int>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
  }
};

struct Meanwhile {
  const char* what;
  bool existing;                                  // an earlier report held to be replaced, else a name made new
  std::function<void(const std::string&)> doing;  // another writer at the name between claim and placing
  bool placed;
  const char* standing;  // at the name afterwards
};

TEST_F(NameClaimTest, TheReportReplacesOnlyTheEntryItsClaimHolds) {
  const auto replacedByAnother = [](const std::string& at) {
    fs::remove(at);
    qn::testing::writeFileText(at, "another's report");
  };
  const Meanwhile cases[] = {
      {"untouched", false, [](const std::string&) {}, true, "the new report"},
      {"removed and written by another", false, replacedByAnother, false, "another's report"},
      {"written into", false, [](const std::string& at) { append(at, "lines"); }, false, "lines"},
      {"given back, nothing since", false, [](const std::string& at) { fs::remove(at); }, true, "the new report"},
      {"earlier report untouched", true, [](const std::string&) {}, true, "the new report"},
      {"earlier report replaced by another", true, replacedByAnother, false, "another's report"},
      {"earlier report written into", true,
       [](const std::string& at) { append(at, " and more"); }, false, "earlier and more"},
  };
  for (const Meanwhile& c : cases) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (c.existing) qn::testing::writeFileText(name, "earlier");
    auto claim = c.existing ? NameClaim::holdExisting(name) : NameClaim::makeNew(name);
    ASSERT_TRUE(claim) << c.what;
    c.doing(name);
    auto report = finished(name);
    EXPECT_EQ(report->placeOver(*claim), c.placed) << c.what;
    EXPECT_EQ(qn::testing::readFileText(name), c.standing) << c.what;
    if (!c.placed) {
      ASSERT_TRUE(report->placeAs(dir + "/REPORT-2.PDF")) << c.what;
      EXPECT_EQ(qn::testing::readFileText(dir + "/REPORT-2.PDF"), "the new report") << c.what;
    }
    report.reset();
    claim.reset();
    EXPECT_EQ(qn::testing::readFileText(name), c.standing) << c.what << ": letting the claim go keeps what stands";
    EXPECT_EQ(entriesIn(), c.placed ? 1 : 2) << c.what << ": no temporary left";
  }
}

TEST_F(NameClaimTest, ANameTakenAndNeverWrittenIsGivenBackButNothingElseIsRemoved) {
  auto claim = NameClaim::makeNew(name);
  ASSERT_TRUE(claim);
  EXPECT_TRUE(fs::exists(name));
  EXPECT_EQ(fs::file_size(name), 0u);
  EXPECT_FALSE(NameClaim::makeNew(name)) << "the name is taken for whoever chooses it next";
  claim.reset();
  EXPECT_FALSE(fs::exists(name));

  claim = NameClaim::makeNew(name);
  fs::remove(name);
  qn::testing::writeFileText(name, "");
  claim.reset();
  EXPECT_TRUE(fs::exists(name)) << "an empty file another made under the name is not ours to remove";

  qn::testing::writeFileText(name, "earlier");
  claim = NameClaim::holdExisting(name);
  ASSERT_TRUE(claim);
  claim.reset();
  EXPECT_EQ(qn::testing::readFileText(name), "earlier") << "an existing file held and not replaced stays";
}

TEST_F(NameClaimTest, OnlyAPlainFileIsHeld) {
  EXPECT_FALSE(NameClaim::holdExisting(name)) << "nothing there";
  fs::create_directory(name);
  EXPECT_FALSE(NameClaim::holdExisting(name)) << "a folder";
  fs::remove(name);
  qn::testing::writeFileText(dir + "/elsewhere", "someone's file");
  fs::create_symlink(dir + "/elsewhere", name);
  EXPECT_FALSE(NameClaim::holdExisting(name)) << "a link";
  EXPECT_FALSE(NameClaim::makeNew(name)) << "a link";
}

// A workstation that claimed the name in a process of its own: the claim held while it runs,
// then the process killed before it wrote anything, as a workstation that dies between its
// choice and its report. While it lives nobody else takes the name; once it is gone its empty
// file stands for no report, and the next chooser takes the name as free, one chooser only.
TEST_F(NameClaimTest, AnEmptyClaimWhoseClaimerDiedIsTakenByTheNextChooserAlone) {
  const std::string record = dir + "/child.txt";
  auto other = qn::os::testing::startChild({"name-claim", name, record});
  ASSERT_TRUE(other);
  ASSERT_TRUE(qn::os::testing::waitForLine(record, "claimed"));
  EXPECT_FALSE(NameClaim::makeNew(name)) << "a live workstation's claim";
  qn::os::testing::killChild(*other);
  ASSERT_TRUE(fs::exists(name));
  ASSERT_EQ(fs::file_size(name), 0u);
  auto claim = NameClaim::makeNew(name);
  ASSERT_TRUE(claim) << "the dead workstation's empty file stands for no report";
  EXPECT_FALSE(NameClaim::makeNew(name)) << "taken over by one chooser only";
  auto report = finished(name);
  EXPECT_TRUE(report->placeOver(*claim));
  EXPECT_EQ(qn::testing::readFileText(name), "the new report");
  report.reset();
  claim.reset();
  EXPECT_EQ(qn::testing::readFileText(name), "the new report");

  // A claim taken over and given up goes as one made new does.
  fs::remove(name);
  qn::testing::writeFileText(name, "");
  claim = NameClaim::makeNew(name);
  ASSERT_TRUE(claim);
  claim.reset();
  EXPECT_FALSE(fs::exists(name));
}

// What a dead claimer did not leave is never taken for free: a file with anything in it, and an
// empty file held for replacement by a workstation that lives.
TEST_F(NameClaimTest, OnlyAnEmptyFileNobodyHoldsIsTakenAsFree) {
  qn::testing::writeFileText(name, "an earlier report");
  EXPECT_FALSE(NameClaim::makeNew(name));
  EXPECT_EQ(qn::testing::readFileText(name), "an earlier report");
  fs::remove(name);
  qn::testing::writeFileText(name, "");
  auto held = NameClaim::holdExisting(name);
  ASSERT_TRUE(held);
  EXPECT_FALSE(NameClaim::makeNew(name)) << "held for replacing";
  held.reset();
  EXPECT_TRUE(NameClaim::makeNew(name));
}

}  // namespace
