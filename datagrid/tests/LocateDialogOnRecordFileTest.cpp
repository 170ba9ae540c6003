// The locate dialog over the framework's table on a clients file made by qnseed, run as the user
// runs it: a script fills the form when it shows and presses its buttons; message boxes are
// answered by script too.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "datagrid/dialogs/LocateDialog.h"
#include "datagrid/dialogs/LocateDialogForm.h"
#include "datagrid/tests/LocateDialogScripts.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/db/DataSource.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

using qn::ui::testing::ScriptedMessageBoxes;

namespace {

using clientstable::kCity;
using clientstable::kCode;
using clientstable::kLastName;

// Fixture with five clients whose last names hold "smi" for JONES (Smithers), KING (Kingsmith) and
// SMITH, and whose City is labelled Home~Town; the dialog reaches the table through source.
class LocateDialogOnRecordFileTest : public clientstable::ClientsTableTest {
 protected:
  void SetUp() override {
    ClientsTableTest::SetUp();
    qn::ui::testing::qtApplication();
    openClients({{"ADAMS", "Adams", "Paris"},
                 {"BRIGHT", "Bright", "Rome"},
                 {"JONES", "Smithers", "Oslo"},
                 {"KING", "Kingsmith", "Rome"},
                 {"SMITH", "Smith", "Paris"}});
    // The field list shows this label with the tilde as a space, as "Home Town".
    table->FieldByName(kCity)->SetDisplayLabel("Home~Town");
    source.SetDataSet(table.get());
    dialog.SetDataSource(&source);
  }
  // Leaves the data source with no dataset once each test ends.
  void TearDown() override { source.SetDataSet(nullptr); }

  std::string code() { return table->FieldByName(kCode)->AsString(); }
  // Runs the dialog; the script plays on the form once it shows.
  bool run(std::function<void(TdcLocateDlg&)> script) {
    dialog.OnInitDialog = [script](TdcLocateDlg* form) { script(*form); };
    return dialog.Execute();
  }
  // Picks the field by its shown label; a label that is not listed gives IndexOf -1 and leaves no
  // field selected.
  static void fill(TdcLocateDlg& form, const char* label, const char* value) {
    ComboBox* fields = form.FieldNameComboBox;
    fields->SetItemIndex(fields->Items()->IndexOf(label));
    form.SearchValue->SetText(value);
  }

  TDataSource source{nullptr};
  TdcLocateDialog dialog{nullptr};
};

TEST_F(LocateDialogOnRecordFileTest, FirstWithAMatchClosesTheFormOnTheRecord) {
  // Although the table starts on the last record, First searches from the top: JONES (Smithers) is
  // the first record whose last name starts with "smi", ahead of SMITH.
  table->Last();
  EXPECT_TRUE(run([](TdcLocateDlg& form) {
    fill(form, kLastName, "smi");
    form.FirstButton->Click();
  }));
  EXPECT_EQ(code(), "JONES");
  EXPECT_EQ(dialog.SearchField, kLastName);
  EXPECT_EQ(dialog.SearchValue(), "smi");
}

TEST_F(LocateDialogOnRecordFileTest, FirstWithoutAMatchSaysSoAndStaysOpenUntilCancel) {
  table->Last();
  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No matches found");
  bool stillOpen = false;
  EXPECT_FALSE(run([&stillOpen](TdcLocateDlg& form) {
    fill(form, kLastName, "Baker");
    form.FirstButton->Click();
    // Read while the form is still up: an unmatched First leaves ModalResult at mrNone.
    stillOpen = form.ModalResult() == mrNone;
    form.CancelButton->Click();
  }));
  EXPECT_TRUE(stillOpen);
  // The table is still on SMITH, where Last put it.
  EXPECT_EQ(code(), "SMITH");
}

TEST_F(LocateDialogOnRecordFileTest, NextGoesOnFromTheCurrentRecordAndSaysWhenThereIsNoMore) {
  // Starts on JONES; matching anywhere and without case, Next skips the current record and finds
  // KING (Kingsmith), then SMITH.
  ASSERT_TRUE(table->FindKey({Variant("JONES")}));
  dialog.SearchField = kLastName;
  dialog.MatchType = mtPartialMatchAny;
  EXPECT_TRUE(run([](TdcLocateDlg& form) {
    form.SearchValue->SetText("SMITH");
    form.NextButton->Click();
  }));
  EXPECT_EQ(code(), "KING");
  // The value typed in the first run is kept, so pressing Next alone repeats the search.
  EXPECT_TRUE(run([](TdcLocateDlg& form) { form.NextButton->Click(); }));
  EXPECT_EQ(code(), "SMITH");

  ScriptedMessageBoxes boxes;
  boxes.expect(mtInformation, "No more matches found");
  EXPECT_FALSE(run([](TdcLocateDlg& form) {
    form.NextButton->Click();
    // Cancels only if the form is still open after the no-more-matches box.
    if (form.ModalResult() == mrNone) form.CancelButton->Click();
  }));
  EXPECT_EQ(code(), "SMITH");
}

TEST_F(LocateDialogOnRecordFileTest, FieldValueMatchTypeAndCaseAreCarriedIntoTheNextRun) {
  EXPECT_TRUE(run([](TdcLocateDlg& form) {
    // City is picked by its label; BRIGHT is the first record in Rome.
    fill(form, "Home Town", "Rome");
    form.CaseSensitiveCheckBox->SetChecked(true);
    form.ExactMatchBtn->SetChecked(true);
    form.FirstButton->Click();
  }));
  EXPECT_EQ(code(), "BRIGHT");
  EXPECT_EQ(dialog.SearchField, kCity);
  EXPECT_EQ(dialog.MatchType, mtExactMatch);
  EXPECT_TRUE(dialog.CaseSensitive);

  locate_dialog_test::ShownSearch shown;
  // Nothing is pressed in this run, so Execute answers false; the form opens showing the last
  // run's value, field label, case setting and match type.
  EXPECT_FALSE(run([&](TdcLocateDlg& form) { locate_dialog_test::readShownSearch(form, shown); }));
  EXPECT_EQ(shown.value, "Rome");
  EXPECT_EQ(shown.field, "Home Town");
  EXPECT_TRUE(shown.caseSensitive);
  EXPECT_TRUE(shown.exact);
}

TEST_F(LocateDialogOnRecordFileTest, TheFieldListShowsTheFilesFieldsByLabel) {
  std::vector<AnsiString> items;
  auto listItems = [&items](TdcLocateDlg& form) { locate_dialog_test::readFieldList(form, items); };
  // Every field of the file, in field order, the city under its label.
  std::vector<AnsiString> all;
  for (int i = 0; i < table->Fields().Count(); ++i) {
    const AnsiString name = table->Fields()[i]->FieldName();
    all.push_back(name == kCity ? AnsiString("Home Town") : name);
  }
  // With field-number order and every field listed, the list should equal all the table's fields,
  // in order, with only the city renamed.
  dialog.SortFields = fsSortByFieldNo;
  run(listItems);
  EXPECT_EQ(items, all);

  for (int i = 0; i < table->Fields().Count(); ++i) {
    const AnsiString name = table->Fields()[i]->FieldName();
    table->Fields()[i]->SetVisible(name == kCode || name == kLastName || name == kCity);
  }
  table->FieldByName(kLastName)->SetDisplayLabel("Surname");
  // Only the visible fields are listed once all but code, last name and city are hidden.
  dialog.FieldSelection = fsVisibleFields;
  run(listItems);
  EXPECT_EQ(items, (std::vector<AnsiString>{kCode, "Surname", "Home Town"}));
  // Sorted by name, Home Town comes before Surname, so the order follows the labels shown.
  dialog.SortFields = fsSortByFieldName;
  run(listItems);
  EXPECT_EQ(items, (std::vector<AnsiString>{kCode, "Home Town", "Surname"}));
}

TEST_F(LocateDialogOnRecordFileTest, AClosedTableIsToldAndAnswersFalse) {
  ScriptedMessageBoxes boxes;
  boxes.expect(mtError, "DataSource does not reference an active DataSet");
  table->Close();
  // With the table closed, the dialog reports an error and returns false without showing the form;
  // the script fails the test if it runs.
  EXPECT_FALSE(run([](TdcLocateDlg&) { ADD_FAILURE() << "the form showed"; }));
}

}  // namespace
