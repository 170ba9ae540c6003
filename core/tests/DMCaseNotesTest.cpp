// A matter's notes saved as 50-character lines from 31 on and read back.
#include <gtest/gtest.h>

#include "core/tests/DataModuleFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "platform/recmgr/tests/ServeChild.h"

namespace {

using core_test::DataModuleFixture;
using qn::recmgr::testing::ServeChild;
using qn::ui::testing::ScriptedMessageBoxes;

const AnsiString kOldNotes = AnsiString("Old note one") + std::string(38, ' ') + "Old two";

// Text that shows where it was cut: blanks at line ends included (a blank ends every 50th place).
AnsiString notesOf(std::size_t length) {
  AnsiString text;
  // Each place gets a letter cycling from a to z, except every 50th place (i = 49, 99, ...), which
  // is a blank, so blanks at line ends must survive storing.
  for (std::size_t i = 0; i < length; ++i) text += i % 50 == 49 ? ' ' : static_cast<char>('a' + i % 26);
  // The last character becomes a period; for notesOf(3000) index 2999 would otherwise be a blank
  // ending the last line.
  text.back() = '.';
  return text;
}

class CaseNotes : public DataModuleFixture {
 protected:
  void SetUp() override {
    DataModuleFixture::SetUp();
    goToCase("ADAMS", "1");
  }
  AnsiString loaded() {
    AnsiString text;
    // The EXPECT fails the test when there are no notes, so loaded() is only for matters that have
    // some.
    EXPECT_TRUE(dm->LoadCaseNotes(text));
    return text;
  }
  std::vector<std::string> adamsLines() {
    std::vector<std::string> lines;
    for (const std::string& row : rows("cdesc.qf;RES:CASEDESC", {"ClientCode", "CaseSuffix", "DescNum"}))
      if (row.rfind("ADAMS|      1|", 0) == 0) lines.push_back(row.substr(14));
    return lines;
  }
};

TEST_F(CaseNotes, TheNotesReadAreTheLinesFrom31WithoutTheReserveLine) {
  EXPECT_EQ(loaded(), kOldNotes);
  goToCase("BRIGHT", "1");
  AnsiString text = "left over";
  // A matter without note lines answers false and clears the text passed in.
  EXPECT_FALSE(dm->LoadCaseNotes(text));
  EXPECT_EQ(text, "");
}

TEST_F(CaseNotes, ThreeThousandCharactersAreStoredWholeAndTheReserveLineStays) {
  const AnsiString text = notesOf(3000);
  ScriptedMessageBoxes boxes;
  AnsiString shown = loaded();
  EXPECT_TRUE(dm->SaveCaseNotes("ADAMS", "1", shown, text));
  EXPECT_EQ(loaded(), text);
  std::vector<std::string> expected = {"01", "02", "03", "20", "21"};
  for (int line = 31; line <= 90; ++line) expected.push_back(std::to_string(line));
  expected.push_back("99");
  EXPECT_EQ(adamsLines(), expected);
}

TEST_F(CaseNotes, AShorterTextReplacesTheOldLines) {
  AnsiString shown = loaded();
  // The suffix may be passed padded or unpadded; both name ADAMS-1.
  EXPECT_TRUE(dm->SaveCaseNotes("ADAMS", "      1", shown, "Short"));
  EXPECT_EQ(loaded(), "Short");
  EXPECT_EQ(shown, "Short") << "what this screen stored is what it shows now";
  EXPECT_EQ(adamsLines(), (std::vector<std::string>{"01", "02", "03", "20", "21", "31", "99"}));
  // Saving an empty text removes every note line, so a later load answers false.
  EXPECT_TRUE(dm->SaveCaseNotes("ADAMS", "1", shown, ""));
  AnsiString text;
  EXPECT_FALSE(dm->LoadCaseNotes(text));
  EXPECT_EQ(adamsLines(), (std::vector<std::string>{"01", "02", "03", "20", "21", "99"}));
}

TEST_F(CaseNotes, NotesOfTheFilesLastMatterLeaveItsDescriptionLine) {
  // BRIGHT 1 is last in the file and has only description line 02: a search for its line 31
  // ends past the file's end.
  goToCase("BRIGHT", "1");
  AnsiString shown;
  EXPECT_TRUE(dm->SaveCaseNotes("BRIGHT", "1", shown, "Bright's notes"));
  EXPECT_EQ(loaded(), "Bright's notes");
  std::vector<std::string> bright;
  for (const std::string& row : rows("cdesc.qf;RES:CASEDESC", {"ClientCode", "DescNum", "Descr"}))
    if (row.rfind("BRIGHT|", 0) == 0) bright.push_back(row);
  EXPECT_EQ(bright, (std::vector<std::string>{"BRIGHT|02|Bright's", "BRIGHT|31|Bright's notes"}));
}

TEST_F(CaseNotes, MoreThanThreeThousandCharactersAreRefusedAndTheOldNotesStay) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError,
               "These notes are 3001 characters long; a case's notes hold at most 3000 characters.\r\r"
               "Please shorten them and save again.  The notes saved before are unchanged.");
  AnsiString shown = kOldNotes;
  // 3001 is one over the limit; nothing is written.
  EXPECT_FALSE(dm->SaveCaseNotes("ADAMS", "1", shown, notesOf(3001)));
  EXPECT_EQ(loaded(), kOldNotes);
}

TEST_F(CaseNotes, ANoteLineHeldByAnotherWorkstationFailsTheSaveAndTheOldNotesStay) {
  ServeChild other;
  ASSERT_EQ(other.status("open 0 " + dataDir + "/Cdesc.qf"), 0);
  // "ADAMS  " "      1" "32": the second note line, read with a single-record lock on key 1.
  ASSERT_EQ(other.status("read 0 205 1 4144414D53202020202020202031" "3332"), 0);
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "Unable to save notes for this case.Please Call Vantor, Inc. for assistance.");
  AnsiString shown = kOldNotes;
  // The held line fails the save with an error box, and the old notes are still whole afterwards.
  EXPECT_FALSE(dm->SaveCaseNotes("ADAMS", "1", shown, "New notes"));
  // The other process closes its file before the notes are read back.
  other.ask("close 0");
  EXPECT_EQ(loaded(), kOldNotes);
  EXPECT_FALSE(dm->CaseDescs_->Active());
}

// Another workstation, a process of its own, stores ADAMS-1's notes after this screen read them:
// a save of the notes as shown writes nothing; a save of other notes is refused, naming both, and
// goes through when made again.
TEST_F(CaseNotes, NotesAnotherWorkstationChangedSinceTheyWereShownAreNotOverwrittenUnseen) {
  AnsiString shown = loaded();
  {
    ServeChild other;
    ASSERT_EQ(other.status("open 0 " + dataDir + "/Cdesc.qf"), 0);
    // "ADAMS  " "      1" "31": the first note line, rewritten there.
    const std::string read = other.ask("read 0 5 1 4144414D53202020202020202031" "3331");
    ASSERT_EQ(read.rfind("0 ", 0), 0u) << read;
    // The record is 140 hex digits; the note text starts at hex place 40 and takes 50 bytes, here
    // overwritten with the new text padded with blanks.
    std::string record = read.substr(2, 140);
    const std::string text = "Changed there";
    for (std::size_t i = 0; i < 50; ++i) {
      static const char* digits = "0123456789ABCDEF";
      const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
      record[40 + 2 * i] = digits[c >> 4];
      record[41 + 2 * i] = digits[c & 15];
    }
    ASSERT_EQ(other.status("update 0 " + record + " 1"), 0);
  }
  const AnsiString theirs = AnsiString("Changed there") + std::string(37, ' ') + "Old two";
  ASSERT_EQ(loaded(), theirs);
  // Trailing blanks make no change from what was shown, so nothing is written and their notes
  // stay.
  EXPECT_TRUE(dm->SaveCaseNotes("ADAMS", "1", shown, shown + "  ")) << "unchanged here: nothing to write";
  EXPECT_EQ(loaded(), theirs);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning,
                 "The notes text was not saved: another workstation changed a field you changed too.\n\n"
                 "Notes: stored \"" + theirs + "\", yours \"Mine\"\n\n"
                 "Your changes are still on the screen. Compare them with the stored values and save again to "
                 "store yours.");
    EXPECT_FALSE(dm->SaveCaseNotes("ADAMS", "1", shown, "Mine"));
  }
  EXPECT_EQ(loaded(), theirs);
  // The refused save sets shown to the stored notes, so the next save of the same text goes
  // through.
  EXPECT_EQ(shown, theirs) << "the stored notes were shown";
  EXPECT_TRUE(dm->SaveCaseNotes("ADAMS", "1", shown, "Mine"));
  EXPECT_EQ(loaded(), "Mine");
}

}  // namespace
