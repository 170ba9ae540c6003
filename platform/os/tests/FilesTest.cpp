/*
 * Tests the file functions against real files in a fresh scratch folder per test. Files are
 * written with the test helpers under one spelling, then reached through program-style paths with
 * backslashes and another letter case, which must find the same file. The tests cover copying,
 * deleting, renaming, creating and listing by mask. They also check that failures leave nothing
 * behind, that path parts are split as the program expects, and that the user name comes from the
 * system's user table.
 */
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/os/DirectoryListing.h"
#include "platform/os/FileNames.h"
#include "platform/os/Files.h"
#include "platform/os/IniFile.h"
#include "platform/os/UserName.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {
using namespace qn::os;
namespace fs = std::filesystem;

// makeScratchDir runs for each test, so no test sees another's files.
class FilesTest : public ::testing::Test {
 protected:
  std::string dir = qn::testing::makeScratchDir("files");
};

TEST_F(FilesTest, CopyWithFailIfExistsLeavesTheDestinationAlone) {
  qn::testing::writeFileText(dir + "/Audit.clo", "template");
  qn::testing::writeFileText(dir + "/Audit07.qc", "records of the day");
  // audit.CLO and AUDIT07.QC find Audit.clo and Audit07.qc. With failIfExists set the copy is
  // refused and the old content stays.
  EXPECT_FALSE(copyFile(dir + "\\audit.CLO", dir + "\\AUDIT07.QC", true));
  EXPECT_EQ(qn::testing::readFileText(dir + "/Audit07.qc"), "records of the day");

  EXPECT_TRUE(copyFile(dir + "\\audit.CLO", dir + "\\AUDIT07.QC", false)) << "without the flag it replaces";
  EXPECT_EQ(qn::testing::readFileText(dir + "/Audit07.qc"), "template");
  EXPECT_FALSE(fs::exists(dir + "/AUDIT07.QC")) << "the existing spelling is replaced, not a second file made";

  EXPECT_TRUE(copyFile(dir + "/Audit.clo", dir + "/Audit08.qc", true));
  EXPECT_EQ(qn::testing::readFileText(dir + "/Audit08.qc"), "template");
}

TEST_F(FilesTest, CopyKeepsTheModificationTimeAndFailsCleanly) {
  qn::testing::writeFileText(dir + "/a.txt", "a");
  // The source is aged 48 hours, so a copy stamped with the present time would fail the comparison
  // below.
  fs::last_write_time(dir + "/a.txt", fs::file_time_type::clock::now() - std::chrono::hours(48));
  ASSERT_TRUE(copyFile(dir + "/a.txt", dir + "/b.txt", true));
  EXPECT_EQ(fileModificationTime(dir + "/b.txt"), fileModificationTime(dir + "/A.TXT"));

  EXPECT_FALSE(copyFile(dir + "/missing.txt", dir + "/c.txt", true));
  EXPECT_FALSE(copyFile(dir + "/a.txt", dir + "/no/such/folder/c.txt", true));
  // Every failed copy must leave no ".tmp" file behind, which the loop below checks.
  EXPECT_FALSE(copyFile(dir, dir + "/d.txt", true)) << "a folder is not copied as a file";
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(FilesTest, FilesWithTheLongestNamesAreCopiedAndRewritten) {
  // 255 bytes is as long as a name may be; the temporary a replacement is written to first must
  // fit too.
  for (size_t length : {240u, 250u, 255u}) {
    // length - 4 letters plus ".ini" makes a name of exactly length bytes; 255 gives 251 letters.
    const std::string name = std::string(length - 4, 'n') + ".ini";
    qn::testing::writeFileText(dir + "/source", "[Setup]\nWSID=07\n");
    EXPECT_TRUE(copyFile(dir + "/source", dir + "/" + name, false)) << length;
    EXPECT_EQ(qn::testing::readFileText(dir + "/" + name), "[Setup]\nWSID=07\n") << length;
    IniFile(dir + "/" + name).WriteString("Setup", "WSID", "08");
    EXPECT_EQ(IniFile(dir + "/" + name).ReadString("Setup", "WSID", ""), "08") << length;
    EXPECT_TRUE(deleteFile(dir + "/" + name));
  }
  // What stays beside the source is the written files' locks, which outlive them by design.
  EXPECT_EQ(std::count_if(fs::directory_iterator(dir), fs::directory_iterator(),
                          [](const fs::directory_entry& e) { return e.path().extension() != ".lock"; }),
            1)
      << "no temporary is left";
}

TEST_F(FilesTest, ExistenceDeleteAndRename) {
  qn::testing::writeFileText(dir + "/Data/Case.qc", "x");
  // "\DATA" is a folder, so fileExists answers false while directoryExists answers true.
  EXPECT_TRUE(fileExists(dir + "\\DATA\\case.QC"));
  EXPECT_FALSE(fileExists(dir + "\\DATA"));
  EXPECT_TRUE(directoryExists(dir + "\\data"));
  EXPECT_FALSE(directoryExists(dir + "\\data\\case.qc"));

  qn::testing::writeFileText(dir + "/Data/Other.qc", "y");
  // Renaming onto a name that exists in any letter case is refused, and the target keeps its
  // content.
  EXPECT_FALSE(renameFile(dir + "\\data\\other.qc", dir + "\\data\\CASE.QC")) << "an existing file stays";
  EXPECT_EQ(qn::testing::readFileText(dir + "/Data/Case.qc"), "x");
  EXPECT_TRUE(renameFile(dir + "\\data\\other.qc", dir + "\\data\\Moved.qc"));
  EXPECT_EQ(qn::testing::readFileText(dir + "/Data/Moved.qc"), "y");

  EXPECT_TRUE(deleteFile(dir + "\\data\\moved.QC"));
  EXPECT_FALSE(fileExists(dir + "/Data/Moved.qc"));
  EXPECT_FALSE(deleteFile(dir + "\\data\\moved.QC"));
  EXPECT_FALSE(deleteFile(dir + "\\data")) << "a folder is not a file";
}

TEST_F(FilesTest, ANewFileIsMadeEmptyOnlyWhereTheNameIsFree) {
  qn::testing::writeFileText(dir + "/Data/BS052626.001", "another workstation's report");
  fs::create_directories(dir + "/Data/Folder");
  // The link points to a file that does not exist, so a create that followed it would make
  // "nowhere".
  fs::create_symlink(dir + "/Data/nowhere", dir + "/Data/Link");
  EXPECT_FALSE(createNewFile(dir + "\\DATA\\bs052626.001")) << "taken in another letter case";
  EXPECT_EQ(qn::testing::readFileText(dir + "/Data/BS052626.001"), "another workstation's report");
  EXPECT_FALSE(createNewFile(dir + "\\data\\folder"));
  EXPECT_FALSE(createNewFile(dir + "\\data\\Link")) << "a link's target is not made";
  EXPECT_FALSE(fs::exists(dir + "/Data/nowhere"));
  EXPECT_FALSE(createNewFile(dir + "\\data\\missing\\x.001"));

  ASSERT_TRUE(createNewFile(dir + "\\data\\BS052626.002"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/Data/BS052626.002"));
  EXPECT_EQ(fs::file_size(dir + "/Data/BS052626.002"), 0u);
  EXPECT_FALSE(createNewFile(dir + "\\data\\BS052626.002")) << "the second attempt finds it taken";
}

TEST_F(FilesTest, ForceDirectoriesCreatesEveryLevel) {
  qn::testing::writeFileText(dir + "/Data/x", "");
  // Data already exists, spelled differently, and is reused; cmdata and Mail are made under it.
  EXPECT_TRUE(forceDirectories(dir + "\\DATA\\cmdata\\Mail"));
  EXPECT_TRUE(fs::is_directory(dir + "/Data/cmdata/Mail")) << "the existing folder is used";
  EXPECT_TRUE(forceDirectories(dir + "\\DATA\\cmdata"));
  qn::testing::writeFileText(dir + "/Blocked", "a file");
  // A file where a folder level is needed makes the call fail.
  EXPECT_FALSE(forceDirectories(dir + "/Blocked/Sub"));
}

TEST_F(FilesTest, CurrentFolderAndDates) {
  const std::string before = currentDirectory();
  ASSERT_TRUE(setCurrentDirectory(dir));
  // Compared with the canonical form, since the scratch path may pass through links.
  EXPECT_EQ(fs::path(currentDirectory()), fs::canonical(dir));
  qn::testing::writeFileText(dir + "/Here.txt", "x");
  EXPECT_TRUE(fileExists("here.TXT")) << "relative to the current folder";
  ASSERT_TRUE(setCurrentDirectory(before));
  EXPECT_FALSE(setCurrentDirectory(dir + "/missing"));

  EXPECT_FALSE(fileModificationTime(dir + "/missing").has_value());
  std::time_t now = std::time(nullptr);
  std::optional<std::time_t> written = fileModificationTime(dir + "/HERE.txt");
  ASSERT_TRUE(written.has_value());
  // Within a minute of now, allowing for a slow run.
  EXPECT_LE(std::abs(*written - now), 60);
}

TEST_F(FilesTest, ListingByMask) {
  // Each file's content is its name, so Case3.qc holds 8 bytes.
  for (const char* name : {"Case1.qic", "case2.QIC", "Case3.qc", "README", "notes.qic.bak"})
    qn::testing::writeFileText(dir + "/" + name, name);
  fs::create_directories(dir + "/Sub.qic");
  auto names = [](const std::vector<DirectoryEntry>& entries) {
    std::vector<std::string> out;
    for (const DirectoryEntry& e : entries) out.push_back(e.name);
    return out;
  };
  // Masks match without case, folders match too, and "notes.qic.bak" is left out because its
  // extension is ".bak". The expected vectors fix the order the listing must answer in.
  EXPECT_EQ(names(listDirectory(dir + "\\*.qic")), (std::vector<std::string>{"Case1.qic", "case2.QIC", "Sub.qic"}));
  EXPECT_EQ(names(listDirectory(dir + "\\CASE?.q*")), (std::vector<std::string>{"Case1.qic", "case2.QIC", "Case3.qc"}));
  // Six entries are the five files plus the folder Sub.qic.
  EXPECT_EQ(names(listDirectory(dir + "\\*.*")).size(), 6u) << "\"*.*\" takes names without a dot too";
  EXPECT_EQ(names(listDirectory(dir + "\\readme.*")), std::vector<std::string>{"README"});
  EXPECT_TRUE(listDirectory(dir + "\\*.xyz").empty());
  EXPECT_TRUE(listDirectory(dir + "\\missing\\*.qic").empty());

  // A path without wildcards lists just that entry, found in any letter case.
  std::vector<DirectoryEntry> sub = listDirectory(dir + "/sub.QIC");
  ASSERT_EQ(sub.size(), 1u);
  EXPECT_TRUE(sub[0].isDirectory);
  std::vector<DirectoryEntry> one = listDirectory(dir + "/Case3.qc");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].size, 8u);
}

struct NameCase {
  const char* path;
  const char* drive;
  const char* filePath;
  const char* dir;
  const char* name;
  const char* ext;
  const char* changed;  // the extension changed to ".bak"
};

TEST(FileNamesTest, PartsOfAPath) {
  // "C:Case" has a drive but no separator. "C:\Case.qc" keeps the backslash in its folder because
  // it is the root. "dir\sub/" shows that both separators count and that a trailing one leaves the
  // name and extension empty.
  const NameCase cases[] = {
      {"C:\\QN\\Data\\Case.qc", "C:", "C:\\QN\\Data\\", "C:\\QN\\Data", "Case.qc", ".qc", "C:\\QN\\Data\\Case.bak"},
      {"C:\\Case.qc", "C:", "C:\\", "C:\\", "Case.qc", ".qc", "C:\\Case.bak"},
      {"C:Case", "C:", "C:", "C:", "Case", "", "C:Case.bak"},
      {"/srv/qn.d/README", "", "/srv/qn.d/", "/srv/qn.d", "README", "", "/srv/qn.d/README.bak"},
      {"/Case.qc", "", "/", "/", "Case.qc", ".qc", "/Case.bak"},
      {"Case.tar.gz", "", "", "", "Case.tar.gz", ".gz", "Case.tar.bak"},
      {"dir\\sub/", "", "dir\\sub/", "dir\\sub", "", "", "dir\\sub/.bak"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(extractFileDrive(c.path), c.drive);
    EXPECT_EQ(extractFilePath(c.path), c.filePath);
    EXPECT_EQ(extractFileDir(c.path), c.dir);
    EXPECT_EQ(extractFileName(c.path), c.name);
    EXPECT_EQ(extractFileExt(c.path), c.ext);
    EXPECT_EQ(changeFileExt(c.path, ".bak"), c.changed);
  }
}

TEST(UserNameTest, TheNetworkUserIsTheLoginName) {
  // The expected name is the password entry of the effective user, not of the real one.
  struct passwd* pw = getpwuid(geteuid());
  ASSERT_NE(pw, nullptr) << "the test needs a user the system knows";
  EXPECT_EQ(networkUserName(), pw->pw_name);
}

}  // namespace
