// The find-and-replace dialog's checks in their order, each with its text, the confirmation it
// asks, and the packed-code dialogs it opens for sales tax and electronic billing codes.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "dialogs/EBFModF.h"
#include "dialogs/FindDlgF.h"
#include "dialogs/STaxRepF.h"
#include "dialogs/tests/CaseFolderFixture.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// This is the closing text of every replace confirmation built by sure and by the packed-code
// dialogs.
const AnsiString Sure = "\r\rAre you SURE this is what you want to do?";

// Fixture that opens a fresh find dialog per test. YTable gives type A the code A1 and type D the
// code D1 for the code-validation tests.
class FindDlgFTest : public CaseFolderFixture {
 protected:
  std::map<std::string, std::string> seeds() override {
    return {{"YTable.qf", "type code = A\ncode = A1\nDescription = Probate\n\ntype code = D\ncode = D1\nDescription = Lit\n"}};
  }
  void SetUp() override {
    CaseFolderFixture::SetUp();
    // Validation settings are global. Clearing them here and in TearDown keeps a test that sets
    // ValCa1 or ValCaDpt from affecting the next test.
    SysopSettings = {};
    dialog = std::make_unique<TFindDlgF>(nullptr);
    dialog->Show();
  }
  void TearDown() override {
    dialog.reset();
    SysopSettings = {};
    CaseFolderFixture::TearDown();
  }
  // The user's entries, then Replace; the dialog as the grid shows it with `selected` rows.
  void press(const char* lookIn, const AnsiString& find, const AnsiString& replace, int selected = 2,
             int scope = TFindDlgF::scopeAll) {
    // SelectedRows must be set before FormShow, because FormShow chooses the starting scope from
    // it.
    dialog->SelectedRows = selected;
    dialog->FormShow(dialog.get());
    // Look In is chosen by its visible text. An absent text gives index -1, and the assertion
    // stops the test.
    dialog->ComboBox1->SetItemIndex(dialog->ComboBox1->Items()->IndexOf(lookIn));
    ASSERT_GE(dialog->ComboBox1->ItemIndex(), 0) << lookIn;
    dialog->Edit1->SetText(find);
    dialog->Edit2->SetText(replace);
    // The scope is set after FormShow, so it overrides the default FormShow chose.
    dialog->RadioGroup2->SetItemIndex(scope);
    // The modal result is reset, so a result read after the press comes from this press only, even
    // when one dialog serves many cases.
    dialog->SetModalResult(mrNone);
    dialog->BitBtnReplaceClick(dialog->BitBtnReplace);
  }
  static AnsiString sure(const char* field, const char* find, const char* replace, const AnsiString& scope) {
    // For example, sure("Department Code", "D2", "D3", Every) asks about changing each Department
    // Code of 'D2' to 'D3' for every case.
    return "Quillon is about to change each " + AnsiString(field) + " of '" + find + "' to '" + replace + "'" + scope + Sure;
  }
  std::unique_ptr<TFindDlgF> dialog;
};

const AnsiString Every = " for EVERY case in your database.";
const AnsiString Selected = " for the row(s) you have selected.";

// Each case is built to fail at the first check that meets it. "X" to "X" is refused by the status
// rule before the equal-texts rule. " R1 " matches "R1" once trimmed. "ABC" exceeds the
// 2-character limit, and "12345678" exceeds the 7-character limit.
TEST_F(FindDlgFTest, ChecksRefuseInTheirOrderWithTheirTexts) {
  struct Case {
    const char* lookIn;
    const char* find;
    const char* replace;
    AnsiString text;
  };
  const std::vector<Case> cases = {
      {"Coordinating Attorney", "AB", "CD",
       "You may not change the Client Attorney at the case level.\rIt could introduce inconsistencies in your data."},
      // Before the equal-texts check.
      {"Status Code 1", "X", "X",
       "This feature does not allow you to change Case Status 1 to:\r\r         P   (Prevent entry)        or\r"
       "         X   (Closed case)"},
      {"Status Code 1", "A", "P",
       "This feature does not allow you to change Case Status 1 to:\r\r         P   (Prevent entry)        or\r"
       "         X   (Closed case)"},
      {"Billing Rate Code", " R1 ", "R1", "Nothing to do!  Please specify find and replace values."},
      {"Billing Rate Code", "ABC", "AB",
       "The search value you have specified is invalid.  The Billing Rate Code\rfield is limited to 2 characters."},
      {"Retainer Minimum", "0", "12345678",
       "The replace value you have specified is invalid.  The Retainer Minimum\rfield is limited to 7 characters."},
      {"Responsible Attorney 1", "AB", "cd",
       "The field Responsible Attorney 1 will not accept any lowercase characters.\rPlease re-enter a valid replacement value."},
      {"Retainer Minimum", "0", "-5", "The Retainer minimum value must be a number between 0 and 9999999."},
      {"Retainer Minimum", "0", "1.5", "The Retainer minimum value must be a number between 0 and 9999999."},
      {"Threshold", "0", "9A", "The Threshold value must be a number between 0 and 99999."},
      {"Finance Charge", "Q", "Y", "Only Y and N are valid for the Finance Charge switch."},
      {"Finance Charge", "N", "1", "Only Y and N are valid for the Finance Charge switch."},
  };
  for (const Case& c : cases) {
    // A fresh script per case expects exactly one warning and no confirmation, because each case
    // must stop at its own check.
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, c.text);
    press(c.lookIn, c.find, c.replace);
    EXPECT_FALSE(dialog->Confirmed) << c.lookIn << " " << c.replace;
    // A refusal leaves mrNone, so the user can correct the entries without reopening the dialog.
    EXPECT_EQ(dialog->ModalResult(), mrNone) << "the dialog stays open: " << c.lookIn;
  }
}

TEST_F(FindDlgFTest, NoSelectedRowsClosesTheDialogBeforeAnyOtherCheck) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "No rows have been selected.  You may select multiple rows by\rusing the mouse in combination "
                          "with the Shift or Control key.");
  // Zero selected rows with the selected scope is refused with mrCancel, before the Coordinating
  // Attorney and equal-texts checks that would also refuse these entries.
  press("Coordinating Attorney", "AB", "AB", 0, TFindDlgF::scopeSelected);
  EXPECT_FALSE(dialog->Confirmed);
  EXPECT_EQ(dialog->ModalResult(), mrCancel);
}

TEST_F(FindDlgFTest, ScopeStartsAtSelectedRowsOnlyWhenRowsAreSelected) {
  // Any positive count starts at the selected-rows scope, and zero falls back to all cases.
  dialog->SelectedRows = 3;
  dialog->FormShow(dialog.get());
  EXPECT_EQ(dialog->RadioGroup2->ItemIndex(), TFindDlgF::scopeSelected);
  dialog->SelectedRows = 0;
  dialog->FormShow(dialog.get());
  EXPECT_EQ(dialog->RadioGroup2->ItemIndex(), TFindDlgF::scopeAll);
}

// A typist types on as the dialog shows: each showing starts in Look In, wherever the focus was
// left the time before.
TEST_F(FindDlgFTest, EachShowingStartsWithTheKeysInLookIn) {
  // Hidden first so that runModal shows the dialog itself, as the grid would.
  dialog->Hide();
  for (int showing = 1; showing <= 2; ++showing) {
    SCOPED_TRACE(showing);
    TWinControl* shownWith = nullptr;
    // The posted call runs inside the modal loop. It records the focus, leaves it in Edit2 and
    // closes, so the second showing tests that focus is reset.
    qn::ui::postCall([&] {
      shownWith = dialog->ActiveControl();
      dialog->Edit2->SetFocus();
      dialog->SetModalResult(mrCancel);
    });
    dialog->runModal();
    EXPECT_EQ(shownWith, dialog->ComboBox1);
  }
}

TEST_F(FindDlgFTest, SevenDigitRetainerMinimumIsAcceptedAndConfirmedForSelectedRows) {
  ScriptedMessageBoxes boxes;
  // Seven digits is exactly the Retainer Minimum limit, so it passes to the confirmation.
  boxes.expect(mtConfirmation, sure("Retainer Minimum", "0", "1234567", Selected), mrYes);
  press("Retainer Minimum", "0", "1234567", 2, TFindDlgF::scopeSelected);
  EXPECT_TRUE(dialog->Confirmed);
  EXPECT_EQ(dialog->ModalResult(), mrOk);
  // The dialog records the field's position and width for the replace that follows.
  EXPECT_EQ(dialog->FieldPosition, 36);
  EXPECT_EQ(dialog->MaxLength, 7);
  EXPECT_EQ(dialog->ScopeText, Selected);
}

TEST_F(FindDlgFTest, NoToTheConfirmationClosesWithoutConfirming) {
  ScriptedMessageBoxes boxes;
  // Answering No closes the dialog with mrCancel rather than leaving it open as a refused check
  // does.
  boxes.expect(mtConfirmation, sure("Department Code", "D2", "D3", Every), mrNo);
  press("Department Code", "D2", "D3");
  EXPECT_FALSE(dialog->Confirmed);
  EXPECT_EQ(dialog->ModalResult(), mrCancel);
}

TEST_F(FindDlgFTest, LowerCaseSearchValueIsUpperCasedOnOkAndLeftOnCancel) {
  const AnsiString question =
      "The value you are searching for contains 1 or more lower case characters.\rThe field Responsible Attorney 2 only "
      "allows upper case characters.\r\rDo you want Quillon to correct the search value so that it is all uppercase?";
  {
    // The first script is scoped so that it ends before the second one starts. Cancel leaves "ab"
    // untouched and stops there.
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation, question, mrCancel);
    press("Responsible Attorney 2", "ab", "CD");
    EXPECT_EQ(dialog->Edit1->Text(), "ab");
    EXPECT_FALSE(dialog->Confirmed);
  }
  ScriptedMessageBoxes boxes;
  // Ok rewrites the search to "AB", and the confirmation then quotes the corrected value.
  boxes.expect(mtConfirmation, question, mrOk).expect(mtConfirmation, sure("Responsible Attorney 2", "AB", "CD", Every), mrYes);
  press("Responsible Attorney 2", "ab", "CD");
  EXPECT_EQ(dialog->Edit1->Text(), "AB");
  EXPECT_TRUE(dialog->Confirmed);
}

TEST_F(FindDlgFTest, CodeCheckFollowsTheValidationSetting) {
  const AnsiString notValid = "The replacement text you have specified is not valid for\rthe field Case Type 1 Code.";
  struct Case {
    const char* setting;
    const char* replace;
    bool refused;
  };
  // Traced: R refuses both an unknown code and an empty one. Y refuses ZZ but lets an empty value
  // through. N accepts anything. R accepts A1 because YTable holds it.
  for (const Case& c : {Case{"R", "ZZ", true}, Case{"R", "", true}, Case{"Y", "ZZ", true}, Case{"Y", "", false},
                        Case{"N", "ZZ", false}, Case{"R", "A1", false}}) {
    SysopSettings.ValCa1 = c.setting;
    ScriptedMessageBoxes boxes;
    if (c.refused) boxes.expect(mtWarning, notValid);
    else boxes.expect(mtConfirmation, sure("Case Type 1 Code", "B2", c.replace, Every), mrYes);
    press("Case Type 1 Code", "B2", c.replace);
    EXPECT_EQ(dialog->Confirmed, !c.refused) << c.setting << " '" << c.replace << "'";
  }
}

TEST_F(FindDlgFTest, CodeTableThatCannotBeOpenedIsSaid) {
  SysopSettings.ValCaDpt = "R";
  // Pointing DataDir at a missing folder keeps the code table from opening, which gives an error
  // rather than a refusal.
  DataDir = root + "/nowhere";
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "Quillon was unable to determine whether the replacement text you\rhave specified meets the "
                        "requirements for Department Code.\r\rPlease contact Vantor, Inc. for assistance.");
  press("Department Code", "D2", "D1");
  EXPECT_FALSE(dialog->Confirmed);
}

TEST_F(FindDlgFTest, SalesTaxIsChosenInItsOwnDialogAndKeptAsDigits) {
  TSTaxRepF* tax = dialog->SalesTaxDialog;
  // Posted calls run once press opens the sales tax dialog modally. The dialog refuses until both
  // From and To are chosen, then confirms index 3 to index 7.
  qn::ui::postCall([tax] {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "Please select a sales tax specification that you want to change.");
    tax->BitBtnReplaceClick(tax->BitBtnReplace);
    tax->FromRadioGroup->SetItemIndex(3);
    boxes.expect(mtWarning, "Please select the new sales tax specification.");
    tax->BitBtnReplaceClick(tax->BitBtnReplace);
    tax->ToRadioGroup->SetItemIndex(7);
    boxes.expect(mtConfirmation,
                 "Quillon is about to change each sales tax specification of 'All costs' to 'Fees and all costs'" + Every + Sure,
                 mrYes);
    tax->BitBtnReplaceClick(tax->BitBtnReplace);
  });
  qn::ui::postCall([tax] {
    // Closes the tax dialog only if the first call left it open, so the test cannot hang in its
    // modal loop.
    if (tax->Modal()) tax->SetModalResult(mrCancel);
  });
  // Sales tax asks nothing of the two texts: equal ones pass.
  press("Sales Tax", "", "");
  EXPECT_TRUE(dialog->Confirmed);
  // The chosen indexes are kept as digit strings, "3" and "7".
  EXPECT_EQ(dialog->FromIndex, "3");
  EXPECT_EQ(dialog->ToIndex, "7");
  EXPECT_EQ(dialog->FieldPosition, 26);
}

TEST_F(FindDlgFTest, ElectronicBillingCodesUseTheMainBlocksDialog) {
  TEBFModF own(nullptr);
  // The global is pointed at a form owned by this test and cleared after press, before the form is
  // destroyed.
  EBFModF = &own;
  qn::ui::postCall([&own] {
    own.FromRadioGroup->SetItemIndex(2);
    own.ToRadioGroup->SetItemIndex(4);
    ScriptedMessageBoxes boxes;
    boxes.expect(mtConfirmation,
                 "Quillon is about to change each electronic billing code specification of 'Activity' to 'Task'" + Selected + Sure,
                 mrYes);
    own.BitBtnReplaceClick(own.BitBtnReplace);
  });
  qn::ui::postCall([&own] {
    if (own.Modal()) own.SetModalResult(mrCancel);
  });
  press("Electronic Billing Codes", "", "", 4, TFindDlgF::scopeSelected);
  EBFModF = nullptr;
  EXPECT_TRUE(dialog->Confirmed);
  // The From and To digits are concatenated: "2" + "4" gives "24".
  EXPECT_EQ(dialog->FromIndex + dialog->ToIndex, "24");
  EXPECT_EQ(dialog->MaxLength, 100);
}

TEST(EBFModF, ShowsAtEightyPercentOnlyAt96PixelsPerInch) {
  qn::ui::testing::qtApplication();
  // The form's width is halved to 80 % only at 96: for example 500 becomes 400, while at 120 it
  // stays 500.
  for (int ppi : {96, 120}) {
    TEBFModF form(nullptr);
    form.SetPixelsPerInch(ppi);
    const int width = form.ClientWidth();
    form.Show();
    form.Hide();
    // Showing again after a hide checks that the 80 % is applied once, not on each showing.
    form.Show();
    EXPECT_EQ(form.ClientWidth(), ppi == 96 ? width * 80 / 100 : width) << ppi << ": once, however often it shows";
  }
}

}  // namespace
}  // namespace dialogs_test
