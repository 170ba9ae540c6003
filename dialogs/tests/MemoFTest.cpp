// The description editor: its keys, the case change, the calendar's length limit, the spell
// check, the electronic-billing codes and the check of a code left.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "core/Globals.h"
#include "core/SpellEngine.h"
#include "core/TransactionEntry.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "dialogs/tests/PickerFixture.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/Clock.h"
#include "framework/ui/controls/CheckBox.h"
#include "framework/ui/kernel/IntervalTimer.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/menus/PopupMenu.h"
#include "editors/DBLookupCombo.h"
#include "editors/RichEditForm.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/SpeedButton.h"
#include "framework/ui/controls/TextLabel.h"
#include "framework/ui/kernel/Application.h"
#include "framework/ui/kernel/KeyRoute.h"
#include "framework/ui/controls/ListBox.h"
#include "framework/ui/kernel/Messages.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/kernel/WinControl.h"
#include "framework/ui/testing/ScriptedDialogs.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "testing/TestDirs.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Fixture for the description panel. It creates a TMemoF through the class registry, checks that
// it really is one, sets the global MemoF to it and docks it on the host. Tear-down destroys the
// panel before the base fixture ends and puts ProgramDir back at the executable folder, because
// the spell tests point it at a scratch folder.
class MemoFTest : public PickerFixture {
 protected:
  void SetUp() override {
    PickerFixture::SetUp();
    // The panel is built from its class name, so it must be registered. If the registry makes
    // something else, the dynamic_cast yields null and the assertion below stops the test.
    std::unique_ptr<TComponent> made(CreateComponentByClassName("TMemoF", nullptr));
    memo.reset(dynamic_cast<TMemoF*>(made.release()));
    ASSERT_NE(memo, nullptr);
    // Code that reaches the panel through the global MemoF finds this instance.
    MemoF = memo.get();
    dock(memo.get(), 60);
  }
  void TearDown() override {
    // Destroyed before the base tear-down, while the host it is docked on still exists.
    memo.reset();
    ProgramDir = ExecutableFolder();
    PickerFixture::TearDown();
  }
  // Looks up a popup menu entry of the description by component name. It returns the first match,
  // or nullptr when no entry has that name.
  TMenuItem* popupItem(const char* name) {
    auto* popup = dynamic_cast<TPopupMenu*>(memo->Description->PopupMenu());
    for (int i = 0; i < popup->Items()->Count(); ++i)
      if (popup->Items()->Items(i)->Name() == name) return popup->Items()->Items(i);
    return nullptr;
  }
  std::unique_ptr<TMemoF> memo;
};

// The starting state: field tags, zeroed values, hidden extras, the billing button caption, a 500
// ms timer, and the U and L shortcuts on the case entries of the popup.
TEST_F(MemoFTest, ThePanelStartsWithZeroValuesAndItsFieldsTagged) {
  EXPECT_EQ(memo->Tag(), 500);
  EXPECT_EQ(memo->Description->Tag(), 570);
  for (TdcDBSpinEdit* value : {memo->Hours, memo->Rate, memo->Amount}) EXPECT_EQ(value->Text(), "0.00");
  EXPECT_EQ(memo->Hours->Tag(), 540);
  EXPECT_EQ(memo->Rate->Tag(), 550);
  EXPECT_EQ(memo->Amount->Tag(), 560);
  // The global billable hours hold the same "0.00" text as the Hours field.
  EXPECT_EQ(BillableFields.Hours, "0.00");
  EXPECT_FALSE(memo->RateInfoBitBtn->Visible());
  EXPECT_FALSE(memo->CBNonApplied->Visible());
  EXPECT_EQ(memo->OptFieldsBitBtn->Caption(), "&BILLABLE FIELDS");
  EXPECT_EQ(memo->Timer1->Interval(), 500u);
  // Asserted first, so a missing entry stops the test before its ShortCut is read through a null
  // pointer.
  ASSERT_NE(popupItem("UpperCase1"), nullptr);
  EXPECT_EQ(popupItem("UpperCase1")->ShortCut()->Key, 'U');
  EXPECT_EQ(popupItem("LowerCase1")->ShortCut()->Key, 'L');
  EXPECT_NE(popupItem("SpellCheck1"), nullptr) << "in the case screen";
}

// Each code box lists "<blank>" first, then one "code text" line for each table row. So the
// activity box with its two codes holds three items, and the expense box with one code holds two.
TEST_F(MemoFTest, TheCodeBoxesListTheTablesTaskActivityAndExpenseCodes) {
  ASSERT_EQ(memo->ComboBoxTask->Items()->Count(), 2);
  EXPECT_EQ(memo->ComboBoxTask->Items()->Strings(0), "<blank>");
  EXPECT_EQ(memo->ComboBoxTask->Items()->Strings(1), "T100 Litigation task");
  ASSERT_EQ(memo->ComboBoxActivity->Items()->Count(), 3);
  EXPECT_EQ(memo->ComboBoxActivity->Items()->Strings(1), "A101 Plan and prepare");
  EXPECT_EQ(memo->ComboBoxActivity->Items()->Strings(2), "A102 Research");
  EXPECT_EQ(memo->ComboBoxExpense->Items()->Count(), 2);
}

// An "=" into an empty description copies PreviousDescription and is swallowed (the key becomes
// 0). Once there is text, "=" passes through unchanged. With CapitaliseDescription set, a typed
// letter comes back in upper case.
TEST_F(MemoFTest, EqualsInAnEmptyDescriptionCopiesThePreviousOneAndIsTypedElsewhere) {
  PreviousDescription = "Drafted the will";
  char key = '=';
  memo->DescriptionKeyPress(memo->Description, key);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(memo->Description->Text(), "Drafted the will");
  key = '=';
  memo->DescriptionKeyPress(memo->Description, key);
  EXPECT_EQ(key, '=');
  // The handler is called directly, so the passed key is never inserted. Only the key it hands
  // back shows what the edit would receive.
  EXPECT_EQ(memo->Description->Text(), "Drafted the will");
  TransactionEntry.CapitaliseDescription = true;
  key = 'q';
  memo->DescriptionKeyPress(memo->Description, key);
  EXPECT_EQ(key, 'Q');
}

// Run with and without PreviousDescriptionHadCodes. A copy marks PreviousDescriptionCopied and
// CopiedDescriptionCodes only when the previous description had codes.
TEST_F(MemoFTest, EqualsMarksTheCopyAndItsCodesWhenThePreviousDescriptionCameWithCodes) {
  PreviousDescription = "+AB  the judge";
  for (bool hadCodes : {false, true}) {
    SCOPED_TRACE(hadCodes);
    TransactionEntry.PreviousDescriptionHadCodes = hadCodes;
    // Both flags are cleared before each pass, so what is read below comes from this pass alone.
    TransactionEntry.PreviousDescriptionCopied = TransactionEntry.CopiedDescriptionCodes = false;
    // Emptied, because "=" copies only into an empty description.
    memo->Description->SetText("");
    char key = '=';
    memo->DescriptionKeyPress(memo->Description, key);
    EXPECT_EQ(memo->Description->Text(), "+AB  the judge");
    EXPECT_EQ(TransactionEntry.PreviousDescriptionCopied, hadCodes);
    EXPECT_EQ(TransactionEntry.CopiedDescriptionCodes, hadCodes);
    // Cleared again, so the second "=" shows that a key typed into existing text sets nothing.
    TransactionEntry.PreviousDescriptionCopied = TransactionEntry.CopiedDescriptionCodes = false;
    key = '=';
    memo->DescriptionKeyPress(memo->Description, key);
    EXPECT_FALSE(TransactionEntry.PreviousDescriptionCopied) << "typed into a description, \"=\" copies nothing";
  }
}

// Hours that are modified but not yet taken pull the focus back when it moves to Rate, Amount, a
// lookup combo or a control named DateEdit. The description still receives focus, and unmodified
// hours let focus go anywhere.
TEST_F(MemoFTest, HoursNotYetTakenKeepTheFocusFromLookupsAndValuesOnly) {
  struct Case {
    bool modified;
    int to;  // 0 rate, 1 amount, 2 description, 3 a lookup combo, 4 a control named DateEdit
    bool back;
  };
  // The extra targets sit at x 600, off the panel, on the host itself. Only their class or their
  // name can make the focus return.
  auto* lookup = new TdcDBLookupCombo(host.get());
  lookup->SetParent(host.get());
  lookup->SetBounds(600, 0, 60, 22);
  auto* dateEdit = new TEdit(host.get());
  dateEdit->SetParent(host.get());
  // Matched by its name only; it is a plain TEdit.
  dateEdit->SetName("DateEdit");
  dateEdit->SetBounds(600, 30, 60, 22);
  TWinControl* targets[] = {memo->Rate, memo->Amount, memo->Description, lookup, dateEdit};
  for (const Case& c : {Case{true, 0, true}, Case{true, 1, true}, Case{true, 2, false}, Case{true, 3, true},
                        Case{true, 4, true}, Case{false, 0, false}, Case{false, 3, false}}) {
    SCOPED_TRACE(testing::Message() << c.modified << " " << c.to);
    memo->Hours->SetFocus();
    ASSERT_TRUE(memo->Hours->Focused());
    // Marks the hours as edited or not, which alone decides whether focus returns.
    memo->Hours->SetModified(c.modified);
    targets[c.to]->SetFocus();
    // Exactly one of the two holds the focus, so the target's focus is the inverse of the return.
    EXPECT_EQ(memo->Hours->Focused(), c.back);
    EXPECT_EQ(targets[c.to]->Focused(), !c.back);
  }
}

// A case change needs a selection, and that selection may not contain a '+'. With "met +AB  the
// judge", characters 0 to 7 are "met +AB " and are refused. Characters 9 to 17 are "the judge" and
// are upper-cased; then characters 9 to 11 are lowered back to "the".
TEST_F(MemoFTest, TheCaseChangeNeedsASelectionWithoutAPlus) {
  memo->Description->SetText("met +AB  the judge");
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "Nothing to do!  Please select some text.");
    // The popup entry is passed as Sender, and it decides upper or lower case.
    memo->ChangeSelectionCase(popupItem("UpperCase1"));
  }
  memo->Description->SetSelStart(0);
  memo->Description->SetSelLength(8);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, "Text to be edited cannot contain a '+'.");
    memo->ChangeSelectionCase(popupItem("UpperCase1"));
  }
  // A refused change leaves the text as it was.
  EXPECT_EQ(memo->Description->Text(), "met +AB  the judge");
  memo->Description->SetSelStart(9);
  memo->Description->SetSelLength(9);
  memo->ChangeSelectionCase(popupItem("UpperCase1"));
  EXPECT_EQ(memo->Description->Text(), "met +AB  THE JUDGE");
  memo->Description->SetSelStart(9);
  memo->Description->SetSelLength(3);
  memo->ChangeSelectionCase(popupItem("LowerCase1"));
  EXPECT_EQ(memo->Description->Text(), "met +AB  the JUDGE");
}

// In calendar mode, 491 characters pass silently. Reaching 492 brings the custom message, and so
// does each further change, so 492 and then 493 make exactly two boxes.
TEST_F(MemoFTest, InCalendarModeTheFourHundredNinetySecondCharacterAndEveryChangeAfterItAreTold) {
  CalendarParameter = true;
  // Set before the scripted boxes exist, so that no box is expected for this length.
  memo->Description->SetText(AnsiString(491, 'a'));
  ScriptedMessageBoxes boxes;
  const AnsiString text = "you have reached the maximum number of characters that you may enter here.";
  boxes.expect(mtCustom, text).expect(mtCustom, text);
  memo->Description->SetText(AnsiString(492, 'a'));
  memo->Description->SetText(AnsiString(493, 'a'));
  EXPECT_EQ(boxes.shown().size(), 2u);
}

// Setting "x" first makes the later "" an actual change of text. Emptying the description then
// clears UnexpandedDescription.
TEST_F(MemoFTest, EmptyingTheDescriptionInTheCaseScreenForgetsTheTypedText) {
  UnexpandedDescription = "+AB ";
  memo->Description->SetText("x");
  memo->Description->SetText("");
  EXPECT_EQ(UnexpandedDescription, "");
}

// Fixture for the spell check. It loads the engine and installs scripted dialogs in place of its
// own, and ProgramDir becomes an empty scratch folder. So the lexicon ssceam.tlx exists only in
// tests that write it.
class SpellCheckTest : public MemoFTest {
 protected:
  void SetUp() override {
    MemoFTest::SetUp();
    engine = LoadedSpellEngine();
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(engine->InstallDialogs, nullptr);
    // The lambda captures nothing, so it records into static members. It stores the parent handle,
    // the control handle and the selected-only flag, and it reads how the checked rich edit looks
    // at that moment.
    calls.CheckCtrlDlg = [](std::uint32_t parent, std::uint32_t control, std::int16_t selectedOnly) -> std::int16_t {
      checks.push_back({parent, control, static_cast<std::uint32_t>(selectedOnly)});
      // What the checked control shows while the check runs.
      if (auto* edit = dynamic_cast<TCustomRichEdit*>(FindControlByHandle(control)))
        shownWhileChecking = {edit->ScrollBars(), !edit->HideSelection()};
      return 0;
    };
    // The lexicon and options dialogs do nothing and return 0.
    calls.EditLexDlg = [](std::uint32_t) -> std::int16_t { return 0; };
    calls.OptionsDlg = [](std::uint32_t) -> std::int16_t { return 0; };
    engine->InstallDialogs(&calls);
    // The statics outlive each test, so they are reset here after the install.
    checks.clear();
    shownWhileChecking = {ssNone, false};
    ProgramDir = qn::testing::makeScratchDir("spell-program");
  }
  void TearDown() override {
    // Without an engine the set-up has already failed the test; the tear-down only ends it.
    if (engine && engine->InstallDialogs) engine->InstallDialogs(nullptr);
    MemoFTest::TearDown();
  }
  const SpellEngineCalls* engine = nullptr;
  SpellEngineDialogCalls calls{};
  // Static inline so the captureless callback can reach them. Each entry holds parent, control and
  // the selected-only flag.
  static inline std::vector<std::array<std::uint32_t, 3>> checks;
  static inline std::pair<TScrollStyle, bool> shownWhileChecking{ssNone, false};
};

// With a lexicon present, an expanded description still gets only the information box, and the
// engine is never called.
TEST_F(SpellCheckTest, AnExpandedDescriptionIsNotChecked) {
  std::ofstream(ProgramDir + "/ssceam.tlx") << "lexicon";
  DescriptionExpanded = true;
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Please 'unexpand' your description\r\nbefore running the spell checker.");
  memo->SBSpellCheckClick(nullptr);
  EXPECT_TRUE(checks.empty());
}

// With no lexicon in the program folder, a warning names that folder and nothing is checked.
TEST_F(SpellCheckTest, WithoutTheLexiconTheFilesAreAskedForAndNothingIsChecked) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, SpellFilesMissingText());
  memo->SBSpellCheckClick(nullptr);
  EXPECT_TRUE(checks.empty());
  EXPECT_NE(SpellFilesMissingText().find("placed in the program folder: " + ProgramDir + "."), AnsiString::npos);
}

// One check runs on the whole description, with flag 0, the panel as parent and the description as
// control. During the check both scroll bars and the selection show. Afterwards the selection is
// hidden again and the scroll bars are back at ssVertical.
TEST_F(SpellCheckTest, WithTheLexiconTheEngineChecksTheDescriptionInThePanel) {
  std::ofstream(ProgramDir + "/ssceam.tlx") << "lexicon";
  memo->Description->SetScrollBars(ssVertical);
  memo->SBSpellCheckClick(nullptr);
  ASSERT_EQ(checks.size(), 1u);
  EXPECT_EQ(checks[0][0], static_cast<std::uint32_t>(memo->Handle()));
  EXPECT_EQ(checks[0][1], static_cast<std::uint32_t>(memo->Description->Handle()));
  EXPECT_EQ(checks[0][2], 0u);
  EXPECT_EQ(shownWhileChecking.first, ssBoth);
  EXPECT_TRUE(shownWhileChecking.second) << "the selection shows during the check";
  EXPECT_TRUE(memo->Description->HideSelection());
  EXPECT_EQ(memo->Description->ScrollBars(), ssVertical);
}

// When the engine throws, the exception leaves the click. The selection hiding, the ssVertical
// scroll bars and the screen cursor are put back all the same.
TEST_F(SpellCheckTest, AFailingCheckStillTakesBackTheSelectionTheScrollBarsAndTheCursor) {
  std::ofstream(ProgramDir + "/ssceam.tlx") << "lexicon";
  calls.CheckCtrlDlg = [](std::uint32_t, std::uint32_t, std::int16_t) -> std::int16_t {
    throw std::runtime_error("the engine failed");
  };
  // Installed again after the change, so the click meets the throwing callback.
  engine->InstallDialogs(&calls);
  // Read before the click, so the cursor can be compared with what was there.
  const TCursor cursor = Screen->Cursor();
  EXPECT_THROW(memo->SBSpellCheckClick(nullptr), std::runtime_error);
  EXPECT_TRUE(memo->Description->HideSelection());
  EXPECT_EQ(memo->Description->ScrollBars(), ssVertical);
  EXPECT_EQ(Screen->Cursor(), cursor);
}

// A code not in the table is reported once and recorded under the combo's name. Another exit 499
// ms later stays silent. After 499 + 2 = 501 ms, past the 500 ms window, it is reported again. The
// clock is a manual one, put back at the end.
TEST_F(MemoFTest, ACodeNotInTheTableIsToldAtMostOnceWithinHalfASecond) {
  qn::ManualClock clock(10000);
  qn::setClock(&clock);
  memo->ComboBoxActivity->SetText("ZZZ");
  const AnsiString text = "The code ZZZ is not in the table. Please make a different selection.";
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, text);
    memo->ComboBoxExit(memo->ComboBoxActivity);
    EXPECT_EQ(TransactionEntry.RejectedCodes["ComboBoxActivity"], "ZZZ");
    // Only the combo that was left records a rejected code.
    EXPECT_EQ(TransactionEntry.RejectedCodes.count("ComboBoxTask"), 0u);
    clock.advance(499);
    memo->ComboBoxExit(memo->ComboBoxActivity);
    EXPECT_EQ(boxes.shown().size(), 1u);
  }
  clock.advance(2);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtError, text);
    memo->ComboBoxExit(memo->ComboBoxActivity);
  }
  qn::setClock(nullptr);
}

// Leaving the activity combo for a control named TableCode, TableDesc or ExitBitBtn checks
// nothing. A control with any other name, such as "Elsewhere", gets the rejection.
TEST_F(MemoFTest, LeavingACodeForTheNarrativePickerOrTheExitButtonChecksNothing) {
  qn::ManualClock clock(10000);
  qn::setClock(&clock);
  struct Case {
    const char* to;
    bool told;
  };
  for (const Case& c : {Case{"TableCode", false}, Case{"TableDesc", false}, Case{"ExitBitBtn", false},
                        Case{"Elsewhere", true}}) {
    SCOPED_TRACE(c.to);
    auto target = std::make_unique<TEdit>(host.get());
    target->SetParent(host.get());
    target->SetName(c.to);
    target->SetBounds(600, 0, 60, 22);
    memo->ComboBoxActivity->SetFocus();
    ASSERT_TRUE(memo->ComboBoxActivity->Focused());
    memo->ComboBoxActivity->SetText("ZZZ");
    ScriptedMessageBoxes boxes;
    if (c.told) boxes.expect(mtError, "The code ZZZ is not in the table. Please make a different selection.");
    target->SetFocus();
    EXPECT_EQ(boxes.shown().size(), c.told ? 1u : 0u);
    // Before the iteration destroys the target, the code is cleared and the focus moves to the
    // description.
    memo->ComboBoxActivity->SetText("");
    memo->Description->SetFocus();
    // 600 ms moves the next case past the 500 ms quiet window.
    clock.advance(600);
  }
  qn::setClock(nullptr);
}

// A listed code puts its text, "Research", in the combo's hint. With ActivityTextAsPrefix set,
// that text plus a blank becomes the description prefix. When CodesRequired is set, leaving an
// empty code brings the error asking for a table code.
TEST_F(MemoFTest, ACodeOfTheListTakesItsTextAndTheActivityMayBeginTheDescription) {
  qn::ManualClock clock(10000);
  qn::setClock(&clock);
  TransactionEntry.ActivityTextAsPrefix = true;
  memo->ComboBoxActivity->SetText("A102");
  // Nothing is expected yet, so the valid code must raise no box.
  ScriptedMessageBoxes boxes;
  memo->ComboBoxExit(memo->ComboBoxActivity);
  EXPECT_EQ(memo->ComboBoxActivity->Hint(), "Research");
  EXPECT_EQ(TransactionEntry.DescriptionPrefix, "Research ");
  // Moves past the 500 ms window, so the required-code check below is not suppressed.
  clock.advance(600);
  TransactionEntry.CodesRequired = true;
  memo->ComboBoxTask->SetText("");
  boxes.expect(mtError, "You must select a code from the table.");
  memo->ComboBoxExit(memo->ComboBoxTask);
  qn::setClock(nullptr);
}

// With Kind 8, a negative amount warns and checks CBNonApplied. A second negative amount adds no
// box, since the box is already checked.
TEST_F(MemoFTest, ADebitRetainerTransferMustBeNonApplied) {
  TransactionEntry.Kind = 8;
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Debit retainer transfers must be non-applied.");
  memo->Amount->SetText("-5.00");
  EXPECT_TRUE(memo->CBNonApplied->Checked());
  memo->Amount->SetText("-6.00");
  EXPECT_EQ(boxes.shown().size(), 1u) << "once non-applied, nothing more is said";
}

// The rate information button hides depending on which field changes. With Kind 1 and no fixed
// amount, only a change of rate hides it. With a fixed amount, only a change of amount does. With
// Kind 2, a change of hours hides it.
TEST_F(MemoFTest, TheRateInformationGoesWhenTheValueThatDecidedTheRateChanges) {
  struct Case {
    int kind;
    bool fixed;
    int field;  // 0 hours, 1 rate, 2 amount
    bool hidden;
  };
  for (const Case& c : {Case{1, false, 1, true}, Case{1, false, 2, false}, Case{1, false, 0, false},
                        Case{1, true, 2, true}, Case{1, true, 1, false}, Case{2, false, 0, true}}) {
    TransactionEntry.Kind = c.kind;
    TransactionEntry.FixedAmount = c.fixed;
    // Shown again in each case, so each case starts from a visible button.
    memo->RateInfoBitBtn->SetVisible(true);
    TdcDBSpinEdit* fields[] = {memo->Hours, memo->Rate, memo->Amount};
    // Appending "1" makes a real change of the value.
    fields[c.field]->SetText(fields[c.field]->Text() + "1");
    EXPECT_EQ(memo->RateInfoBitBtn->Visible(), !c.hidden) << c.kind << c.fixed << c.field;
  }
}

// Placed in the case window, the panel shows only the description, in maroon, with the hours, the
// billing button and the code row hidden.
TEST_F(MemoFTest, InTheCaseWindowOnlyTheDescriptionShows) {
  memo->PlaceInCaseWindow(300, 900);
  EXPECT_EQ(memo->Top(), 300);
  EXPECT_EQ(memo->Left(), 1);
  EXPECT_EQ(memo->Width(), 885);
  EXPECT_EQ(memo->Height(), 0);
  EXPECT_FALSE(memo->Hours->Visible());
  EXPECT_FALSE(memo->OptFieldsBitBtn->Visible());
  EXPECT_EQ(memo->Description->Font()->Color(), clMaroon);
  // Placed as the program starts on the case screen or on the calendar, the calendar's
  // description shows the same: the billing row stays hidden either way.
  for (const bool calendar : {false, true}) {
    SCOPED_TRACE(calendar);
    CalendarParameter = calendar;
    memo->PlaceInCaseWindow(300, 900);
    for (TControl* billing : std::initializer_list<TControl*>{memo->ComboBoxTask, memo->ComboBoxActivity,
                                                             memo->LabelTask, memo->LabelActivity})
      EXPECT_FALSE(billing->Visible()) << billing->Name();
  }
  // Given its height, the description fills it between its two tools, clear of both.
  memo->SetHeight(68);
  // Given a height of 68 and shown, the layout runs, so the bounds read below are the laid-out
  // ones.
  memo->Show();
  const TRect text = memo->Description->BoundsRect();
  EXPECT_EQ(text.Top, 0);
  EXPECT_EQ(text.Bottom, memo->Panel1->ClientHeight());
  for (TControl* tool : std::initializer_list<TControl*>{memo->SpeedButton1, memo->SBDescFont}) {
    EXPECT_TRUE(intersectionOf(tool->BoundsRect(), text).IsEmpty()) << tool->Name();
    EXPECT_LE(tool->Left() + tool->Width(), memo->Panel1->ClientWidth()) << tool->Name();
    EXPECT_LE(tool->Top() + tool->Height(), memo->Panel1->ClientHeight()) << tool->Name();
  }
  // The large-editor button lies left of the text and the font button right of it.
  EXPECT_LT(memo->SpeedButton1->Left(), text.Left);
  EXPECT_GT(memo->SBDescFont->Left(), text.Left);
}

}  // namespace
}  // namespace dialogs_test

namespace dialogs_test {
namespace {

// The large editor shows the narrative codes in a list to the right of the text. Each list line is
// the code padded to 6, then "met with client" (15 characters) padded to 120, then the type "F".
// The shared NarrativeList, with its 3-wide code column, is left as it was.
TEST_F(MemoFTest, TheLargeEditorListsTheNarrativeCodesBesideTheText) {
  NarrativeList = {NarrativeListEntry("AB", "met with client", "F"), NarrativeListEntry("C", "court", "F")};
  // Marked as built, so the editor uses the list set here.
  NarrativeListBuilt = true;
  std::vector<std::string> listed;
  bool shown = false, beside = false;
  memo->Description->OnCreateDialog = [&](TObject*, TForm* form) {
    // Deferred, so it runs once the editor form is up. It reads the list and then ends the dialog
    // with mrCancel.
    qn::ui::postCall([&, form] {
      auto* editor = static_cast<TdcRichEditForm*>(form);
      shown = editor->EditorList->Visible();
      for (int i = 0; i < editor->EditorList->Items()->Count(); ++i) listed.push_back(editor->EditorList->Items()->Strings(i));
      beside = editor->EditorList->Left() >= editor->Editor()->Left() + editor->Editor()->Width() &&
               editor->EditorList->Width() > 0;
      editor->SetModalResult(mrCancel);
    });
  };
  memo->SpeedButton1Click(memo->SpeedButton1);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(beside);
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], "AB    met with client" + std::string(120 - 15, ' ') + "F");
  EXPECT_EQ(listed[1].substr(0, 11), "C     court");
  EXPECT_EQ(NarrativeList[0].substr(0, 6), "AB met") << "the shared list is left as it is";
  // Global list state is put back for later tests.
  NarrativeList.clear();
  NarrativeListBuilt = false;
}

// FormSizeOption sets the large editor's size from the host: 1 adds a seventh, 2 keeps the host's
// size and 0 adds a third. For a client width of 700, option 1 gives 700 + 100 = 800 and option 0
// gives 700 + 233 = 933. Only a pending entry, in the last case, starts Timer1. At 500 ms that
// timer sends Tab then Return, sets CommitPending and stops.
TEST_F(MemoFTest, TheLargeEditorIsSizedByTheSizeOptionAndAPendingEntryIsCommittedHalfASecondAfter) {
  qn::ManualClock clock(10000);
  qn::setClock(&clock);
  struct Case {
    int option;
    int width, height;
  };
  const int w = host->ClientWidth(), h = host->Height();
  for (const Case& c : {Case{1, w + w / 7, h + h / 7}, Case{2, w, h}, Case{0, w + w / 3, h + h / 3}}) {
    FormSizeOption = c.option;
    // Only the last case, option 0, leaves the timer running when the loop ends.
    TransactionEntry.EntryPending = c.option == 0;
    memo->Description->SetText("Drafted");
    memo->Description->OnCreateDialog = [](TObject*, TForm* form) {
      qn::ui::postCall([form] {
        auto* editor = static_cast<TdcRichEditForm*>(form);
        editor->Editor()->SetSelStart(editor->Editor()->TextLength());
        editor->Editor()->SetSelText(" the will");
        editor->Editor()->SetModified(true);
        editor->SetModalResult(mrOk);
      });
    };
    memo->SpeedButton1Click(memo->SpeedButton1);
    EXPECT_EQ(memo->Description->EditorPosition.Width, c.width) << c.option;
    EXPECT_EQ(memo->Description->EditorPosition.Height, c.height) << c.option;
    EXPECT_EQ(memo->Description->Text(), "Drafted the will");
    // The caret ends at the end, after the 16 characters of "Drafted the will".
    EXPECT_EQ(memo->Description->SelStart(), 16);
    EXPECT_EQ(memo->Timer1->Enabled(), c.option == 0);
  }
  std::vector<std::intptr_t> keys;
  // The hook records each key-down and handles every message, so the sent keys never reach a
  // control.
  const TMessageEvent previous = qn::ui::setApplicationMessageHook([&](TMsg& msg, bool& handled) {
    if (msg.Message == WM_KEYDOWN) keys.push_back(msg.WParam);
    handled = true;
  });
  // One millisecond short of the 500 ms interval, the commit must not have happened yet.
  clock.advance(499);
  Application->ProcessMessages();
  EXPECT_FALSE(TransactionEntry.CommitPending);
  clock.advance(1);
  Application->ProcessMessages();
  Application->ProcessMessages();
  qn::ui::setApplicationMessageHook(previous);
  EXPECT_TRUE(TransactionEntry.CommitPending);
  EXPECT_EQ(keys, (std::vector<std::intptr_t>{VK_TAB, VK_RETURN}));
  EXPECT_FALSE(memo->Timer1->Enabled());
  qn::setClock(nullptr);
}

// The font dialog is scripted to return Courier New, 12 point, bold. The click applies it to the
// whole description, leaves the caret at the end (15, the length of "Met with client") with no
// selection, and stores 12 point as 24 half-points.
TEST_F(MemoFTest, TheFontChosenBecomesTheDescriptionsTextAttributes) {
  memo->Description->SetText("Met with client");
  qn::ui::testing::ScriptedDialogs dialogs;
  FontChoice chosen;
  chosen.name = "Courier New";
  chosen.size = 12;
  chosen.style = {fsBold};
  dialogs.expectFont(chosen);
  memo->SBDescFontClick(memo->SBDescFont);
  EXPECT_EQ(memo->FontDialog1Font()->Name(), "Courier New");
  EXPECT_EQ(memo->Description->SelLength(), 0);
  EXPECT_EQ(memo->Description->SelStart(), 15);
  memo->Description->SetSelStart(0);
  memo->Description->SetSelLength(3);
  const auto attributes = memo->Description->selectionAttributes();
  EXPECT_EQ(attributes.name, "Courier New");
  EXPECT_EQ(attributes.halfPoints, 24);
  EXPECT_TRUE(attributes.bold);
}

}  // namespace
}  // namespace dialogs_test
