// The case screen's three small batch dialogs: the key and question of the permanent delete,
// the close-many lists of employees cut to their codes, and the multiple entry's ending number.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "core/RecordFiles.h"
#include "dialogs/ClsManyF.h"
#include "dialogs/MultInF.h"
#include "dialogs/PermDelF.h"
#include "dialogs/tests/CaseFolderFixture.h"
#include "framework/base/DateTime.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace dialogs_test {
namespace {

using qn::ui::testing::ScriptedMessageBoxes;

// Drives three dialogs straight through their event handlers, with no user input: the
// permanent-delete list, the multiple-entry ending number and the close-many employee lists. Each
// fixture makes sure a Qt application exists before it builds a dialog. ScriptedMessageBoxes takes
// each expected message box and its answer in order, so a test fails on a message it did not
// script. The close-many fixture seeds an employee record file in a case folder and points
// RecordFileDir at it before the dialog is built. Teardown destroys that dialog before
// CloseAllRecordFiles runs.
class PermDelFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    dialog = std::make_unique<TPermDelF>(nullptr);
  }
  void show(const char* caption, std::initializer_list<const char*> lines) {
    // A null caption keeps the dialog's own wording, which the first test expects to be the client
    // question.
    if (caption) dialog->SetCaption(caption);
    // Lines are added unsorted; the first test finds ADAMS at index 0 although it was added
    // second.
    for (const char* line : lines) dialog->ListBox1->Items()->Add(line);
    dialog->Show();
  }
  void pick(int index) {
    // Selecting by code and then calling ListBox1Click gives the effect of a mouse click; the
    // tests show that the handler fills SelectedKey and enables OK.
    dialog->ListBox1->SetSelected(index, true);
    dialog->ListBox1Click(dialog->ListBox1);
  }
  std::unique_ptr<TPermDelF> dialog;
};

TEST_F(PermDelFTest, ClientFormTakesSevenCharactersAndAsksOfTheClient) {
  show(nullptr, {"BRIGHT Bright, Ann", "ADAMS  Adams, Walter"});
  EXPECT_EQ(dialog->Caption(), "Please select the client that you wish to permanently delete");
  EXPECT_EQ(dialog->ListBox1->Items()->Strings(0), "ADAMS  Adams, Walter") << "the list is sorted";
  EXPECT_FALSE(dialog->OKBitBtn->Enabled());
  pick(0);
  // The client key is the first seven characters, trailing spaces included. The question shows it
  // trimmed, "ADAMS".
  EXPECT_EQ(dialog->SelectedKey, "ADAMS  ");
  EXPECT_TRUE(dialog->OKBitBtn->Enabled());
  ScriptedMessageBoxes boxes;
  // The same dialog is confirmed twice: No leaves Confirmed false, and a second click answered Yes
  // sets it.
  boxes.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the client ADAMS from Quillon?", mrNo);
  dialog->OKBitBtnClick(dialog->OKBitBtn);
  EXPECT_FALSE(dialog->Confirmed);
  boxes.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the client ADAMS from Quillon?", mrYes);
  dialog->OKBitBtnClick(dialog->OKBitBtn);
  EXPECT_TRUE(dialog->Confirmed);
}

TEST_F(PermDelFTest, MatterFormTakesFourteenCharacters) {
  show("Please select the matter that you wish to permanently delete", {"ADAMS       12 Estate plan"});
  pick(0);
  // With the matter caption the key is 14 characters: "ADAMS  " for the client and "     12" for
  // the suffix. The question shows them as ADAMS-12.
  EXPECT_EQ(dialog->SelectedKey, "ADAMS       12");
  ScriptedMessageBoxes boxes;
  boxes.expect(mtConfirmation, "Are you sure you wish to PERMANENTLY remove the matter ADAMS-12 from Quillon?", mrYes);
  dialog->OKBitBtnClick(dialog->OKBitBtn);
  EXPECT_TRUE(dialog->Confirmed);
}

class MultInFTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    dialog = std::make_unique<TMultInF>(nullptr);
    // Every case compares its ending number with this starting number, 120.
    dialog->StartEdit->SetText("120");
    dialog->Show();
  }
  std::unique_ptr<TMultInF> dialog;
};

TEST_F(MultInFTest, EndingNumberIsCheckedBeforeTheDialogCloses) {
  struct Case {
    const char* typed;
    const char* refusal;  // nullptr: accepted
  };
  // A non-number, an empty text and 119 are refused, each with its own warning. 120, equal to the
  // start, is accepted, and so is 135.
  const std::vector<Case> cases = {
      {"12a", "12a is not an acceptable value."},
      {"", " is not an acceptable value."},
      {"119", "Ending case number must be greater than starting case number."},
      {"120", nullptr},
      {"135", nullptr},
  };
  for (const Case& c : cases) {
    // Running FormShow again sets Cancelled back to true and clears EndEdit, so each case starts
    // like a new showing.
    dialog->FormShow(dialog.get());
    EXPECT_TRUE(dialog->Cancelled);
    EXPECT_EQ(dialog->EndEdit->Text(), "");
    dialog->EndEdit->SetText(c.typed);
    // Focus is moved to Save and the modal result is cleared first. A refusal can then be seen
    // putting focus back on EndEdit, and no earlier case's result is carried over.
    dialog->SetActiveControl(dialog->SaveBitBtn);
    dialog->SetModalResult(mrNone);
    ScriptedMessageBoxes boxes;
    if (c.refusal) boxes.expect(mtWarning, c.refusal);
    dialog->SaveBitBtnClick(dialog->SaveBitBtn);
    EXPECT_EQ(dialog->Cancelled, c.refusal != nullptr) << c.typed;
    // An accepted text is stored as a number: "135" gives EndingNumber 135.
    if (!c.refusal) EXPECT_EQ(dialog->EndingNumber, std::stoi(c.typed));
    else EXPECT_EQ(dialog->ActiveControl(), dialog->EndEdit) << c.typed;
    // A refused "12a" is left selected whole, three characters, so the user can type over it.
    if (std::string(c.typed) == "12a") { EXPECT_EQ(dialog->EndEdit->SelLength(), 3) << "the text is selected"; }
  }
}

TEST_F(MultInFTest, NoMoreThanSevenCharactersCanBeTyped) { EXPECT_EQ(dialog->EndEdit->MaxLength(), 7); }

class ClsManyFTest : public CaseFolderFixture {
 protected:
  std::map<std::string, std::string> seeds() override {
    // JS is seeded first, yet the lists show AB first.
    return {{"YEmpl.qf", "Employee Code = JS\nEmployee Last Name = Smith\nEmployee First Name = John\n\n"
                         "Employee Code = AB\nEmployee Last Name = Baker\nEmployee First Name = Ann\n"}};
  }
  void SetUp() override {
    CaseFolderFixture::SetUp();
    // The dialog's lists read the seeded file only because RecordFileDir is set before the dialog
    // is built.
    RecordFileDir = DataDir;
    dialog = std::make_unique<TClsManyF>(nullptr);
  }
  void TearDown() override {
    dialog.reset();
    CloseAllRecordFiles();
    CaseFolderFixture::TearDown();
  }
  static std::vector<std::string> items(ComboBox* box) {
    std::vector<std::string> all;
    for (int i = 0; i < box->Items()->Count(); ++i) all.push_back(box->Items()->Strings(i));
    return all;
  }
  std::unique_ptr<TClsManyF> dialog;
};

TEST_F(ClsManyFTest, ListsOfferAllThenTheEmployeesAndCloseUpCutsToTheCode) {
  dialog->Show();
  // "All" comes first. Each employee line is the code padded to six characters, then "Last,
  // First".
  const std::vector<std::string> expected = {"All", "AB    Baker, Ann", "JS    Smith, John"};
  EXPECT_EQ(items(dialog->CBCCA), expected);
  EXPECT_EQ(items(dialog->CBRA1), expected);
  EXPECT_EQ(dialog->CBCCA->Text(), "All");
  dialog->CBCCA->SetItemIndex(2);
  dialog->CBRA1->SetItemIndex(0);
  // The handler is passed CBCCA as sender and cuts that box to a four-character code: "JS
  // Smith, John" becomes "JS  ". CBRA1, left on "All", keeps it whole.
  dialog->CBRA1CloseUp(dialog->CBCCA);
  EXPECT_EQ(dialog->CBCCA->Text(), "JS  ");
  EXPECT_EQ(dialog->CBRA1->Text(), "All");
  dialog->BitBtn1Click(dialog->BitBtn1);
  EXPECT_TRUE(dialog->OkPressed);
}

TEST_F(ClsManyFTest, CutOffDateIsAnUnboundDateOnlyPicker) {
  dialog->Show();
  EXPECT_EQ(dialog->DateTimePicker1->UnboundDataType(), dcDTEdtDate);
  EXPECT_EQ(dialog->DateTimePicker1->Field(), nullptr);
  // The 15:30 time is added only to show that the picker drops it.
  const TDateTime cutOff = EncodeDate(2025, 12, 31) + EncodeTime(15, 30, 0, 0);
  dialog->DateTimePicker1->SetDate(cutOff);
  EXPECT_EQ(dialog->DateTimePicker1->Date(), EncodeDate(2025, 12, 31)) << "a date only: the time is dropped";
  dialog->BitBtn1Click(dialog->BitBtn1);
  EXPECT_TRUE(dialog->OkPressed);
}

TEST_F(ClsManyFTest, AwayFrom120PixelsPerInchTheFormLosesTwoButtonHeights) {
  for (int ppi : {96, 120}) {
    TClsManyF form(nullptr);
    form.SetPixelsPerInch(ppi);
    // Sizes are read before Show, because Show changes them when the form is not at 120 pixels per
    // inch.
    const int height = form.ClientHeight(), top = form.BitBtn1->Top(), pickerLeft = form.DateTimePicker1->Left();
    form.Show();
    // At 96 the form's height and the OK button's top both drop by twice the button's height, and
    // the picker moves to the employee box's left edge. At 120 nothing moves.
    const int shrink = ppi == 120 ? 0 : 2 * form.BitBtn1->Height();
    EXPECT_EQ(form.ClientHeight(), height - shrink) << ppi;
    EXPECT_EQ(form.BitBtn1->Top(), top - shrink) << ppi;
    EXPECT_EQ(form.DateTimePicker1->Left(), ppi == 120 ? pickerLeft : form.CBCCA->Left()) << ppi;
    // BitBtn2 closes without OK, so OkPressed stays false.
    form.BitBtn2Click(form.BitBtn2);
    EXPECT_FALSE(form.OkPressed);
  }
}

}  // namespace
}  // namespace dialogs_test
