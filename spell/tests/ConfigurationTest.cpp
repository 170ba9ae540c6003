/*
 * Tests TConfiguration loading and saving settings in a scratch folder. Each test builds main
 * dictionaries with WriteDctFile and writes configuration text by hand, then loads through the
 * fixture with fixed defaults. The tests cover: a folder scan when the file has no ID, a save and
 * reload round trip, titles matched to mains by number, per-key defaults, and a save that fails. A
 * configuration still modified when released writes itself out, and the tests rely on that.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/IniFile.h"
#include "spell/Configuration.h"
#include "spell/DctWriter.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

// The options a configuration built from an empty folder starts with.
constexpr SpellOptionSet kDefaults = soInternet | soAutoSuggest | soPrimaryOnly | soRecheck | soRepeated;

class ConfigurationTest : public ::testing::Test {
 protected:
  // Each test gets its own folder, with the configuration file inside it.
  std::string dir = qn::testing::makeScratchDir("configuration");
  std::string path = dir + "/VORLEX.CFG";

  void dictionary(const std::string& name, const AnsiString& title) {
    // A minimal dictionary whose title is what Mains reports when the file gives none.
    WriteDctFile(dir + "/" + name, title, "abc", {{"abc"}});
  }
  std::unique_ptr<TConfiguration> load() {
    return std::make_unique<TConfiguration>(path, kDefaults, "default.udt", "english.dct", "vorlex");
  }
};

TEST_F(ConfigurationTest, AnEmptyFolderGivesOnlyTheDefaultUserDictionary) {
  auto configuration = load();
  EXPECT_TRUE(configuration->Loaded());
  EXPECT_TRUE(configuration->Mains().empty());
  EXPECT_EQ(configuration->Users(), (std::vector<TUser>{{dir + "/default.udt", true}}));
  EXPECT_EQ(configuration->UserIndex(), 0);
  EXPECT_EQ(configuration->Options(), kDefaults);
  EXPECT_TRUE(configuration->Modified());
  configuration.reset();
  // Modified was true, so the release saved the file with ID set.
  EXPECT_TRUE(qn::os::IniFile(path).ReadBool("vorlex", "ID", false)) << "written out when released";
}

TEST_F(ConfigurationTest, ASectionWithoutIdIsBuiltFromTheFolder) {
  dictionary("English.dct", "English (US)");
  dictionary("legal.dct", "Legal terms");
  qn::testing::writeFileText(dir + "/firm.udt", "");
  qn::testing::writeFileText(dir + "/default.udt", "");
  // Without ID=1 the file's entries are ignored, both the vanished dictionary and UserIndex 5. The
  // lists come from the folder instead, with default.udt first.
  qn::testing::writeFileText(path, "[vorlex]\nU_MU_DCT_ListCount=1\nU_MU_DCT_0=Tgone.dct\nUserIndex=5\n");
  auto configuration = load();
  EXPECT_EQ(configuration->Mains(), (std::vector<TMain>{{dir + "/English.dct", true, "English (US)"},
                                                        {dir + "/legal.dct", false, "Legal terms"}}));
  EXPECT_EQ(configuration->Users(), (std::vector<TUser>{{dir + "/default.udt", true}, {dir + "/firm.udt", false}}));
  EXPECT_EQ(configuration->UserIndex(), 0);
  EXPECT_TRUE(configuration->Modified());
}

TEST_F(ConfigurationTest, SavedSettingsLoadBackAndADeletedMainStaysInactiveInItsPlace) {
  dictionary("english.dct", "English");
  dictionary("medical.dct", "Medical");
  {
    auto configuration = load();
    ASSERT_EQ(configuration->Mains().size(), 2u);
    // The second main starts inactive; only the first is active by default.
    configuration->Mains()[1].Active = true;
    configuration->Users().push_back({dir + "/firm.udt", false});
    configuration->SetOptions(soUpcase | soQuoted | soUser3);
    configuration->SetUserIndex(1);
    ASSERT_TRUE(configuration->Save());
    EXPECT_FALSE(configuration->Modified());
  }
  // The first main's file vanishes after the save. On reload it keeps its place and title but is
  // inactive.
  std::filesystem::remove(dir + "/english.dct");
  auto configuration = load();
  EXPECT_EQ(configuration->Mains(), (std::vector<TMain>{{dir + "/english.dct", false, "English"},
                                                        {dir + "/medical.dct", true, "Medical"}}));
  EXPECT_EQ(configuration->Users(), (std::vector<TUser>{{dir + "/default.udt", true}, {dir + "/firm.udt", false}}));
  EXPECT_EQ(configuration->Options(), soUpcase | soQuoted | soUser3);
  EXPECT_EQ(configuration->UserIndex(), 1);
  EXPECT_FALSE(configuration->Modified());

  TConfiguration copy("", 0, "", "", "");
  copy.Assign(*configuration);
  EXPECT_EQ(copy.Mains(), configuration->Mains());
  EXPECT_EQ(copy.Users(), configuration->Users());
  EXPECT_EQ(copy.UserIndex(), 1);
  // Clear leaves index -1, no options and not loaded, unlike a fresh load, which falls back to
  // defaults.
  copy.Clear();
  EXPECT_TRUE(copy.Mains().empty());
  EXPECT_EQ(copy.UserIndex(), -1);
  EXPECT_EQ(copy.Options(), 0);
  EXPECT_FALSE(copy.Loaded());
}

// Titles run parallel to the main entries by number: one entry without a title (written empty or
// not written) takes its dictionary's own and leaves the later titles where they belong.
TEST_F(ConfigurationTest, AMainEntryWithoutATitleLeavesTheLaterTitlesInTheirPlaces) {
  dictionary("english.dct", "English");
  dictionary("legal.dct", "Legal terms");
  dictionary("medical.dct", "Medical");
  // The first pass writes the second title empty and the second pass leaves it out; both must give
  // the same result.
  for (const char* second : {"M_DCT_1=\n", ""}) {
    SCOPED_TRACE(second);
    qn::testing::writeFileText(path, "[vorlex]\nID=1\nU_MU_DCT_ListCount=3\nU_MU_DCT_0=T" + dir + "/english.dct\n" +
                                         "U_MU_DCT_1=F" + dir + "/legal.dct\nU_MU_DCT_2=T" + dir + "/medical.dct\n" +
                                         "M_DCT_ListCount=3\nM_DCT_0=Firm English\n" + second + "M_DCT_2=Firm Medical\n");
    auto configuration = load();
    EXPECT_EQ(configuration->Mains(), (std::vector<TMain>{{dir + "/english.dct", true, "Firm English"},
                                                          {dir + "/legal.dct", false, "Legal terms"},
                                                          {dir + "/medical.dct", true, "Firm Medical"}}));
  }
}

TEST_F(ConfigurationTest, MissingKeysTakeTheirDefaults) {
  qn::testing::writeFileText(path, "[vorlex]\nID=1\nsoNumbers=1\nsoHTML=0\n");
  auto configuration = load();
  // The expected set holds soUpcase and soQuoted, which kDefaults lacks. So keys missing from a
  // file with ID=1 take per-key defaults, not the constructor's set.
  EXPECT_EQ(configuration->Options(),
            soUpcase | soNumbers | soAutoSuggest | soPrimaryOnly | soRecheck | soRepeated | soInternet | soQuoted);
  EXPECT_EQ(configuration->UserIndex(), -1);
  EXPECT_TRUE(configuration->Mains().empty());
  EXPECT_TRUE(configuration->Users().empty());
  // A file with ID=1 is taken as it is, so there is no folder scan and nothing to save.
  EXPECT_FALSE(configuration->Modified());
}

TEST_F(ConfigurationTest, AFileThatCannotBeWrittenIsReportedOnceAndKeptInMemory) {
  // Root writes into read-only folders, so there a failed write is injected instead.
  const bool root = ::geteuid() == 0;
  ::chmod(dir.c_str(), 0555);
  {
    qn::ui::testing::ScriptedMessageBoxes boxes;
    // Only one message is scripted, so the second failed save must stay silent.
    boxes.expect(mtInformation, "Unable to save the spelling settings to " + path + ".");
    auto configuration = load();
    // Root can write the folder, so a fault is injected before each of the two save attempts.
    if (root) qn::os::injectFault(qn::os::Fault::TemporaryFlush);
    EXPECT_FALSE(configuration->Save());
    // After the failure the settings stay in memory and still count as modified.
    EXPECT_TRUE(configuration->Modified());
    EXPECT_EQ(configuration->UserIndex(), 0);
    if (root) qn::os::injectFault(qn::os::Fault::TemporaryFlush);
    configuration.reset();  // tries again, silently
  }
  ::chmod(dir.c_str(), 0755);
  // Neither save attempt left a file behind.
  EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
