/*
 * Tests TUserDictionary against real files. Each test opens a dictionary on a scratch path, adds
 * or removes words and auto-correct pairs, and saves, either explicitly or on destruction. It then
 * opens a fresh instance, or reads the file as INI, to see what survived. In the INI form, words
 * go under "Added" as IGN_n keys counted by IGN_ListCount, and corrections go under "Auto Correct"
 * as AC_n values that join word and replacement with "@@@". A .DIC file is a plain list that is
 * read and never written. Later tests cover an unwritable folder, damaged word counts, and
 * processes sharing one file through a helper child program.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include "framework/base/TextCompare.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/os/ExecutablePath.h"
#include "platform/os/FaultInjection.h"
#include "platform/os/IniFile.h"
#include "platform/os/Process.h"
#include "spell/UserDictionary.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

// Copies a TStrings into a vector, in the list's own order, so gtest can compare whole lists and
// print them when they differ.
std::vector<AnsiString> lines(const TStrings& list) {
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

// The suite is parameterised by file name, so every TEST_P runs once for each name given in
// INSTANTIATE_TEST_SUITE_P.
class UserDictionaryTest : public ::testing::TestWithParam<const char*> {
 protected:
  // Members initialise in declaration order, and path is built from dir, so dir must stay declared
  // above path.
  std::string dir = qn::testing::makeScratchDir("user-dictionary");
  std::string path = dir + "/" + GetParam();
};

TEST_P(UserDictionaryTest, WordsAndAutoCorrectPairsRoundTrip) {
  {
    TUserDictionary dictionary(path);
    EXPECT_TRUE(dictionary.Loaded());
    EXPECT_EQ(dictionary.Words().Count(), 0) << "a missing file is an empty dictionary";
    dictionary.AddWord("Quillon");
    dictionary.AddWord("docket");
    // "DOCKET" differs from "docket" only in case; the IGN_ListCount of "2" checked below shows it
    // is not stored as a third word.
    dictionary.AddWord("DOCKET");
    dictionary.AddAutoCorrect("teh", "the");
    dictionary.AddAutoCorrect("arrow", "a@@@b@@@c");
    // Adding "TEH" changes the existing "teh" pair rather than adding one: AC_0 reads
    // "teh@@@then", with the first key kept and the replacement overwritten.
    dictionary.AddAutoCorrect("TEH", "then");
    EXPECT_TRUE(dictionary.Modified());
  }  // saved on destruction
  // The file is read through IniFile directly, so the on-disk layout is checked and not only what
  // TUserDictionary reads back.
  EXPECT_EQ(qn::os::IniFile(path).ReadString("Added", "IGN_ListCount", ""), "2");
  EXPECT_EQ(qn::os::IniFile(path).ReadString("Auto Correct", "AC_0", ""), "teh@@@then");

  TUserDictionary again(path);
  // The words come back in case-insensitive order, so "docket" sorts before "Quillon".
  EXPECT_EQ(lines(again.Words()), (std::vector<AnsiString>{"docket", "Quillon"}));
  EXPECT_TRUE(again.IsKnownWord("QUILLON"));
  EXPECT_FALSE(again.IsKnownWord("Quill"));
  EXPECT_EQ(again.AutoCorrection("Teh"), "then");
  // Only the first "@@@" splits the stored "arrow@@@a@@@b@@@c", so the rest of the value, marks
  // included, is the replacement.
  EXPECT_EQ(again.AutoCorrection("arrow"), "a@@@b@@@c") << "everything after the first mark";
  EXPECT_EQ(again.AutoCorrection("the"), "");
  // A dictionary that has just been loaded counts as unmodified.
  EXPECT_FALSE(again.Modified());
}

TEST_P(UserDictionaryTest, AdditionsTakenBackAreNotSaved) {
  {
    TUserDictionary dictionary(path);
    dictionary.AddWord("kept");
    dictionary.Save();
  }
  const std::string saved = qn::testing::readFileText(path);
  {
    TUserDictionary dictionary(path);
    dictionary.AddWord("undone");
    dictionary.AddAutoCorrect("recieve", "receive");
    // Removing a word in the same session that added it cancels the pending addition, and the same
    // goes for the auto-correct pair below.
    dictionary.RemoveWord("undone");
    dictionary.RemoveAutoCorrect("recieve");
    EXPECT_FALSE(dictionary.IsKnownWord("undone"));
    EXPECT_EQ(dictionary.AutoCorrection("recieve"), "");
    dictionary.Close();
    // After Close, the dictionary no longer reports itself as loaded.
    EXPECT_FALSE(dictionary.Loaded());
  }
  TUserDictionary again(path);
  EXPECT_EQ(lines(again.Words()), (std::vector<AnsiString>{"kept"}));
  EXPECT_EQ(again.AutoCorrectWords().Count(), 0);
  // The raw text is searched, so no entry of any kind naming "undone" may reach the file.
  EXPECT_EQ(qn::testing::readFileText(path).find("undone"), std::string::npos);
}

TEST_P(UserDictionaryTest, FiveThousandWordsSaveAndLoadBackEqual) {
  std::vector<AnsiString> words;
  {
    TUserDictionary dictionary(path);
    // The words run from word100000 to word104999, so each has the same number of digits and text
    // order matches numeric order.
    for (int i = 0; i < 5000; ++i) dictionary.AddWord("word" + std::to_string(100000 + i));
    words = lines(dictionary.Words());
    // ASSERT, so that a failed save stops the test before the comparison.
    ASSERT_TRUE(dictionary.Save());
  }
  TUserDictionary again(path);
  // The reloaded list must match the saved one element by element, in the same order.
  EXPECT_EQ(lines(again.Words()), words);
}

// All three names must behave as the INI form: two extensions, one of them in two letter cases.
INSTANTIATE_TEST_SUITE_P(IniForms, UserDictionaryTest, ::testing::Values("default.udt", "userdic.tlx", "Correct.TLX"));

// The pending lists of one session decide what a save leaves in the file, whatever the file held:
// the last of add and remove wins, and a word added is listed once.
TEST(UserDictionaryPendingListsTest, TheLastOfAddAndRemoveDecidesAndAWordIsListedOnce) {
  enum Step { Add, Remove };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool known;
  };
  // Each case lists the steps applied to "Quillon" in one session, and whether the word must be
  // known after reloading.
  const std::vector<Case> cases = {
      {"add", {Add}, true},
      {"remove", {Remove}, false},
      {"add then remove", {Add, Remove}, false},
      {"remove then add", {Remove, Add}, true},
  };
  const std::string dir = qn::testing::makeScratchDir("pending-dictionary");
  // Each case runs once with the word already in the file and once without, giving eight runs in
  // all.
  for (const bool stored : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (stored ? ", the file holds the word" : ", the file lacks it"));
      const std::string path = dir + "/userdic.tlx";
      // The file is rewritten at the start of every run, so no run sees the previous run's result.
      // IGN_ListCount matches the entries written: 2 with Quillon, 1 without.
      qn::testing::writeFileText(path, std::string("[Added]\r\nIGN_ListCount=") + (stored ? "2" : "1") +
                                           "\r\nIGN_0=habeas\r\n" + (stored ? "IGN_1=Quillon\r\n" : ""));
      {
        TUserDictionary dictionary(path);
        // Confirms the file was loaded before the steps begin.
        ASSERT_EQ(dictionary.IsKnownWord("Quillon"), stored);
        for (const Step step : c.steps) {
          if (step == Add)
            dictionary.AddWord("Quillon");
          else
            dictionary.RemoveWord("Quillon");
        }
        ASSERT_TRUE(dictionary.Save());
      }
      TUserDictionary reloaded(path);
      EXPECT_EQ(reloaded.IsKnownWord("Quillon"), c.known);
      // "habeas" is not touched by the session and must survive every case.
      EXPECT_EQ(lines(reloaded.Words()), c.known ? (std::vector<AnsiString>{"habeas", "Quillon"})
                                                 : (std::vector<AnsiString>{"habeas"}));
    }
  }
}

// A word that already has an auto-correction gets the new replacement in place of the old one.
TEST(UserDictionaryPendingListsTest, ChangingAStoredAutoCorrectionKeepsOneEntryWithTheNewReplacement) {
  const std::string path = qn::testing::makeScratchDir("changed-correction") + "/userdic.tlx";
  qn::testing::writeFileText(path, "[Auto Correct]\r\nAC_ListCount=1\r\nAC_0=teh@@@the\r\n");
  {
    TUserDictionary dictionary(path);
    ASSERT_EQ(dictionary.AutoCorrection("teh"), "the");
    dictionary.AddAutoCorrect("teh", "then");
    ASSERT_TRUE(dictionary.Save());
  }
  TUserDictionary reopened(path);
  EXPECT_EQ(reopened.AutoCorrection("teh"), "then");
  // Both parallel lists hold exactly one entry, so the change replaced the pair instead of adding
  // a second "teh".
  EXPECT_EQ(lines(reopened.AutoCorrectWords()), (std::vector<AnsiString>{"teh"}));
  EXPECT_EQ(lines(reopened.AutoCorrectReplacements()), (std::vector<AnsiString>{"then"}));
}

TEST(PlainUserDictionaryTest, ADicListIsReadAndNeverWritten) {
  const std::string path = qn::testing::makeScratchDir("plain-dictionary") + "/Legal.DIC";
  // The text mixes CRLF and LF line ends and has a blank line; neither the blank line nor the line
  // ends may become words.
  const std::string text = "habeas\r\ncorpus\n\nvoir\n";
  qn::testing::writeFileText(path, text);
  {
    TUserDictionary dictionary(path);
    EXPECT_TRUE(dictionary.PlainList());
    // The list comes out sorted, not in file order.
    EXPECT_EQ(lines(dictionary.Words()), (std::vector<AnsiString>{"corpus", "habeas", "voir"}));
    EXPECT_TRUE(dictionary.IsKnownWord("Habeas"));
    dictionary.AddWord("dire");
    dictionary.AddAutoCorrect("teh", "the");
    dictionary.RemoveWord("voir");
    // On a plain list, additions are dropped, and not even kept in memory.
    EXPECT_FALSE(dictionary.IsKnownWord("dire"));
    // Save reports success even though nothing is written.
    EXPECT_TRUE(dictionary.Save());
    dictionary.Close();
  }
  EXPECT_EQ(qn::testing::readFileText(path), text);
}

TEST(UnwritableUserDictionaryTest, TheWordsStayInMemoryAndTheUserIsToldOnce) {
  const std::string dir = qn::testing::makeScratchDir("unwritable-dictionary");
  const std::string path = dir + "/userdic.tlx";
  // Root writes into read-only folders, so there a failed write is injected instead.
  const bool root = ::geteuid() == 0;
  ::chmod(dir.c_str(), 0555);
  {
    qn::ui::testing::ScriptedMessageBoxes boxes;
    // Only one box is scripted, for the first failed save. The later failures, in Close and in the
    // destructor, are expected to stay silent.
    boxes.expect(mtInformation, "Unable to save the spelling settings to " + path + ".");
    TUserDictionary dictionary(path);
    dictionary.AddWord("Quillon");
    // One fault is injected before each of the three save attempts: Save, Close and destruction.
    if (root) qn::os::injectFault(qn::os::Fault::TemporaryFlush);
    EXPECT_FALSE(dictionary.Save());
    // The failed save leaves the dictionary modified, so a later save tries again.
    EXPECT_TRUE(dictionary.Modified());
    if (root) qn::os::injectFault(qn::os::Fault::TemporaryFlush);
    dictionary.Close();
    EXPECT_TRUE(dictionary.Loaded()) << "kept, with its words";
    EXPECT_TRUE(dictionary.IsKnownWord("Quillon"));
    if (root) qn::os::injectFault(qn::os::Fault::TemporaryFlush);
  }  // the last try, on destruction, is silent too
  ::chmod(dir.c_str(), 0755);
  // None of the three attempts created the file.
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A count that does not match the words (damaged low, unreadable, missing) hides none of them, so
// the next save keeps them all.
TEST(DamagedUserDictionaryTest, AWrongWordCountLosesNoWordOnTheNextSave) {
  // The four variants are a count too low (2 for 5 entries), a non-number, a negative number, and
  // no count line at all.
  for (const char* count : {"IGN_ListCount=2\n", "IGN_ListCount=abc\n", "IGN_ListCount=-7\n", ""}) {
    SCOPED_TRACE(count);
    const std::string path = qn::testing::makeScratchDir("damaged-count") + "/userdic.tlx";
    qn::testing::writeFileText(path, std::string("[Added]\n") + count +
                                         "IGN_0=alpha\nIGN_1=bravo\nIGN_2=charlie\nIGN_3=delta\nIGN_4=echo\n");
    {
      TUserDictionary dictionary(path);
      // All five IGN_ entries must load in every variant, so the reader has to find entries past
      // whatever count is written.
      EXPECT_EQ(dictionary.Words().Count(), 5);
      dictionary.AddWord("foxtrot");
      ASSERT_TRUE(dictionary.Save());
    }
    TUserDictionary reread(path);
    EXPECT_EQ(lines(reread.Words()), (std::vector<AnsiString>{"alpha", "bravo", "charlie", "delta", "echo", "foxtrot"}));
  }
}

// The case and the calendar instance of a workstation share the program folder's userdic.tlx:
// each one's save keeps what the other added meanwhile.
TEST(SharedUserDictionaryTest, TwoProgramsAddingWordsToOneFileKeepBoth) {
  const std::string path = qn::testing::makeScratchDir("shared-dictionary") + "/userdic.tlx";
  {
    TUserDictionary first(path);
    first.AddWord("shared");
    ASSERT_TRUE(first.Save());
  }
  // "mine" is opened before the child runs, so its in-memory list holds only "shared".
  TUserDictionary mine(path);
  // The helper program sits in the same folder as this test program. It gets the file path
  // followed by the words to add.
  auto child = qn::os::startProcess(qn::os::runningProgramFolder() + "/qn-spell-user-dictionary-child",
                                    {path, "calendar", "docket"});
  ASSERT_NE(child, nullptr);
  std::optional<std::uint32_t> code;
  // Polls up to 1000 times at 10 ms, about ten seconds. If the child never ends, code stays
  // STILL_ACTIVE and the ASSERT below fails.
  for (int i = 0; i < 1000 && (code = child->exitCode()) == qn::os::STILL_ACTIVE; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(code, 0u);

  mine.AddWord("matter");
  mine.RemoveWord("shared");
  // The save merges the file's current contents: the child's "calendar" and "docket" are kept even
  // though "mine" never saw them when it opened, while the removal of "shared" still applies.
  ASSERT_TRUE(mine.Save());
  // After the save, the in-memory list also holds the child's words.
  EXPECT_EQ(lines(mine.Words()), (std::vector<AnsiString>{"calendar", "docket", "matter"}));
  TUserDictionary reread(path);
  EXPECT_EQ(lines(reread.Words()), (std::vector<AnsiString>{"calendar", "docket", "matter"}));
}

// Waits (generously) for a child to end; its exit code, or STILL_ACTIVE when it never did.
std::optional<std::uint32_t> exitCodeOf(qn::os::ChildProcess& child) {
  std::optional<std::uint32_t> code;
  // 12000 polls at 10 ms give each child about two minutes.
  for (int i = 0; i < 12000 && (code = child.exitCode()) == qn::os::STILL_ACTIVE; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return code;
}

// Two workstations (each with its own runtime folder, as programs of two machines or two desktops
// have) add words to one shared dictionary at the same time, one save per word: every save
// succeeds and no word is lost.
TEST(SharedUserDictionaryTest, TwoWorkstationsAddingFiftyWordsEachKeepAllHundred) {
  const std::string dir = qn::testing::makeScratchDir("shared-dictionary-workstations");
  const std::string path = dir + "/userdic.tlx";
  std::vector<AnsiString> expected;
  std::vector<std::unique_ptr<qn::os::ChildProcess>> children;
  for (const std::string workstation : {"north", "south"}) {
    const std::string runtime = dir + "/runtime-" + workstation;
    std::filesystem::create_directories(runtime);
    // The arguments are the runtime folder flag, the shared path, then fifty words from north0 to
    // north49 (or the south ones).
    std::vector<std::string> args = {"--runtime", runtime, path};
    for (int i = 0; i < 50; ++i) {
      args.push_back(workstation + std::to_string(i));
      expected.push_back(args.back());
    }
    children.push_back(
        qn::os::startProcess(qn::os::runningProgramFolder() + "/qn-spell-user-dictionary-child", args));
    ASSERT_NE(children.back(), nullptr);
  }
  // A non-zero exit code means one of that child's saves failed.
  for (auto& child : children) EXPECT_EQ(exitCodeOf(*child), 0u) << "every save reports success";
  // Sorted case-insensitively, which is the order the reread list must match. In that order
  // north10 comes before north2.
  std::sort(expected.begin(), expected.end(), [](const AnsiString& a, const AnsiString& b) { return AnsiCompareText(a, b) < 0; });
  TUserDictionary reread(path);
  EXPECT_EQ(lines(reread.Words()), expected);
}

}  // namespace
