// The dialog buttons find the dialog their place owns or make one by class name, connect it by
// property name and run it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "datagrid/dialogs/LocateDialog.h"
#include "datagrid/dialogs/LocateDialogForm.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "datagrid/StringHelpers.h"
#include "datagrid/tests/FilterDialogTestSupport.h"
#include "datagrid/tests/NavigatorFixture.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/SafeDispatch.h"

namespace navigatortest {
namespace {

// Builds on NavigatorTest: the table is opened and a locate-dialog button is added, then
// autosizing is turned off and the navigator is set to 600 wide inside an 800-wide form.
// ArrangeButtons is called last so that the added button gets a place among the rest.
class DBNavigatorDialogsTest : public NavigatorTest {
 protected:
  void SetUp() override {
    NavigatorTest::SetUp();
    // The table is opened before the button is added; the enabled-state test expects the locate
    // button to be enabled from its first check.
    table->Open();
    locate = navigator->Buttons()->AddButton(nbsLocateDialog);
    form->SetWidth(800);
    navigator->SetAutosizeStyle(asNone);
    navigator->SetWidth(600);
    navigator->Buttons()->ArrangeButtons();
  }

  // The locate form, once shown, looks the client code up from the first record.
  static void findCode(TdcLocateDialog* dialog, const char* value) {
    // The lambda copies the pointer value, not the text, so the string has to outlive every run of
    // the dialog. The string literals passed here do. Setting OnInitDialog again replaces the
    // earlier script, which is how one kept dialog can search for a new code.
    dialog->OnInitDialog = [value](TdcLocateDlg* shown) {
      ComboBox* fields = shown->FieldNameComboBox;
      fields->SetItemIndex(fields->Items()->IndexOf(datasettest::kClientCode));
      shown->SearchValue->SetText(value);
      // FirstButton searches from the first record, so the result does not depend on where the
      // cursor stood before.
      shown->FirstButton->Click();
    };
  }

  TdcNavButton* locate = nullptr;
};

// The first click makes the dialog and runs it. The second click reuses that same dialog. Freeing
// the dialog must clear the button's reference to it.
TEST_F(DBNavigatorDialogsTest, TheLocateButtonMakesItsDialogOnceConnectsItAndRunsIt) {
  std::vector<TdcCustomDialog*> made;
  // This hook fires only when the button makes a dialog, so the size of made counts creations. An
  // ASSERT inside the lambda leaves only the lambda, not the test.
  locate->OnAfterCreateDialog = [&](TdcCustomDialog* dialog) {
    made.push_back(dialog);
    auto* locateDialog = dynamic_cast<TdcLocateDialog*>(dialog);
    ASSERT_NE(locateDialog, nullptr);
    findCode(locateDialog, "C07");
  };
  click(nbsLocateDialog);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->Owner(), navigator);
  EXPECT_EQ(static_cast<TdcLocateDialog*>(made[0])->DataSource(), source);
  EXPECT_EQ(locate->Dialog(), made[0]);
  EXPECT_EQ(code(), "C07");

  // The kept dialog is scripted again, so the second run searches for C12 while no new dialog is
  // made.
  findCode(static_cast<TdcLocateDialog*>(made[0]), "C12");
  click(nbsLocateDialog);
  EXPECT_EQ(made.size(), 1u) << "the button keeps its dialog";
  EXPECT_EQ(code(), "C12");

  // The dialog is freed here so the button's reaction can be checked: Dialog() must then return
  // nullptr rather than the freed pointer.
  delete made[0];
  EXPECT_EQ(locate->Dialog(), nullptr) << "a freed dialog is forgotten";
}

// Two dialogs already owned by the navigator: one works on another data source and one on the
// navigator's. The button must pick the one on its own source and make none.
TEST_F(DBNavigatorDialogsTest, ADialogTheNavigatorAlreadyOwnsForItsDatasetIsUsed) {
  TDataSource otherSource(nullptr);
  auto* elsewhere = new TdcLocateDialog(navigator);
  elsewhere->SetDataSource(&otherSource);
  auto* placed = new TdcLocateDialog(navigator);
  placed->SetDataSource(source);
  findCode(placed, "C03");
  // Any creation of a dialog fails the test, because the placed dialog should be found first.
  locate->OnAfterCreateDialog = [](TdcCustomDialog*) { ADD_FAILURE() << "a dialog was made"; };
  click(nbsLocateDialog);
  EXPECT_EQ(locate->Dialog(), placed);
  EXPECT_EQ(code(), "C03");
}

// The button's enabled state follows whether its dialog has an open dataset. It is off with no
// data source, on once bound and the cursor moves, and off again after the table closes.
TEST_F(DBNavigatorDialogsTest, ADialogButtonIsEnabledWhileItsDialogHasADataset) {
  EXPECT_TRUE(locate->Enabled());
  auto* unbound = new TdcLocateDialog(navigator);
  locate->SetDialog(unbound);
  EXPECT_FALSE(locate->Enabled()) << "its dialog works on no dataset";
  unbound->SetDataSource(source);
  table->Next();
  EXPECT_TRUE(locate->Enabled());
  table->Close();
  EXPECT_FALSE(locate->Enabled());
}

// Giving a dialog changes an nbsFirst button into the style of the dialog's class. The image index
// drops to -1 and the button takes that style's hint.
TEST_F(DBNavigatorDialogsTest, GivingADialogSetsTheStyleItsClassNames) {
  TdcNavButton* b = navigator->Buttons()->AddButton(nbsFirst);
  auto* dialog = new TdcLocateDialog(navigator);
  b->SetDialog(dialog);
  EXPECT_EQ(b->Style(), nbsLocateDialog);
  EXPECT_EQ(b->ImageIndex(), -1);
  EXPECT_EQ(b->Hint(), "Locate a specific record");
}

// Runs the record view dialog twice on different records and checks that each run showed the
// current record, that one dialog was made and that every run's form was freed.
TEST_F(DBNavigatorDialogsTest, TheRecordViewButtonMakesItsDialogOnceConnectsItAndRunsIt) {
  TdcNavButton* recordView = navigator->Buttons()->AddButton(nbsRecordViewDialog);
  navigator->Buttons()->ArrangeButtons();
  std::vector<TdcCustomDialog*> made;
  std::vector<std::string> shownCodes;
  recordView->OnAfterCreateDialog = [&](TdcCustomDialog* dialog) {
    made.push_back(dialog);
    auto* recordDialog = dynamic_cast<TdcRecordViewDialog*>(dialog);
    ASSERT_NE(recordDialog, nullptr);
    // The form shows the record the navigator stands on and is then cancelled.
    recordDialog->OnInitDialog = [&](TdcRecordViewForm* form) {
      // The form pointer is copied into the posted call, because it is a parameter of the
      // enclosing callback. shownCodes and code() are reached by reference.
      qn::ui::postCall([&, form] {
        shownCodes.push_back(code());
        form->SetModalResult(mrCancel);
      });
    };
  };
  // From the first record, MoveBy(4) lands on the fifth record, so the first run shows C05 and the
  // run after Next shows C06.
  table->MoveBy(4);
  click(nbsRecordViewDialog);
  ASSERT_EQ(made.size(), 1u);
  auto* dialog = static_cast<TdcRecordViewDialog*>(made[0]);
  EXPECT_EQ(recordView->Dialog(), dialog);
  EXPECT_EQ(dialog->Owner(), navigator);
  EXPECT_EQ(dialog->DataSource(), source) << "connected through its DataSource property";
  table->Next();
  click(nbsRecordViewDialog);
  EXPECT_EQ(made.size(), 1u) << "the button keeps its dialog";
  EXPECT_EQ(shownCodes, (std::vector<std::string>{"C05", "C06"}));
  EXPECT_EQ(dialog->Form(), nullptr) << "each run's form is gone";
}

// Adds a filter-dialog button on top of the locate fixture. The filter editors are registered
// first so the dialog can offer a value control for the chosen field.
class DBNavigatorFilterButtonTest : public DBNavigatorDialogsTest {
 protected:
  void SetUp() override {
    DBNavigatorDialogsTest::SetUp();
    filterdialogtest::registerEditors();
    filter = navigator->Buttons()->AddButton(nbsFilterDialog);
    navigator->Buttons()->ArrangeButtons();
  }

  // The filter form, once shown, keeps the clients whose code starts with the prefix.
  void keepCodesStarting(TdcFilterDialog* dialog, const char* prefix) {
    // The fields list shows the display label with each '~' turned into a space, so the label is
    // looked up in that same form.
    const AnsiString label = StrReplaceCharByChar(table->FieldByName(datasettest::kClientCode)->DisplayLabel(), '~', ' ');
    filterdialogtest::scriptDialog(*dialog, [label, prefix](TdcFilterDlg& shown) {
      const int entry = shown.FieldsListBox->Items()->IndexOf(label);
      EXPECT_GE(entry, 0) << label << " in " << shown.FieldsListBox->Items()->Text();
      shown.SelectField(entry);
      shown.MatchTypeGroup->SetItemIndex(1);  // a match at the beginning
      shown.ValueControl()->SetText(prefix);
      shown.OKButton->Click();
    });
  }

  // The seeded codes with that prefix, in key order.
  static std::vector<std::string> seededCodesStarting(const std::string& prefix) {
    // Filters the same clientCodes(20) list the table was seeded from, so the expectation follows
    // the seed rather than hard-coded codes.
    std::vector<std::string> codes;
    for (const std::string& c : clientCodes(20))
      if (c.starts_with(prefix)) codes.push_back(c);
    return codes;
  }

  std::vector<std::string> codesShown() {
    std::vector<std::string> codes;
    // Walks from First to Eof, leaving the cursor at the end. With a filter applied, only matching
    // records are visited.
    for (table->First(); !table->Eof(); table->Next()) codes.push_back(code());
    return codes;
  }

  TdcNavButton* filter = nullptr;
};

// The filter dialog is owned by the table, not by the navigator. Running it a second time with
// prefix C2 replaces the C1 filter rather than narrowing it.
TEST_F(DBNavigatorFilterButtonTest, TheFilterButtonMakesTheLibrarysDialogOnTheDatasetAndRunsIt) {
  std::vector<TdcCustomDialog*> made;
  filter->OnAfterCreateDialog = [&](TdcCustomDialog* dialog) {
    made.push_back(dialog);
    auto* filterDialog = dynamic_cast<TdcFilterDialog*>(dialog);
    ASSERT_NE(filterDialog, nullptr);
    keepCodesStarting(filterDialog, "C1");
  };
  click(nbsFilterDialog);
  ASSERT_EQ(made.size(), 1u);
  auto* dialog = static_cast<TdcFilterDialog*>(made[0]);
  EXPECT_EQ(filter->Dialog(), dialog);
  EXPECT_EQ(dialog->Owner(), table) << "the filter dialog belongs with its dataset";
  EXPECT_EQ(dialog->DataSource(), source) << "connected through its DataSource property";
  EXPECT_EQ(codesShown(), seededCodesStarting("C1"));

  keepCodesStarting(dialog, "C2");
  click(nbsFilterDialog);
  EXPECT_EQ(made.size(), 1u) << "the button keeps its dialog";
  EXPECT_EQ(codesShown(), seededCodesStarting("C2"));
}

// A filter dialog owned by the navigator is passed over, even though it works on the same source,
// in favour of the one the dataset owns.
TEST_F(DBNavigatorFilterButtonTest, AFilterDialogTheDatasetOwnsIsUsedAndNotOneOnTheNavigator) {
  auto* onNavigator = new TdcFilterDialog(navigator);
  onNavigator->SetDataSource(source);
  onNavigator->OnInitDialog = [](TdcFilterDlg*) { ADD_FAILURE() << "the navigator's filter dialog ran"; };
  auto* placed = new TdcFilterDialog(table);
  placed->SetDataSource(source);
  keepCodesStarting(placed, "C0");
  filter->OnAfterCreateDialog = [](TdcCustomDialog*) { ADD_FAILURE() << "a dialog was made"; };
  click(nbsFilterDialog);
  EXPECT_EQ(filter->Dialog(), placed);
  EXPECT_EQ(codesShown(), seededCodesStarting("C0"));
}

}  // namespace
}  // namespace navigatortest
