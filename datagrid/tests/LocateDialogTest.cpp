// The locate dialog run as the user runs it: a script fills the form when it shows and presses
// its buttons; message boxes are answered by script too.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "datagrid/dialogs/LocateDialog.h"
#include "datagrid/dialogs/LocateDialogForm.h"
#include "datagrid/tests/LocateDialogScripts.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

using qn::ui::testing::ScriptedMessageBoxes;

namespace {

// Each test gets a new in-memory dataset with six fields and four names, a data source over it and
// a dialog bound to that source. The dialog is rebuilt for every test, so nothing it keeps between
// runs leaks across tests.
class LocateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    // Photo, Scan and Code are graphic, blob and bytes fields. The field list test expects none of
    // them in the combo, while the memo Notes stays listed.
    people.FieldDefs().Add("Name", ftString, 20);
    people.FieldDefs().Add("City", ftString, 20);
    people.FieldDefs().Add("Photo", ftGraphic);
    people.FieldDefs().Add("Notes", ftMemo);
    people.FieldDefs().Add("Scan", ftBlob);
    people.FieldDefs().Add("Code", ftBytes, 4);
    people.Open();
    // The tilde in this label is shown as a blank in the field list ("Home Town"). The label test
    // also picks City through that shown text.
    people.FieldByName("City")->SetDisplayLabel("Home~Town");
    // Only Name is set, so City stays empty until a test writes it. The order Adams, Smith, Jones,
    // smithers is what the First and Next expectations rely on.
    for (const char* name : {"Adams", "Smith", "Jones", "smithers"}) {
      people.Append();
      people.FieldByName("Name")->SetAsString(name);
      people.Post();
    }
    // The cursor starts on Adams, and tests that need another start move it themselves.
    people.First();
    source.SetDataSet(&people);
    dialog.SetDataSource(&source);
  }
  AnsiString Name() { return people.FieldByName("Name")->AsString(); }

  // Runs the dialog; script plays on the form once it shows.
  bool Run(std::function<void(TdcLocateDlg&)> script) {
    // The script is captured by value, so the handler still holds it when Execute shows the form
    // after this call's argument is gone.
    dialog.OnInitDialog = [script](TdcLocateDlg* form) { script(*form); };
    // The result is true when a search closed the form, and false when the script cancelled or the
    // dialog refused to show.
    return dialog.Execute();
  }
  // Selects the combo entry whose text equals label, so callers pass the shown label ("Home
  // Town"), not the field name.
  static void Fill(TdcLocateDlg& form, const char* label, const char* value) {
    ComboBox* fields = form.FieldNameComboBox;
    fields->SetItemIndex(fields->Items()->IndexOf(label));
    form.SearchValue->SetText(value);
  }

  MemoryDataSet people{nullptr};
  TDataSource source;
  TdcLocateDialog dialog{nullptr};
};

// From Adams, Smith is the first name matching "smi" even though its case differs. So with no
// settings changed, the search ignores case and matches part of a name.
TEST_F(LocateDialogTest, FirstWithAMatchClosesTheFormOnTheRecord) {
  EXPECT_TRUE(Run([](TdcLocateDlg& form) {
    Fill(form, "Name", "smi");
    form.FirstButton->Click();
  }));
  EXPECT_EQ(Name(), "Smith");
  // SearchField reports the field name while SearchValue keeps the text as typed.
  EXPECT_EQ(dialog.SearchField, "Name");
  EXPECT_EQ(dialog.SearchValue(), "smi");
}

TEST_F(LocateDialogTest, FirstWithoutAMatchSaysSoAndStaysOpenUntilCancel) {
  // Starting on smithers shows that a failed First leaves the cursor where it was.
  people.Last();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No matches found");
  bool stillOpen = false;
  EXPECT_FALSE(Run([&stillOpen](TdcLocateDlg& form) {
    Fill(form, "Name", "Baker");
    form.FirstButton->Click();
    // A ModalResult still at mrNone right after the click means the failed search did not close
    // the form.
    stillOpen = form.ModalResult() == mrNone;
    form.CancelButton->Click();
  }));
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(Name(), "smithers");
}

TEST_F(LocateDialogTest, NextGoesOnFromTheCurrentRecordAndSaysWhenThereIsNoMore) {
  // Clicks Next and cancels only if the form is still open, so a run ends whether or not a match
  // closed it.
  auto next = [](TdcLocateDlg& form) {
    form.NextButton->Click();
    if (form.ModalResult() == mrNone) form.CancelButton->Click();
  };
  // Next searches from after the current record, so Smith itself is skipped. "ITH", matched
  // anywhere and without case, then finds smithers.
  people.Next();  // on Smith
  // Field and match type are preset on the dialog and only the value is typed, so the form takes
  // both from the dialog.
  dialog.SearchField = "Name";
  dialog.MatchType = mtPartialMatchAny;
  EXPECT_TRUE(Run([](TdcLocateDlg& form) {
    form.SearchValue->SetText("ITH");
    form.NextButton->Click();
  }));
  EXPECT_EQ(Name(), "smithers");

  // From smithers no later record matches. Next reports this, the form stays open, the script
  // cancels, and the cursor does not move.
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No more matches found");
  EXPECT_FALSE(Run(next));
  EXPECT_EQ(Name(), "smithers");
}

TEST_F(LocateDialogTest, FieldValueMatchTypeAndCaseAreCarriedIntoTheNextRun) {
  EXPECT_TRUE(Run([](TdcLocateDlg& form) {
    Fill(form, "Name", "Jones");
    form.CaseSensitiveCheckBox->SetChecked(true);
    form.ExactMatchBtn->SetChecked(true);
    form.FirstButton->Click();
  }));
  EXPECT_EQ(dialog.MatchType, mtExactMatch);
  EXPECT_TRUE(dialog.CaseSensitive);

  locate_dialog_test::ShownSearch shown;
  // This run only reads the form and cancels, so Execute answers false, yet the form still shows
  // the last run's settings.
  EXPECT_FALSE(Run([&](TdcLocateDlg& form) { locate_dialog_test::readShownSearch(form, shown); }));
  EXPECT_EQ(shown.value, "Jones");
  EXPECT_EQ(shown.field, "Name");
  EXPECT_TRUE(shown.caseSensitive);
  EXPECT_TRUE(shown.exact);
}

TEST_F(LocateDialogTest, TheFieldListShowsLabelsWithBlanksAndNoBinaryFields) {
  std::vector<AnsiString> items;
  auto listItems = [&items](TdcLocateDlg& form) { locate_dialog_test::readFieldList(form, items); };
  // Field-number order keeps Name, City, Notes as defined, with the graphic, blob and bytes fields
  // left out.
  dialog.SortFields = fsSortByFieldNo;
  Run(listItems);
  EXPECT_EQ(items, (std::vector<AnsiString>{"Name", "Home Town", "Notes"}));
  dialog.SortFields = fsSortByFieldName;
  Run(listItems);
  EXPECT_EQ(items, (std::vector<AnsiString>{"Home Town", "Name", "Notes"}));
  // Hiding Notes removes it only once FieldSelection is switched to visible fields.
  people.FieldByName("Notes")->SetVisible(false);
  dialog.FieldSelection = fsVisibleFields;
  Run(listItems);
  EXPECT_EQ(items, (std::vector<AnsiString>{"Home Town", "Name"}));
}

TEST_F(LocateDialogTest, ALabelSearchesItsFieldAndTheFormShowsTheLibraryTexts) {
  // Adams is the current record here, so it gets City "Rome". Last then moves to smithers, showing
  // that First searches from the start, not from the cursor.
  people.Edit();
  people.FieldByName("City")->SetAsString("Rome");
  people.Post();
  people.Last();
  AnsiString caption, group;
  EXPECT_TRUE(Run([&](TdcLocateDlg& form) {
    caption = form.Caption();
    group = form.FieldsGroup->Text();
    Fill(form, "Home Town", "ro");
    form.FirstButton->Click();
  }));
  EXPECT_EQ(Name(), "Adams");
  EXPECT_EQ(dialog.SearchField, "City");
  EXPECT_EQ(caption, "Locate Field Value");
  EXPECT_EQ(group, "&Fields");
}

TEST_F(LocateDialogTest, WithoutAnActiveDatasetItSaysSoAndAnswersFalse) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "DataSource does not reference an active DataSet");
  people.Close();
  // Each refusal must come before the form is built; the script fails the test if it ever runs.
  EXPECT_FALSE(Run([](TdcLocateDlg&) { ADD_FAILURE() << "the form showed"; }));
  // A second message is scripted for the second refusal, the one with no data source at all.
  boxes.expect(mtError, "DataSource does not reference an active DataSet");
  dialog.SetDataSource(nullptr);
  EXPECT_FALSE(Run([](TdcLocateDlg&) { ADD_FAILURE() << "the form showed"; }));
}

}  // namespace
