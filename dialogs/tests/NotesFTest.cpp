// The matter's notes and the template choice as a user meets them, offscreen.
#include <gtest/gtest.h>

#include "dialogs/MNGRSelF.h"
#include "dialogs/NotesF.h"
#include "dialogs/tests/CaseDataFixture.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// The exact text the scripted message box must show when the memo reaches its 3000-character
// limit.
const AnsiString kLimitText = "Maximum length (3000 characters) has been reached!";

class NotesFTest : public CaseDataFixture {
 protected:
  void SetUp() override {
    CaseDataFixture::SetUp();
    form = std::make_unique<TNotesF>(nullptr);
  }
  // The form is destroyed before the base fixture tears down, the reverse of SetUp's order, so the
  // form never outlives what the fixture set up for it.
  void TearDown() override {
    form.reset();
    CaseDataFixture::TearDown();
  }
  // As the user types or pastes at the end of the memo.
  void type(const AnsiString& text) {
    // With the caret at the current length and nothing selected, SetSelText inserts at the end.
    // That is the path a keystroke or a paste takes.
    form->NotesMemo->SetSelStart(static_cast<int>(form->NotesMemo->Text().size()));
    form->NotesMemo->SetSelText(text);
  }
  std::unique_ptr<TNotesF> form;
};

// 2999 characters plus "x" make exactly 3000. The one scripted box covers both keystrokes, so the
// refused "y" must not bring the message up again.
TEST_F(NotesFTest, TheCharacterThatReachesTheLimitIsToldOnceAndNoMoreIsTaken) {
  form->SetCase("ADAMS", "      1");
  form->NotesMemo->SetText(AnsiString(2999, 'n'));
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, kLimitText);
  type("x");
  EXPECT_EQ(form->NotesMemo->Text().size(), 3000u);
  type("y");
  EXPECT_EQ(form->NotesMemo->Text(), AnsiString(2999, 'n') + "x");
}

// The six characters of "start " leave room for 2994 of the 4000 pasted, so the text ends at
// exactly 3000.
TEST_F(NotesFTest, NotesPastedPastTheLimitAreCutToItWithTheLimitTextOnce) {
  form->SetCase("ADAMS", "      1");
  form->NotesMemo->SetText("start ");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, kLimitText);
  type(AnsiString(4000, 'p'));
  EXPECT_EQ(form->NotesMemo->Text(), "start " + AnsiString(2994, 'p'));
}

// With no case set the label is blank, and typing is refused with the prompt while the memo is
// left empty.
TEST_F(NotesFTest, WithoutAMatterTheMemoIsEmptiedWithItsText) {
  form->SetCase("", "");
  EXPECT_EQ(form->CaseLabel->Caption(), "");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Please select a case first.");
  type("a");
  EXPECT_EQ(form->NotesMemo->Text(), "");
}

TEST_F(NotesFTest, SaveStoresTheTextTheDataModuleReadsBack) {
  // The data module is moved to the same case the form is given, so the save lands where
  // LoadCaseNotes reads.
  goToCase("BRIGHT", "1");
  form->SetCase("BRIGHT", "      1");
  EXPECT_EQ(form->CaseLabel->Caption(), "BRIGHT-1");
  const AnsiString text = "Called the client on Monday.\r\nSend the draft " + AnsiString(120, '.') + " by Friday.";
  {
    // No boxes are scripted inside this block, so setting the text and saving must not show any
    // message.
    ScriptedMessageBoxes none;
    form->NotesMemo->SetText(text);
    form->NotesSaveBitBtn->Click();
  }
  AnsiString loaded;
  ASSERT_TRUE(dm->LoadCaseNotes(loaded));
  EXPECT_EQ(loaded, text);
}

TEST_F(NotesFTest, KeepOnTopSwitchesTheFormBetweenStayOnTopAndNormal) {
  form->CheckBox1->SetChecked(true);
  EXPECT_EQ(form->FormStyle(), fsStayOnTop);
  form->CheckBox1->SetChecked(false);
  EXPECT_EQ(form->FormStyle(), fsNormal);
}

TEST_F(NotesFTest, TheButtonsSitAtTheEdgesAndInTheMiddle) {
  EXPECT_EQ(form->NotesSaveBitBtn->Left(), 6);
  EXPECT_EQ(form->BitBtnClose->Left() + form->BitBtnClose->Width(), form->ClientWidth() - 6);
  // Twice the left offset plus the width equals the client width, which puts equal space on both
  // sides of the return button.
  EXPECT_EQ(form->ReturnBitBtn->Left() * 2 + form->ReturnBitBtn->Width(), form->ClientWidth());
  EXPECT_EQ(form->NotesMemo->Font()->Size(), 12);
}

class MNGRSelFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    form = std::make_unique<TMNGRSelF>(nullptr);
    for (const char* name : {"Litigation", "Probate"}) form->ListBox1->Items()->Add(name);
  }
  // Shows the form modally; `user` acts while it is shown.
  void run(std::function<void(TMNGRSelF&)> user) {
    TMNGRSelF* f = form.get();
    // Both calls are posted before runModal, so they run from inside its loop. The second is
    // posted after the user's actions and cancels a form that is still modal, so a test whose
    // actions never close the form cannot hang.
    qn::ui::postCall(f, [f, user] { user(*f); });
    qn::ui::postCall(f, [f] {
      if (f->Modal()) f->SetModalResult(mrCancel);
    });
    f->runModal();
  }
  std::unique_ptr<TMNGRSelF> form;
};

TEST_F(MNGRSelFTest, OkNeedsAChosenTemplate) {
  // Starting from 1 lets the first check inside run show that showing the form resets Result.
  form->Result = 1;
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "Please select a template.");
  run([](TMNGRSelF& f) {
    EXPECT_EQ(f.Result, 0) << "showing clears the result";
    f.SaveBitBtn->Click();
    // Save with nothing selected shows the prompt and leaves the form modal.
    EXPECT_TRUE(f.Modal());
    f.ListBox1->SetItemIndex(1);
    f.SaveBitBtn->Click();
  });
  EXPECT_EQ(form->Result, 1);
  EXPECT_EQ(form->ListBox1->ItemIndex(), 1);
}

TEST_F(MNGRSelFTest, CancelLeavesNoChoice) {
  ScriptedMessageBoxes none;
  run([](TMNGRSelF& f) {
    f.ListBox1->SetItemIndex(0);
    f.CloseBitBtn->Click();
  });
  // Choosing an item and then closing still leaves Result at 0.
  EXPECT_EQ(form->Result, 0);
  EXPECT_FALSE(form->Modal());
}

}  // namespace
}  // namespace dialogs_test
