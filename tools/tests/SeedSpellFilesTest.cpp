// The spell checker's files that `qnseed templates` writes into the program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <vector>

#include "platform/spellengine/SystemDictionaries.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"
#include "tools/qnseed/SpellFiles.h"
#include "tools/tests/ToolRunner.h"

namespace {
namespace fs = std::filesystem;
using qn::testing::readFileText;
using qn::testing::writeFileText;
using qn::tools::testing::runTool;

TEST(SeedSpellFiles, AnEmptyFolderGetsThePointersTheHelpAndTheConfiguration) {
  // The en_US dictionary must be installed on the machine running the test, or the test stops
  // here.
  const std::optional<std::string> english = qn::spellengine::systemDictionary("en_US");
  ASSERT_TRUE(english) << "hunspell-en-us is not installed";
  const fs::path dir = qn::testing::makeScratchDir("seed-spell");
  const auto run = runTool("qnseed", {"templates", dir.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // The pointer file holds exactly the path that systemDictionary found, followed by one newline.
  EXPECT_EQ(readFileText((dir / "ssceam.tlx").string()), *english + "\n");
  EXPECT_TRUE(fs::exists(dir / "ssceam2.clx"));
  EXPECT_EQ(fs::file_size(dir / "ssceam2.clx"), 0u);
  EXPECT_NE(readFileText((dir / "SSCE.hlp").string()).find("<html"), std::string::npos);
  EXPECT_EQ(readFileText((dir / "VORLEX.CFG").string()), "[vorlex]\nID=1\n");
  // No word list or correction list is created on a fresh folder.
  EXPECT_FALSE(fs::exists(dir / "userdic.tlx"));
  EXPECT_FALSE(fs::exists(dir / "correct.tlx"));
}

// The user's lists use CRLF endings and the configuration has extra keys; each must come back byte
// for byte after a second run.
TEST(SeedSpellFiles, ARunAgainKeepsTheUsersWordsAndSettings) {
  const fs::path dir = qn::testing::makeScratchDir("seed-spell-again");
  const std::string words = "[Added]\r\nIGN_ListCount=1\r\nIGN_0=Quillon\r\n";
  const std::string corrections = "[Auto Correct]\r\nAC_ListCount=1\r\nAC_0=teh@@@the\r\n";
  const std::string settings = "[vorlex]\nID=1\nsoUpcase=0\nUserIndex=0\n";
  writeFileText((dir / "userdic.tlx").string(), words);
  writeFileText((dir / "correct.tlx").string(), corrections);
  writeFileText((dir / "vorlex.cfg").string(), settings);
  const auto run = runTool("qnseed", {"templates", dir.string()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(readFileText((dir / "userdic.tlx").string()), words);
  EXPECT_EQ(readFileText((dir / "correct.tlx").string()), corrections);
  EXPECT_EQ(readFileText((dir / "vorlex.cfg").string()), settings);
  // On a file system that ignores case, VORLEX.CFG and vorlex.cfg are the same file, so only a
  // distinct uppercase copy fails this check.
  EXPECT_FALSE(fs::exists(dir / "VORLEX.CFG") && !fs::equivalent(dir / "VORLEX.CFG", dir / "vorlex.cfg"))
      << "no second configuration beside the user's";
}

// Passes no dictionary path, so the result does not depend on what is installed; the warning is
// compared exactly, trailing newline included.
TEST(SeedSpellFiles, WithoutAnEnglishDictionaryThereIsNoMainPointerAndTheUserHearsWhy) {
  const fs::path dir = qn::testing::makeScratchDir("seed-spell-no-english");
  std::ostringstream warnings;
  qn::seed::writeSpellFiles(dir, std::nullopt, warnings);
  EXPECT_EQ(warnings.str(), "No en_US Hunspell dictionary found; install hunspell-en-us.\n");
  EXPECT_FALSE(fs::exists(dir / "ssceam.tlx"));
  // The other three files are still written when the pointer is skipped.
  for (const char* name : {"ssceam2.clx", "SSCE.hlp", "VORLEX.CFG"}) EXPECT_TRUE(fs::exists(dir / name)) << name;
}

// The program finds its files without regard to letter case, and so does a rebuild: an existing
// SSCEAM.TLX is rewritten, not given a twin, and of two spellings of the configuration (which made
// every lookup of it fail) the newest, the user's last save, is kept.
TEST(SeedSpellFiles, FilesAreFoundWithoutRegardToCaseAndOneSpellingIsKept) {
  const fs::path dir = qn::testing::makeScratchDir("seed-spell-cases");
  writeFileText((dir / "SSCEAM.TLX").string(), "/old/en_US.aff\n");
  writeFileText((dir / "Vorlex.Cfg").string(), "[vorlex]\nID=1\nsoUpcase=1\n");
  writeFileText((dir / "vorlex.CFG").string(), "[vorlex]\nID=1\nsoUpcase=0\n");
  // Backdating Vorlex.Cfg by an hour makes vorlex.CFG the newest spelling, the one that must
  // survive.
  fs::last_write_time(dir / "Vorlex.Cfg", fs::last_write_time(dir / "vorlex.CFG") - std::chrono::hours(1));
  std::ostringstream warnings;
  // Passes an explicit path, so this case runs without the dictionary installed.
  ASSERT_NO_THROW(qn::seed::writeSpellFiles(dir, "/usr/share/hunspell/en_US.aff", warnings));

  std::vector<std::string> names;
  // directory_iterator gives no order, hence the sort; uppercase sorts before lowercase, so
  // SSCE.hlp, SSCEAM.TLX, ssceam2.clx, vorlex.CFG.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Exactly four names: the uppercase pointer keeps its spelling and gets no lowercase twin.
  EXPECT_EQ(names, (std::vector<std::string>{"SSCE.hlp", "SSCEAM.TLX", "ssceam2.clx", "vorlex.CFG"}));
  EXPECT_EQ(readFileText((dir / "SSCEAM.TLX").string()), "/usr/share/hunspell/en_US.aff\n");
  EXPECT_EQ(readFileText((dir / "vorlex.CFG").string()), "[vorlex]\nID=1\nsoUpcase=0\n");
  EXPECT_NE(warnings.str().find("Vorlex.Cfg"), std::string::npos) << "the removed spelling is named";
}

// The files must already sit beside the built qnseed binary.
TEST(SeedSpellFiles, TheBuildsProgramFolderHasThem) {
  const fs::path folder = qn::tools::testing::toolPath("qnseed").parent_path();
  for (const char* name : {"ssceam.tlx", "ssceam2.clx", "SSCE.hlp", "VORLEX.CFG"})
    EXPECT_TRUE(fs::exists(folder / name)) << name;
}

}  // namespace
