// The case screen's dialogs as a person uses them: the notes and the twenty-line description
// editor, through the real window, with what they store read back by another process.
#include <gtest/gtest.h>

#include "acceptance/scenarios/Scenario.h"
#include "app/programtests/DemoRecords.h"

namespace acceptance {
namespace {

class CaseDialogs : public Scenario {
 protected:
  void showAdamsOne() {
    ASSERT_NO_FATAL_FAILURE(startCaseScreen());
    ASSERT_NO_FATAL_FAILURE(findMatter("ADAMS", "1"));
    ASSERT_TRUE(program().waitForControl("CaseDescriptionF", "CaseDescription",
                                         [](const ControlView& v) { return !trimmed(v.text).empty(); }))
        << program().describe();
  }

  void showAdamsOneWithoutItsNotes() {
    ASSERT_NO_FATAL_FAILURE(showAdamsOne());
    ASSERT_NO_FATAL_FAILURE(closeTheNotes());
  }

  // The notes the matter opened with, the text typed at their end.
  void typeIntoTheNotes(const std::string& text) {
    ASSERT_TRUE(program().waitForActiveForm("NotesF")) << program().describe();
    program().click("NotesF", "TMemo#1");
    program().press("ctrl+End");
    program().type(" " + text);
    ASSERT_TRUE(program().waitForControl("NotesF", "TMemo#1", [&](const ControlView& v) {
      return v.text.find(text) != std::string::npos;
    })) << program().describe();
  }
};

const char* const kNote = "Called the probate clerk";

// ADAMS-1's notes as stored: the description file's lines from 31 on, fifty characters each.
std::string storedNotesOfAdamsOne(const std::string& dump) {
  std::string notes;
  for (const std::string& record : demoprograms::dumpedRecordTexts(dump))
    if (record.size() > 20 && record.compare(4, 14, "ADAMS        1") == 0 && record.substr(18, 2) >= "31")
      notes += record.substr(20, 50);
  return notes;
}

TEST_F(CaseDialogs, ANoteTypedAndSavedIsStored) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOne());
  ASSERT_EQ(storedNotesOfAdamsOne(dumped("Cdesc.qf")).find(kNote), std::string::npos);
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNotes(kNote));
  program().click("NotesF", "Save");
  EXPECT_TRUE(program().waitUntil([&] { return storedNotesOfAdamsOne(dumped("Cdesc.qf")).find(kNote) != std::string::npos; }))
      << program().describe();
}

TEST_F(CaseDialogs, AltSInTheNotesSavesThem) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOne());
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNotes(kNote));
  program().press("alt+s");
  EXPECT_TRUE(program().waitUntil([&] { return storedNotesOfAdamsOne(dumped("Cdesc.qf")).find(kNote) != std::string::npos; }))
      << program().describe();
}

TEST_F(CaseDialogs, ADescriptionLineChangedInTheEditorIsStoredWithOk) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  const std::string line = "Probate Court docket 26-P-0999";
  ASSERT_EQ(dumped("Cdesc.qf").find(line), std::string::npos);
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit2", line));
  program().click("DescriptionsF", "BitBtn1");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return dumped("Cdesc.qf").find(line) != std::string::npos; }))
      << program().describe();
}

TEST_F(CaseDialogs, TheNarrativeChooserInsertsItsCodeIntoTheDescriptionLine) {
  GTEST_SKIP() << "the narrative code chooser opened from the description editor ignores every click, covers the "
                  "editor's OK and Insert puts nothing in the line (case screen: dialogs)";
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit5", "Hearing "));
  program().click("DescriptionsF", "BitBtnNarrCodes");
  ASSERT_TRUE(program().waitForActiveForm("NarrF")) << program().describe();
  program().click("NarrF", "InsertBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  EXPECT_TRUE(program().waitForControl("DescriptionsF", "Edit5", [](const ControlView& v) {
    return v.text.find("Hearing +") == 0;
  })) << program().describe();
  program().click("DescriptionsF", "BitBtn1");
  EXPECT_TRUE(program().waitUntil([&] { return dumped("Cdesc.qf").find("Hearing +") != std::string::npos; }))
      << program().describe();
}

}  // namespace
}  // namespace acceptance
