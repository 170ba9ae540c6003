// The case screen's dialogs as a person uses them: the notes, the twenty-line description
// editor and the narrative chooser beside it, through the real window, with what they store read
// back by another process.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "acceptance/scenarios/Scenario.h"
#include "acceptance/scenarios/TypingPace.h"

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

// The notes in front with the keyboard in their text: a blank and kNote typed at once land after
// the text they hold.
void typeAfterTheNotesText(ProgramWindow& program) {
  ASSERT_TRUE(program.waitForActiveForm("NotesF")) << program.describe();
  ASSERT_TRUE(program.waitForFocus("TMemo#1")) << program.describe();
  const std::string before = program.control("NotesF", "TMemo#1").text;
  ASSERT_EQ(before.find("Inventory filed"), 0u) << before;
  program.type(std::string(" ") + kNote);
  EXPECT_TRUE(program.waitForControl("NotesF", "TMemo#1", [&](const ControlView& v) {
    return v.text == before + " " + kNote;
  })) << program.control("NotesF", "TMemo#1").text;
}

// The notes come up with the matter, ready for typing: what is typed at once follows their text,
// which stays, and Alt+S stores both.
TEST_F(CaseDialogs, WhatIsTypedAsTheNotesComeUpFollowsTheirTextAndAltSSavesIt) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOne());
  ASSERT_NO_FATAL_FAILURE(typeAfterTheNotesText(program()));
  program().press("alt+s");
  EXPECT_TRUE(program().waitUntil([&] {
    const std::string stored = storedNotesOfAdamsOne(dumped("Cdesc.qf"));
    return stored.find("Inventory filed") == 0 && stored.find(kNote) != std::string::npos;
  })) << storedNotesOfAdamsOne(dumped("Cdesc.qf")) << "\n" << program().describe();
}

// Opened by its button, the notes take the keyboard with the cursor after their text.
TEST_F(CaseDialogs, TheNotesButtonPutsTheCursorAfterTheNotesText) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  program().click("CaseF", "BitBtnNotes");
  ASSERT_NO_FATAL_FAILURE(typeAfterTheNotesText(program()));
}

// The notes saved (which brings the case screen forward), brought back by the Notes button, and
// left behind the case screen by "Return to previous screen": the Notes button brings them forward
// again. Done briskly, the second click comes soon after the first, as a double click would.
using CaseDialogsTyping = AtTypingPace<CaseDialogs>;
INSTANTIATE_TEST_SUITE_P(Pace, CaseDialogsTyping, kTypingPaces, typingPaceName);

TEST_P(CaseDialogsTyping, TheNotesButtonBringsForwardTheNotesLeftBehindTheCaseScreen) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOne());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(typeIntoTheNotes(kNote));
  program().press("alt+s");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  for (int time = 1; time <= 2; ++time) {
    SCOPED_TRACE(time);
    program().click("CaseF", "BitBtnNotes");
    ASSERT_TRUE(program().waitForActiveForm("NotesF")) << program().describe();
    program().press("alt+r");
    ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  }
}

// A "+code" in the description shown with its text in the pop-up, which closes on any key, as it
// says ("press any key to exit"): Escape, Enter, Space and a letter, each after the "+" button
// opened it again.
TEST_P(CaseDialogsTyping, AnyKeyClosesTheExpandedDescriptionAsItsPopUpSays) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  typeAtThePace();
  ASSERT_NO_FATAL_FAILURE(retype("CaseDescriptionF", "CaseDescription", "Call +TCC"));
  ASSERT_TRUE(program().waitForControl("CaseDescriptionF", "ExpandSB", [](const ControlView& v) { return v.enabled; }))
      << program().describe();
  for (const char* key : {"Escape", "Return", "space", "x"}) {
    SCOPED_TRACE(key);
    program().click("CaseDescriptionF", "ExpandSB");
    ASSERT_TRUE(program().waitForActiveForm("FullDsc1F")) << program().describe();
    EXPECT_NE(program().control("FullDsc1F", "Memo1").text.find("Telephone conference with client regarding"),
              std::string::npos);
    program().press(key);
    EXPECT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  }
}

// The description editor's "+" buttons pressed one soon after the other, on one line and on two:
// each press opens that line's pop-up, which a key closes.
TEST_P(CaseDialogsTyping, EachQuickPressOfAnEditorLinesPlusShowsThatLine) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  typeAtThePace();
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit2", "Call +TCC"));
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit3", "Wrote +TCC"));
  struct Press {
    const char* button;
    const char* opening;  // the line's own word, before its code written out
  };
  const Press two[] = {{"SpeedButton2", "Call "}, {"SpeedButton3", "Wrote "}};
  for (const auto& [first, second] : {std::pair{two[0], two[0]}, std::pair{two[0], two[1]}}) {
    SCOPED_TRACE(std::string(first.button) + " then " + second.button);
    for (const Press& press : {first, second}) {
      program().click("DescriptionsF", press.button);
      ASSERT_TRUE(program().waitForActiveForm("FullDsc1F")) << press.button << "\n" << program().describe();
      const std::string shown = program().control("FullDsc1F", "Memo1").text;
      EXPECT_EQ(shown.find(press.opening), 0u) << shown;
      EXPECT_NE(shown.find("elephone conference with client"), std::string::npos) << shown;
      program().press("Escape");
      ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
    }
  }
}

// The description editor opened by its letter and typed into at once, as a typist types without
// waiting for it to show: Tab to line 2, the line, Alt+O. Every key reaches the editor, none the
// case screen under it, and the line is stored.
TEST_P(CaseDialogsTyping, KeysTypedAsTheDescriptionEditorOpensReachIt) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  typeAtThePace();
  const std::string lineOne = program().control("CaseDescriptionF", "CaseDescription").text;
  const std::string line = "Typed as the editor opened 26-P-0999";
  program().press("alt+d");
  program().press("Tab");
  program().type(line);
  program().press("alt+o");
  ASSERT_TRUE(program().waitUntil([&] { return dumped("Cdesc.qf").find(line) != std::string::npos; }))
      << program().describe();
  EXPECT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_EQ(program().control("CaseDescriptionF", "CaseDescription").text, lineOne);
}

// Opened by its letter, typed into and left with Escape at once, before it has shown: the letter
// lands in the editor, which Escape (its Cancel) closes, storing nothing; the case screen under it
// never sees a key.
TEST_P(CaseDialogsTyping, EscapeTypedAsTheDescriptionEditorOpensClosesIt) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  typeAtThePace();
  const std::string stored = dumped("Cdesc.qf");
  const std::string lineOne = program().control("CaseDescriptionF", "CaseDescription").text;
  const std::string identifier = program().control("ClientCaseLookF1", "AlternateID").text;
  program().press("alt+d");
  program().type("Z");
  program().press("Escape");
  // Opened again, after the keys before have all been taken: it shows line 1 as stored.
  program().press("alt+d");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  EXPECT_EQ(program().control("DescriptionsF", "Edit1").text, lineOne);
  program().press("Escape");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_EQ(program().control("CaseDescriptionF", "CaseDescription").text, lineOne);
  EXPECT_EQ(program().control("ClientCaseLookF1", "AlternateID").text, identifier);
  EXPECT_EQ(dumped("Cdesc.qf"), stored);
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

TEST_F(CaseDialogs, AltOInTheDescriptionEditorStoresTheLines) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  const std::string line = "Accounting due to the court 26-P-0999";
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit3", line));
  program().press("alt+o");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return dumped("Cdesc.qf").find(line) != std::string::npos; }))
      << program().describe();
}

TEST_F(CaseDialogs, EscapeLeavesTheDescriptionEditorWithoutStoringTheLines) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  const std::string line = "Left with Escape 26-P-0999";
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit3", line));
  program().press("Escape");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  // Opened again, the editor shows the line as stored, and the stored lines never had it.
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  EXPECT_NE(program().control("DescriptionsF", "Edit3").text, line);
  EXPECT_EQ(dumped("Cdesc.qf").find(line), std::string::npos);
}

// The screen rectangle a form covers: its client area with room for the frame and caption the
// window manager draws around it.
struct Covered {
  int left, top, right, bottom;
  bool overlaps(const ControlView& v) const {
    return v.x < right && left < v.x + v.width && v.y < bottom && top < v.y + v.height;
  }
};

Covered coveredBy(const ControlView& client) {
  constexpr int kFrame = 8, kCaption = 40;
  return {client.x - kFrame, client.y - kCaption, client.x + client.width + kFrame, client.y + client.height + kFrame};
}

TEST_F(CaseDialogs, TheNarrativeChooserInsertsItsCodeIntoTheDescriptionLine) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  ASSERT_NO_FATAL_FAILURE(retype("DescriptionsF", "Edit5", "Hearing "));
  program().click("DescriptionsF", "BitBtnNarrCodes");
  ASSERT_TRUE(program().waitForControl("NarrDscF", "-", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  // It leaves the line it serves and the editor's OK and Cancel in sight.
  const Covered chooser = coveredBy(program().control("NarrDscF", "-"));
  for (const char* kept : {"Edit5", "BitBtn1", "BitBtn2"})
    EXPECT_FALSE(chooser.overlaps(program().control("DescriptionsF", kept))) << kept << " is under the chooser";
  // A code found by its first letters, as a user searches the list.
  program().click("NarrDscF", "Edit1");
  ASSERT_TRUE(program().waitForFocus("Edit1")) << program().describe();
  program().type("LR");
  ASSERT_TRUE(program().waitForControl("NarrDscF", "Memo1", [](const ControlView& v) {
    return v.text.find("Legal research") == 0;
  })) << program().describe();
  // And by a click on the list's first row.
  const ControlView list = program().control("NarrDscF", "ListBox1");
  program().clickAt(list.x + 20, list.y + 6);
  ASSERT_TRUE(program().waitForControl("NarrDscF", "Memo1", [](const ControlView& v) {
    return v.text.find("Draft correspondence") == 0;
  })) << program().describe();
  program().click("NarrDscF", "InsertBitBtn");
  EXPECT_TRUE(program().waitForControl("DescriptionsF", "Edit5", [](const ControlView& v) {
    return v.text == "Hearing +DRC";
  })) << program().control("DescriptionsF", "Edit5").text << "\n" << program().describe();
  program().click("NarrDscF", "ExitBitBtn");
  ASSERT_TRUE(program().waitForControl("NarrDscF", "-", [](const ControlView& v) { return !v.showing; }))
      << program().describe();
  // Opened again, it goes by the window manager's close as well; the editor stays.
  program().click("DescriptionsF", "BitBtnNarrCodes");
  ASSERT_TRUE(program().waitForActiveForm("NarrDscF")) << program().describe();
  program().press("alt+F4");
  ASSERT_TRUE(program().waitForControl("NarrDscF", "-", [](const ControlView& v) { return !v.showing; }))
      << program().describe();
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  program().click("DescriptionsF", "BitBtn1");
  ASSERT_TRUE(program().waitForActiveForm("CaseF")) << program().describe();
  EXPECT_TRUE(program().waitUntil([&] { return dumped("Cdesc.qf").find("Hearing +DRC") != std::string::npos; }))
      << program().describe();
}

// The chooser opened from a line in the middle, where it fits neither beside the editor nor over
// it below the line: it still leaves in sight the line, OK and Cancel, the matter the editor
// names, the first line's caption and every line's number.
class NarrativeChooserAtDensity : public CaseDialogs, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override { setScreenDensity(GetParam()); }
};

TEST_P(NarrativeChooserAtDensity, OpensClearOfTheEditorsCaptionsAndLineNumbers) {
  ASSERT_NO_FATAL_FAILURE(showAdamsOneWithoutItsNotes());
  program().click("CaseDescriptionF", "DescriptionBitBtn");
  ASSERT_TRUE(program().waitForActiveForm("DescriptionsF")) << program().describe();
  program().click("DescriptionsF", "Edit10");
  ASSERT_TRUE(program().waitForFocus("Edit10")) << program().describe();
  program().click("DescriptionsF", "BitBtnNarrCodes");
  ASSERT_TRUE(program().waitForControl("NarrDscF", "-", [](const ControlView& v) { return v.showing; }))
      << program().describe();
  const ControlView shown = program().control("NarrDscF", "-");
  const Covered chooser = coveredBy(shown);
  std::vector<std::string> kept = {"Edit10", "BitBtn1", "BitBtn2", "LabelCLCA", "LabelClientName", "Label1"};
  for (int number = 21; number <= 40; ++number) kept.push_back("Label" + std::to_string(number));
  for (const std::string& name : kept) {
    const ControlView control = program().control("DescriptionsF", name);
    ASSERT_TRUE(control.found) << name;
    EXPECT_FALSE(chooser.overlaps(control)) << name << " at " << control.x << "," << control.y << " "
                                            << control.width << "x" << control.height << " is under the chooser at "
                                            << shown.x << "," << shown.y << " " << shown.width << "x" << shown.height;
  }
  EXPECT_TRUE(shown.x >= 0 && shown.y >= 0 && shown.x + shown.width <= program().screenWidth() &&
              shown.y + shown.height <= program().screenHeight())
      << "the chooser off the screen at " << shown.x << "," << shown.y;
}

INSTANTIATE_TEST_SUITE_P(Densities, NarrativeChooserAtDensity, ::testing::Values(96, 120),
                         [](const ::testing::TestParamInfo<int>& info) { return "At" + std::to_string(info.param); });

}  // namespace
}  // namespace acceptance
