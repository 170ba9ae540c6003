// The code picker: the description that follows a typed code, the move on after a full code, and
// the end of the program when the code table cannot be opened.
#include <QTest>
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/LookupComboHelpers.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/CodeLookF.h"
#include "dialogs/tests/PickerFixture.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/testing/LocalApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestDirs.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Each test builds a fresh TCodeLookF and keeps sole ownership of it here, so TearDown controls
// when it is destroyed relative to what PickerFixture set up.
class CodeLookFTest : public PickerFixture {
 protected:
  // Makes the form by class name, as the program's registry does, then gives it a type code before
  // opening its tables. If the cast fails, ASSERT_NE returns only from this helper, so the calling
  // test goes on with a null picker.
  void makePicker(char type) {
    std::unique_ptr<TComponent> made(CreateComponentByClassName("TCodeLookF", nullptr));
    // reset also destroys the picker from an earlier loop iteration, so each case starts from a
    // new form.
    picker.reset(dynamic_cast<TCodeLookF*>(made.release()));
    ASSERT_NE(picker, nullptr);
    dock(picker.get());
    picker->SetTypeCode(type);
    picker->OpenCodeTables();
  }
  std::unique_ptr<TCodeLookF> picker;

  void TearDown() override {
    // The picker is destroyed before the base TearDown runs, while the fixture state it was docked
    // into still exists.
    picker.reset();
    PickerFixture::TearDown();
  }
};

TEST_F(CodeLookFTest, TheFormIsMadeByClassNameWithItsCombosOverItsOwnTables) {
  makePicker('O');
  EXPECT_EQ(picker->Width(), 460);
  EXPECT_EQ(picker->TypeCode(), 'O');
  // Each combo searches one of the form's own two tables: the code combo searches Codes1_ by code,
  // and the description combo searches Codes2_ by DescCode.
  EXPECT_EQ(picker->TableCode->LookupTable(), picker->Codes1_);
  EXPECT_EQ(picker->TableDesc->LookupTable(), picker->Codes2_);
  EXPECT_EQ(picker->TableCode->LookupField(), "code");
  EXPECT_EQ(picker->TableDesc->LookupField(), "DescCode");
  // Codes are at most two characters long, which is why the second typed character makes a full
  // code in the tab test below.
  EXPECT_EQ(picker->TableCode->MaxLength(), 2);
  EXPECT_EQ(picker->TableCode->Tag(), 2);
  EXPECT_EQ(picker->Codes1_->IndexName(), "5");
  EXPECT_EQ(picker->Codes2_->IndexName(), "4");
  bool handled = false;
  // A single 120-unit wheel turn at the origin is reported back as handled.
  picker->OnMouseWheel(picker.get(), {}, 120, TPoint{0, 0}, handled);
  EXPECT_TRUE(handled);
}

TEST_F(CodeLookFTest, TheDescriptionFollowsTheCodeTypedByItsExactLetters) {
  // One of the three flags must be set before the description follows the code, as the next test
  // shows.
  MatterLoaded = true;
  struct Case {
    char type;
    const char* typed;
    const char* shown;
  };
  // Matching is case-exact: "xy" finds nothing although "XY" exists, and "ab" under type 'A' finds
  // nothing although it exists under 'D'. A found code shows its description, two blanks and the
  // code in brackets. An empty or all-blank code empties the description instead of showing NOT
  // FOUND.
  for (const Case& c : {Case{'D', "AB", "Upper AB  (AB)"}, Case{'D', "ab", "Lower ab  (ab)"},
                        Case{'D', "Ab", "Mixed Ab  (Ab)"}, Case{'A', "AB", "Case type AB  (AB)"},
                        Case{'D', "XY", "Only upper XY  (XY)"}, Case{'D', "xy", "NOT FOUND"},
                        Case{'D', "ZZ", "NOT FOUND"}, Case{'D', "#!", "NOT FOUND"}, Case{'A', "ab", "NOT FOUND"},
                        Case{'D', "", ""}, Case{'D', "  ", ""}}) {
    SCOPED_TRACE(std::string(1, c.type) + " " + c.typed);
    makePicker(c.type);
    // The code is first changed to something else and the description set to a marker, so an
    // expected "" proves the typed code cleared "before".
    picker->TableCode->SetText("Q");
    picker->TableDesc->SetText("before");
    picker->TableCode->SetText(c.typed);
    EXPECT_EQ(picker->TableDesc->Text(), c.shown);
  }
}

TEST_F(CodeLookFTest, NothingFollowsTheCodeUnlessAMatterIsLoadedItsEditsShownOrTheCalendarRuns) {
  struct Case {
    bool matter, edits, calendar, follows;
  };
  // Each case sets at most one flag. Any one of them is enough, and only the all-false case leaves
  // the marker in place.
  for (const Case& c : {Case{false, false, false, false}, Case{true, false, false, true},
                        Case{false, true, false, true}, Case{false, false, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.matter << c.edits << c.calendar);
    MatterLoaded = c.matter;
    HeaderEditsShown = c.edits;
    CalendarParameter = c.calendar;
    makePicker('D');
    picker->TableDesc->SetText("before");
    picker->TableCode->SetText("AB");
    EXPECT_EQ(picker->TableDesc->Text(), c.follows ? "Upper AB  (AB)" : "before");
  }
}

TEST_F(CodeLookFTest, TheSecondCharacterTypedPostsOneTabAndHidesTheDescriptionsList) {
  MatterLoaded = true;
  struct Case {
    const char* typed;
    const char* shown;
  };
  // A code of the table is completed as its first character is typed, so its second character
  // types over the completion without altering the text; it is a full code all the same.
  for (const Case& c : {Case{"ZZ", "NOT FOUND"}, Case{"AB", "Upper AB  (AB)"}}) {
    SCOPED_TRACE(c.typed);
    makePicker('D');
    int tabs = 0;
    // Counts every Tab key-down that passes through the application's message loop. The returned
    // hook is restored afterwards so later code sees the hook it had before.
    const TMessageEvent previous = qn::ui::setApplicationMessageHook([&](TMsg& msg, bool&) {
      if (msg.Message == WM_KEYDOWN && msg.WParam == VK_TAB) ++tabs;
    });
    picker->TableCode->SetFocus();
    ASSERT_TRUE(picker->TableCode->Focused());
    // Real key clicks on the combo's window run its key handling, which SetText would bypass.
    QTest::keyClicks(picker->TableCode->Window(), QString(QChar(c.typed[0])));
    // Posted messages, the Tab among them, are delivered only when the queue is pumped, so the
    // count is taken after this.
    Application->ProcessMessages();
    EXPECT_EQ(tabs, 0) << "one character is not a full code";
    // The list is shown on purpose so the test can see the full code hide it.
    picker->TableDesc->DropDownList()->SetVisible(true);
    QTest::keyClicks(picker->TableCode->Window(), QString(QChar(c.typed[1])));
    Application->ProcessMessages();
    // The hook captures the local counter by reference, so it is removed before the test reads
    // that counter.
    qn::ui::setApplicationMessageHook(previous);
    EXPECT_EQ(picker->TableCode->Text(), c.typed);
    EXPECT_EQ(tabs, 1);
    EXPECT_FALSE(picker->TableDesc->DropDownList()->Visible());
    EXPECT_FALSE(picker->TableCode->ShowMatchText());
    // "ZZ" is in no table, yet as a two-character code it still posts exactly one Tab.
    EXPECT_EQ(picker->TableDesc->Text(), c.shown);
  }
}

TEST_F(CodeLookFTest, EnteringRemembersTheFirstDropDownCountForEveryPicker) {
  makePicker('D');
  // Count 9 and match text off are set before entering, so the test can see entry record the first
  // and restore the second.
  picker->TableCode->SetDropDownCount(9);
  picker->TableCode->SetShowMatchText(false);
  picker->TableCode->SetText("AB");
  picker->EnterLookupField(picker->TableCode);
  EXPECT_EQ(CodeLookDropDownCount, 9);
  EXPECT_TRUE(picker->TableCode->ShowMatchText());
  // Entering selects the whole two-character code.
  EXPECT_EQ(picker->TableCode->SelLength(), 2);
  picker->TableDesc->SetDropDownCount(3);
  picker->EnterLookupField(picker->TableDesc);
  // CodeLookDropDownCount is a global. The description combo's 3 does not replace the 9 taken at
  // the first entry.
  EXPECT_EQ(CodeLookDropDownCount, 9) << "only the first entry counts";
  picker->TableCodeDropDown(picker->TableDesc);
  // Dropping down applies the remembered 9 over the combo's own 3.
  EXPECT_EQ(picker->TableDesc->DropDownCount(), 9);
}

TEST_F(CodeLookFTest, TheFirstKeysIntoAnEmptyCodeAreRecordedLowerCaseUnlessShifted) {
  makePicker('D');
  struct Case {
    const char* text;
    WORD key;
    TShiftState shift;
    unsigned char first, second;
  };
  for (const Case& c : {Case{"", 'A', {}, 'a', 0}, Case{"", 'A', {ssShift}, 'A', 0}, Case{"", '7', {}, '7', 0},
                        Case{"", VK_LEFT, {}, 9, 9}}) {
    // Both slots are primed with 9, a value no case writes, so a key that records nothing leaves
    // 9, 9 visible.
    LookupComboMatchPair[0] = LookupComboMatchPair[1] = 9;
    picker->TableCode->SetText(c.text);
    WORD key = c.key;
    picker->TableCodeKeyDown(picker->TableCode, key, c.shift);
    // A letter typed into an empty code is stored lower-case unless Shift is held. A digit is
    // stored as is. The second slot is zeroed, and a cursor key touches neither slot.
    EXPECT_EQ(LookupComboMatchPair[0], c.first) << c.key;
    EXPECT_EQ(LookupComboMatchPair[1], c.second) << c.key;
  }
  // With one character already recorded, the next key fills the second slot, lower-cased in the
  // same way.
  LookupComboMatchPair[0] = 'a';
  LookupComboMatchPair[1] = 0;
  picker->TableCode->SetText("a");
  WORD key = 'B';
  picker->TableCodeKeyDown(picker->TableCode, key, {});
  EXPECT_EQ(LookupComboMatchPair[1], 'b');
  // The pair is global and is cleared so no later test inherits it.
  LookupComboMatchPair[0] = LookupComboMatchPair[1] = 0;
}

TEST_F(CodeLookFTest, AMissingCodeTableIsToldAndEndsTheProgram) {
  const qn::ui::testing::LocalApplication ending;
  // An empty scratch folder as the lookup data directory makes the code table impossible to open.
  LookupDataDir = qn::testing::makeScratchDir("no-code-table");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Unable to open the file YTable.qf.\rPlease Call Vantor, Inc. for assistance.");
  // Built directly rather than through makePicker, so OpenCodeTables runs only here, on an
  // undocked form.
  TCodeLookF form(nullptr);
  form.OpenCodeTables();
  // The failure is recorded in the global flag and also ends the application.
  EXPECT_TRUE(CodeTablesOpenFailed);
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
}  // namespace dialogs_test
