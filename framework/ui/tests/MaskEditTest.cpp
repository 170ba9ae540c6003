/*
 * Drives a masked edit through real key events on a shown, active form, using a subclass that
 * counts each call to EditCanModify and can refuse edits. SetUp gives the edit "start" and puts
 * the caret at its end, so typed text is appended. The tests cover four behaviours: Escape
 * restoring the text from when editing began, text set by code becoming the new starting point,
 * user edits asking permission while code does not, and EditMask being kept and published by name.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "framework/base/PublishedProperties.h"
#include "framework/ui/controls/MaskEdit.h"
#include "framework/ui/kernel/VirtualKeys.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/tests/FormTestSupport.h"
#include "framework/ui/tests/TestControls.h"

namespace qn::ui::testing {
namespace {

// A masked edit whose permission to edit a test switches, counting the times it was asked.
class TAskingMaskEdit : public TCustomMaskEdit {
  QN_CLASS(TAskingMaskEdit, TCustomMaskEdit)
 public:
  using TCustomMaskEdit::TCustomMaskEdit;
  bool mayModify = true;
  int asked = 0;

 protected:
  // Counts every call before answering, so a test can tell how many user changes asked for
  // permission.
  bool EditCanModify() override {
    ++asked;
    return mayModify;
  }
};

class MaskEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApplication();
    form = new TTestForm;
    edit = new TAskingMaskEdit(form);
    edit->SetParent(form);
    edit->SetText("start");
    ASSERT_TRUE(showActive(*form));
    edit->SetFocus();
    // Index 5 is the length of "start", which places the caret after the last character.
    edit->SetSelStart(5);
  }
  void TearDown() override { delete form; }

  void type(const char* text) { QTest::keyClicks(edit->Window(), text); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(edit->Window(), k, m); }

  TTestForm* form;
  TAskingMaskEdit* edit;
};

TEST_F(MaskEditTest, EscapeGivesBackTheTextOfWhenEditingBeganThenGoesToTheForm) {
  type("xy");
  key(Qt::Key_Backspace);
  // After typing "xy" and pressing Backspace, the text is "start" plus "x".
  ASSERT_EQ(edit->Text(), "startx");
  key(Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), "start");
  // The first Escape restores the text, clears Modified and selects all 5 characters of "start".
  EXPECT_FALSE(edit->Modified());
  EXPECT_EQ(edit->SelLength(), 5) << "all selected";
  EXPECT_TRUE(form->dialogKeys.empty()) << "the reset used the key";

  // With nothing left to reset, the second Escape is passed to the form as a dialog key.
  key(Qt::Key_Escape);
  EXPECT_EQ(form->dialogKeys, std::vector<std::string>{std::to_string(VK_ESCAPE)});
}

TEST_F(MaskEditTest, TextSetByCodeIsWhereTheNextEditingBegins) {
  type("1");
  edit->SetText("other");
  // Typing "1" and then setting "other" by code makes "other" the text that Escape returns to.
  edit->SetSelStart(5);
  type("2");
  key(Qt::Key_Escape);
  EXPECT_EQ(edit->Text(), "other");
}

TEST_F(MaskEditTest, EveryChangeByTheUserAsksWhetherItMayModifyCodeDoesNot) {
  edit->mayModify = false;
  type("ab");
  key(Qt::Key_Backspace);
  EXPECT_EQ(edit->Text(), "start");
  // Three asks: one for each of the two refused characters and one for the refused Backspace.
  EXPECT_EQ(edit->asked, 3);
  edit->asked = 0;
  edit->SetText("by code");
  EXPECT_EQ(edit->Text(), "by code");
  // Text set by code never calls EditCanModify, even while edits are refused.
  EXPECT_EQ(edit->asked, 0);
  edit->mayModify = true;
  edit->SetSelStart(7);
  type("!");
  EXPECT_EQ(edit->Text(), "by code!");
}

TEST_F(MaskEditTest, TheEditMaskIsKeptAndPublished) {
  // The property is written through its published name, and the write returns true only if it
  // succeeded.
  ASSERT_TRUE(WriteStringProperty(edit, "EditMask", "!99/99/00;1;_"));
  EXPECT_EQ(edit->EditMask(), "!99/99/00;1;_");
  type("x");
  EXPECT_EQ(edit->Text(), "startx") << "the mask is applied to nothing";
}

}  // namespace
}  // namespace qn::ui::testing
