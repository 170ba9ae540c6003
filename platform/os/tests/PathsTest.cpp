/*
 * Tests resolvePath and shownPath. resolvePath takes a path written with backslashes or slashes,
 * in any letter case, with dot components or a drive letter, and returns the spelling that exists
 * on disk. shownPath gives the form a person sees. Each test works in its own scratch folder and
 * makes its files with touch; drive tests first write the file named by driveMapFile. Errors are
 * checked by exception type and by message text: both spellings of an ambiguous name, the drive
 * letter and map file for an unmapped drive, and the line number of a damaged map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/MachineRoot.h"
#include "platform/os/Paths.h"
#include "platform/os/ShownPath.h"
#include "testing/TestDirs.h"

namespace {
using namespace qn::os;
namespace fs = std::filesystem;

// Makes the parent folders first, so a nested file such as Data/CASE.QC takes one call; the single
// byte written just makes a plain file exist.
void touch(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

class PathsTest : public ::testing::Test {
 protected:
  std::string dir = qn::testing::makeScratchDir("paths");
};

TEST_F(PathsTest, EachComponentResolvesWithoutCase) {
  touch(fs::path(dir) / "Data" / "CASE.QC");
  // Matching goes one component at a time: "data" finds the existing "Data" and "case.qc" finds
  // "CASE.QC", and the backslashes come out as forward slashes.
  EXPECT_EQ(resolvePath(dir + "\\data\\case.qc"), dir + "/Data/CASE.QC");
  EXPECT_EQ(resolvePath(dir + "/DATA/Case.Qc"), dir + "/Data/CASE.QC");
  EXPECT_EQ(resolvePath(dir + "\\data\\New.qc"), dir + "/Data/New.qc") << "a new file keeps its spelling";
  // Once a folder is missing, every later component keeps the spelling it was given.
  EXPECT_EQ(resolvePath(dir + "\\missing\\Case.qc"), dir + "/missing/Case.qc");
}

TEST_F(PathsTest, TwoSpellingsOfOneNameAreAnErrorNamingBoth) {
  touch(fs::path(dir) / "Sysop.QC");
  touch(fs::path(dir) / "SYSOP.qc");
  // Both "Sysop.QC" and "SYSOP.qc" exist. An exact spelling resolves to itself; only a spelling
  // that matches neither exactly, but both when case is ignored, raises.
  EXPECT_EQ(resolvePath(dir + "/Sysop.QC"), dir + "/Sysop.QC") << "the exact spelling wins";
  try {
    resolvePath(dir + "\\sysop.qc");
    ADD_FAILURE() << "an ambiguous name resolved";
  } catch (const AmbiguousPathError& e) {
    std::string message = e.what();
    EXPECT_NE(message.find("\"Sysop.QC\""), std::string::npos) << message;
    EXPECT_NE(message.find("\"SYSOP.qc\""), std::string::npos) << message;
  }
}

TEST_F(PathsTest, DotsApplyToTheTextBeforeThem) {
  touch(fs::path(dir) / "Data" / "Case.qc");
  // Each ".." cancels the component written before it. So "DATA\\.." drops out before anything is
  // looked up, and then "data" resolves to "Data".
  EXPECT_EQ(resolvePath(dir + "\\.\\DATA\\..\\data\\.\\case.qc"), dir + "/Data/Case.qc");
  EXPECT_EQ(resolvePath("/..\\..\\tmp"), "/tmp") << "nothing above the root";
  // The first ".." cancels "a"; the second has nothing left to cancel in a relative path, so it is
  // kept, giving "../b".
  EXPECT_EQ(resolvePath("a\\..\\..\\b"), "../b") << "a relative path keeps what reaches above it";
  EXPECT_EQ(resolvePath(".\\"), ".");
}

TEST_F(PathsTest, DriveLettersGoThroughTheDriveMap) {
  touch(fs::path(dir) / "Office" / "Data" / "Case.qc");
  // The map skips '#' comment lines and blank lines, allows spaces around '=', and matches drive
  // letters in either case, so "c" maps "C:".
  std::ofstream(driveMapFile()) << "# drives of this machine\n"
                                << "c = " << dir << "/Office\n"
                                << "\n"
                                << "Q=" << dir << "\n";
  EXPECT_EQ(resolvePath("C:\\DATA\\case.qc"), dir + "/Office/Data/Case.qc");
  EXPECT_EQ(resolvePath("c:/data"), dir + "/Office/Data");
  EXPECT_EQ(resolvePath("C:"), dir + "/Office");
  // The drive's folder acts as a root, so a ".." at its top is dropped instead of climbing above
  // Office.
  EXPECT_EQ(resolvePath("C:\\..\\..\\Data"), dir + "/Office/Data") << "nothing above the drive's folder";
  EXPECT_EQ(resolvePath("q:\\office"), dir + "/Office");

  try {
    resolvePath("Z:\\Data");
    ADD_FAILURE() << "an unmapped drive resolved";
  } catch (const UnmappedDriveError& e) {
    EXPECT_NE(std::string(e.what()).find("Z:"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(driveMapFile()), std::string::npos) << e.what();
  }
}

// What a person is shown: the folder as this platform writes it, never the other system's
// backslash, also where the path cannot be resolved.
TEST_F(PathsTest, APathIsShownWithThePlatformsSeparator) {
  touch(fs::path(dir) / "Reports" / "GL1213T0.412");
  struct Case {
    std::string path, shown;
  };
  // The first case also loses its trailing separator and gains the spelling on disk. The Z: case
  // is shown with only its separators changed, without raising, although resolvePath raises for an
  // unmapped drive.
  for (const Case& c : {Case{dir + "/reports\\", dir + "/Reports"}, Case{dir + "\\reports\\gl1213t0.412", dir + "/Reports/GL1213T0.412"},
                        Case{dir + "/Reports", dir + "/Reports"}, Case{"Z:\\Reports\\X.TXT", "Z:/Reports/X.TXT"}})
    EXPECT_EQ(shownPath(c.path), c.shown) << c.path;
}

TEST_F(PathsTest, ADamagedDriveMapIsRefused) {
  std::ofstream(driveMapFile()) << "C=/srv\nthis is not a mapping\n";
  try {
    resolvePath("C:\\x");
    ADD_FAILURE() << "a damaged drive map was used";
  } catch (const PathError& e) {
    EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
  }
}

}  // namespace
