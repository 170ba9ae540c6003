/*
 * Tests how TDictionary opens a main dictionary through a pointer file, a small file whose single
 * line names a .dct or a Hunspell .aff, either absolute or relative to the pointer's folder.
 * PointerFileTest writes a .dct in SetUp and tries pointers that work, an empty one, and unusable
 * ones, checks whether a failed open reports the file as damaged, and checks that an oversized
 * pointer is refused without a large rise in peak memory. The Hunspell tests use a tiny UTF-8
 * dictionary and the installed en_US to check that words and suggestions cross in Windows-1252,
 * which characters count as letters, how the suggestion maximum acts, and that a second open in
 * the run does not load the files again.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "platform/spellengine/HunspellDictionary.h"
#include "platform/spellengine/SystemDictionaries.h"
#include "spell/DctWriter.h"
#include "spell/Dictionary.h"
#include "spell/DictionaryTitle.h"
#include "spell/StringParser.h"
#include "testing/TestDirs.h"
#include "testing/TestFiles.h"

namespace {

// Copies a string list into a vector so that whole lists can be compared and printed by gtest.
std::vector<AnsiString> lines(const TStrings& list) {
  std::vector<AnsiString> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list[i]);
  return out;
}

class PointerFileTest : public ::testing::Test {
 protected:
  std::string dir = qn::testing::makeScratchDir("pointer");
  std::string pointer = dir + "/ssceam.tlx";
  // Every test gets legal.dct, titled Legal, for its pointers to name; writ is among its words and
  // wit is not.
  void SetUp() override { WriteDctFile(dir + "/legal.dct", "Legal", "abcdefghijklmnopqrstuvwxyz", {{"tort", "writ"}}); }
  // Writes the pointer text, then reports whether a fresh dictionary opens through it.
  bool opens(const std::string& text) {
    qn::testing::writeFileText(pointer, text);
    TDictionary dictionary(pointer);
    return dictionary.Open();
  }
};

TEST_F(PointerFileTest, APointerOpensTheDictionaryItNames) {
  // An absolute path with no line end, with LF and with CRLF, and a bare file name, must all reach
  // the same dictionary.
  for (const std::string& text : {dir + "/legal.dct", dir + "/legal.dct\n", dir + "/legal.dct\r\n",
                                  std::string("legal.dct\n")}) {
    qn::testing::writeFileText(pointer, text);
    TDictionary dictionary(pointer);
    ASSERT_TRUE(dictionary.Open()) << text;
    EXPECT_EQ(dictionary.Title(), "Legal");
    EXPECT_EQ(DictionaryTitle(pointer), "Legal");
    EXPECT_TRUE(dictionary.IsKnownWord("writ"));
    EXPECT_FALSE(dictionary.IsKnownWord("wit"));
  }
}

TEST_F(PointerFileTest, AnEmptyPointerNamesNoDictionary) {
  qn::testing::writeFileText(pointer, "");
  TDictionary dictionary(pointer);
  // An empty pointer is a successful open of no dictionary: no words, no letters and no title.
  ASSERT_TRUE(dictionary.Open());
  EXPECT_FALSE(dictionary.IsKnownWord("writ"));
  EXPECT_EQ(dictionary.Letters(), "");
  EXPECT_EQ(dictionary.Title(), "");
}

TEST_F(PointerFileTest, APointerThatNamesNothingUsableFailsToOpen) {
  // A pointer file that does not exist fails like any unusable target.
  EXPECT_FALSE(TDictionary(dir + "/missing.tlx").Open());
  EXPECT_FALSE(opens(dir + "/missing.dct\n"));
  EXPECT_FALSE(opens(dir + "/missing/en_US.aff\n")) << "a pointer naming a missing .aff";
  EXPECT_FALSE(opens(dir + "/legal.dct\n" + dir + "/legal.dct\n")) << "two lines";
  EXPECT_FALSE(opens(dir + "/legal.dct\n\n")) << "a second, empty line";
  qn::testing::writeFileText(dir + "/words.txt", "writ\n");
  EXPECT_FALSE(opens(dir + "/words.txt")) << "neither .aff nor .dct";
  // The pointer names its own path, and a pointer is not followed through another pointer.
  EXPECT_FALSE(opens(pointer)) << "a pointer to a pointer";
}

// A failed open tells a missing file from one that is there but unusable.
TEST_F(PointerFileTest, AFailedOpenSaysWhetherTheFileIsMissingOrDamaged) {
  qn::testing::writeFileText(dir + "/broken.dct", "not a dictionary");
  qn::testing::writeFileText(dir + "/words.txt", "writ\n");
  struct Case {
    std::string pointerText;  // nothing: no pointer file at all
    bool damaged;
  };
  // Damaged is false only when the pointer or its target is missing; a target that exists but is
  // unusable, or a pointer of two lines, counts as damaged.
  const std::vector<Case> cases = {
      {"", false},
      {dir + "/missing.dct\n", false},
      {dir + "/broken.dct\n", true},
      {dir + "/legal.dct\n" + dir + "/legal.dct\n", true},
      {dir + "/words.txt\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pointerText);
    // Removes the previous case's pointer so that the first case really has no pointer file.
    std::filesystem::remove(pointer);
    if (!c.pointerText.empty()) qn::testing::writeFileText(pointer, c.pointerText);
    TDictionary dictionary(pointer);
    ASSERT_FALSE(dictionary.Open());
    EXPECT_EQ(dictionary.Damaged(), c.damaged);
  }
}

// A pointer holds one path: a file far longer is refused without being read into memory.
TEST_F(PointerFileTest, AHugePointerIsRefusedWithoutBeingReadWhole) {
  const std::string text = dir + "/legal.dct\n";
  qn::testing::writeFileText(pointer, text);
  // 256 shifted left by 20 is 268435456 bytes, far beyond any path.
  constexpr off_t huge = off_t{256} << 20;
  ASSERT_EQ(::truncate(pointer.c_str(), huge), 0);  // the rest reads as zero bytes
  rusage before{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &before), 0);
  TDictionary dictionary(pointer);
  EXPECT_FALSE(dictionary.Open());
  EXPECT_TRUE(dictionary.Damaged());
  EXPECT_EQ(DictionaryTitle(pointer), "");
  rusage after{};
  ASSERT_EQ(::getrusage(RUSAGE_SELF, &after), 0);
  // On Linux ru_maxrss is in kilobytes, so the peak may grow by under 64 MiB, a quarter of the
  // file, which reading it whole would exceed.
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "kilobytes more at the peak";
}

// A Hunspell dictionary of the tests' own, in UTF-8, named through a pointer.
TEST(HunspellMainDictionaryTest, WordsAndSuggestionsCrossInWindows1252) {
  const std::string dir = qn::testing::makeScratchDir("hunspell-main");
  // The expected Letters below are TRY's characters followed by WORDCHARS' digits, with TRY's
  // hyphen and full stop left out.
  qn::testing::writeFileText(dir + "/tiny.aff", "SET UTF-8\nTRY esianrtolcdugmfphbyvkw-'.\nWORDCHARS 0123456789\n");
  // The first line is the word count; café is stored in UTF-8 and looked up below as the single
  // Windows-1252 byte E9.
  qn::testing::writeFileText(dir + "/tiny.dic", "5\ncaf\xC3\xA9\nwater\ndamage\nspelling\nspell\n");
  // The pointer names the .aff relative to its own folder, and the title becomes Hunspell followed
  // by the .aff's base name.
  qn::testing::writeFileText(dir + "/main.clx", "tiny.aff\n");
  TDictionary dictionary(dir + "/main.clx");
  ASSERT_TRUE(dictionary.Open());
  EXPECT_EQ(dictionary.Title(), "Hunspell tiny");
  EXPECT_TRUE(dictionary.IsKnownWord("caf\xE9"));
  EXPECT_FALSE(dictionary.IsKnownWord("cafe"));
  EXPECT_EQ(dictionary.Letters(), "esianrtolcdugmfphbyvkw'0123456789");

  StringList suggestions;
  // Sorted, the list gathers both calls' suggestions in order, and the check below shows that each
  // appears only once.
  suggestions.SetSorted(true);
  dictionary.GetSuggestions("waterdamage", suggestions);
  EXPECT_GE(suggestions.IndexOf("water damage"), 0) << "a pair of known words";
  dictionary.GetSuggestions("cafe", suggestions);
  EXPECT_GE(suggestions.IndexOf("caf\xE9"), 0);
  // Hunspell takes a hyphenated pair of known words as known.
  EXPECT_EQ(lines(suggestions), (std::vector<AnsiString>{"caf\xE9", "water damage", "water-damage"}))
      << "sorted, each once";

  // With a maximum of 0 one suggestion still comes back, because collecting stops only once the
  // count passes the maximum.
  dictionary.SetMaxSuggestions(0);
  StringList one;
  dictionary.GetSuggestions("speling", one);
  EXPECT_EQ(one.Count(), 1) << "stops above the maximum";
}

// The system's en_US, as the program folder's ssceam.tlx names it.
class SystemEnglishTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Looks up the installed en_US .aff; without it every test here fails in SetUp.
    const std::optional<std::string> aff = qn::spellengine::systemDictionary("en_US");
    ASSERT_TRUE(aff) << "hunspell-en-us is not installed";
    pointer = qn::testing::makeScratchDir("en-us") + "/ssceam.tlx";
    qn::testing::writeFileText(pointer, *aff + "\n");
  }
  std::string pointer;
};

TEST_F(SystemEnglishTest, KnowsEnglishAndSuggests) {
  TDictionary dictionary(pointer);
  ASSERT_TRUE(dictionary.Open());
  EXPECT_EQ(dictionary.Title(), "Hunspell en_US");
  EXPECT_EQ(DictionaryTitle(pointer), "Hunspell en_US");
  for (const char* word : {"spelling", "Smith's", "don't", "water", "damage", "tests"})
    EXPECT_TRUE(dictionary.IsKnownWord(word)) << word;
  for (const char* word : {"speling", "tset", "Smiths's"}) EXPECT_FALSE(dictionary.IsKnownWord(word)) << word;
  // Digits and the apostrophe are letters, while the full stop, hyphen and space are not, so they
  // split words, as the next test shows.
  for (char c : {'\'', '0', '9', 'a', 'Z'}) EXPECT_NE(dictionary.Letters().find(c), AnsiString::npos) << c;
  for (char c : {'.', '-', ' '}) EXPECT_EQ(dictionary.Letters().find(c), AnsiString::npos) << c;

  StringList suggestions;
  suggestions.SetSorted(true);
  dictionary.GetSuggestions("speling", suggestions);
  EXPECT_GE(suggestions.IndexOf("spelling"), 0) << ::testing::PrintToString(lines(suggestions));
  for (const AnsiString& suggestion : lines(suggestions)) EXPECT_NE(suggestion, "speling");

  dictionary.SetMaxSuggestions(1);
  StringList few;
  dictionary.GetSuggestions("speling", few);
  // At most one past the maximum, as with the tiny dictionary.
  EXPECT_LE(few.Count(), 2);
}

TEST_F(SystemEnglishTest, ItsLettersSplitSentencesAndHyphenatedPairsButKeepApostrophes) {
  TDictionary dictionary(pointer);
  ASSERT_TRUE(dictionary.Open());
  AnsiString text = "A tset. The water-damage of Smith's house, don't 2nd";
  // The 20 caps the parser's undo list.
  TStringParser parser(dictionary.Letters(), 20, text);
  std::vector<AnsiString> words;
  for (AnsiString word; parser.NextWord(word);) words.push_back(word);
  EXPECT_EQ(words,
            (std::vector<AnsiString>{"A", "tset", "The", "water", "damage", "of", "Smith's", "house", "don't", "2nd"}));
  for (const AnsiString& word : words) EXPECT_EQ(dictionary.IsKnownWord(word), word != "tset") << word;
}

TEST_F(SystemEnglishTest, ASecondOpenInTheRunDoesNotLoadAgain) {
  TDictionary first(pointer);
  ASSERT_TRUE(first.Open());
  // Taken after the first load, so that only a later load would change it.
  const int loads = qn::spellengine::HunspellDictionary::loadCount();
  first.Close();
  // After Close this object knows no words until it is opened again, and reopening it does not
  // load the files.
  EXPECT_FALSE(first.IsKnownWord("spelling"));
  ASSERT_TRUE(first.Open());
  TDictionary second(pointer);
  ASSERT_TRUE(second.Open());
  EXPECT_TRUE(second.IsKnownWord("spelling"));
  EXPECT_EQ(qn::spellengine::HunspellDictionary::loadCount(), loads);
}

}  // namespace
