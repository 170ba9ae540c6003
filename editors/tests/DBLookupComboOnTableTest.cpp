// The lookup combo over record files made with qnseed: the client-name combo over the
// application's clients table and its calculated "LastCommaFirst", the library's table switched
// to the display field's index while searching, the combo mounted in a cell of the published grid
// and borrowed by the record view, and the data model's combo helpers on the real combo.
#include <QTest>

#include "core/LastCommaFirst.h"
#include "core/LayoutFields.h"
#include "core/LookupComboHelpers.h"
#include "datagrid/grid/DBGrid.h"
#include "datagrid/datasets/DcDataSource.h"
#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/dialogs/RecordViewDialog.h"
#include "datagrid/dialogs/RecordViewForm.h"
#include "datagrid/tests/ExtendedTestDataSet.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "editors/tests/LookupComboFixture.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/painting/Font.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace editorstest {
namespace {

// Exposes the fixture's protected seedDataFolder through a using-declaration so this fixture can
// call it without deriving from ClientsTableTest; it is called with no instance, so it is a static
// member.
struct Seeder : clientstable::ClientsTableTest {
  using ClientsTableTest::seedDataFolder;
};

// Holds two datasets: names, a clients table read from a seeded record file with a calculated
// "LastCommaFirst", and cases, an in-memory dataset whose "Client Code" the bound combos write
// through casesSource.
class DBLookupComboOnTableTest : public LookupComboTest {
 protected:
  void SetUp() override {
    LookupComboTest::SetUp();
    // The engine is loaded before any table is opened; either of the two statuses lets the tests
    // go on, and any other one is printed with the failure.
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    std::string seed;
    // Each client becomes a block of "Label = value" lines closed by a blank line. BRIGHT has an
    // empty first name, which is why its calculated name shows as "Bright" alone in the tests.
    for (const auto& [code, last, first] : std::vector<std::array<const char*, 3>>{
             {"ADAMS", "Adams", "Walter"}, {"BRIGHT", "Bright", ""}, {"SMITH", "Smith", "John"}, {"SMYTHE", "Smythe", "Ann"}})
      seed += std::string("Client Code = ") + code + "\nClient Last Name = " + last + "\nClient First Name = " + first + "\n\n";
    // Ends up 72 characters wide; the 2 match the ", " that joins the names in "Smith, John".
    names.SetDatabaseName(Seeder::seedDataFolder("YClient.qf", seed));
    names.SetTableName("YClient.qf;RES:YCLIENT");
    names.SetIndexName("1");
    // As the data module makes its client tables.
    AddCalculatedText(&names, "LastCommaFirst", 40 + 2 + 30);
    DeclareLayoutFields(&names, {"Client Code", "Client First Name", "Client Last Name"});
    // Set before Open so that the first row read already carries its calculated name.
    names.OnCalcFields = LastCommaFirstCalc("Client Last Name", "Client First Name");
    names.Open();
    cases.FieldDefs().Add("CaseID", ftString, 8);
    cases.FieldDefs().Add("Client Code", ftString, 7);
    cases.Open();
    // M1 names SMITH and M2 names ADAMS, so a bound combo starts on "Smith, John" and cases.Next()
    // moves it to "Adams, Walter".
    cases.AppendRecord({Variant(AnsiString("M1")), Variant(AnsiString("SMITH"))});
    cases.AppendRecord({Variant(AnsiString("M2")), Variant(AnsiString("ADAMS"))});
    // AppendRecord leaves the cursor on the last row; First() puts the bound combos on M1.
    cases.First();
    casesSource.SetDataSet(&cases);
  }
  void TearDown() override {
    // The form and its combos go first, while the tables they point at are still open. codes is
    // closed as well, even when a test never opened it.
    form.reset();
    codes.Close();
    names.Close();
    LookupComboTest::TearDown();
  }
  // The client-name combo: the name shown, the code kept.
  TdcDBLookupCombo* nameCombo(TComponent* owner, TWinControl* parent) {
    auto* c = new TdcDBLookupCombo(owner);
    c->SetParent(parent);
    c->SetBounds(10, 40, 200, 22);
    c->SetLookupTable(&names);
    c->SetLookupField("Client Code");
    StringList lines;
    lines.Add("LastCommaFirst\t30\tName");
    c->SetSelected(&lines);
    return c;
  }

  TdcTbTable names{nullptr};
  // Opened only by the display-order test.
  TdcTable codes{nullptr};
  datagridtest::ExtendedTestDataSet cases{nullptr};
  TDataSource casesSource{nullptr};
};

TEST_F(DBLookupComboOnTableTest, TheClientNameComboFindsTheCalculatedNameWithoutCase) {
  auto* c = nameCombo(form.get(), form.get());
  c->SetShowMatchText(true);
  ASSERT_TRUE(show());
  c->SetFocus();
  // "sm" is matched without regard to case and lands on SMITH, the first code that starts with it.
  // The part not typed stays selected, so the next key replaces it.
  type(c, "sm");
  EXPECT_EQ(c->Text(), "Smith, John");
  EXPECT_EQ(c->SelText(), "ith, John");
  EXPECT_EQ(c->LookupValue(), "SMITH");
  // "smy" no longer matches SMITH, so the search moves on to SMYTHE.
  type(c, "y");
  EXPECT_EQ(c->Text(), "Smythe, Ann");
  EXPECT_EQ(c->LookupValue(), "SMYTHE");
}

TEST_F(DBLookupComboOnTableTest, BoundToTheCaseTheComboShowsTheClientsNameAndWritesItsCode) {
  auto* c = nameCombo(form.get(), form.get());
  c->SetDataSource(&casesSource);
  c->SetDataField("Client Code");
  ASSERT_TRUE(show());
  EXPECT_EQ(c->Text(), "Smith, John");
  cases.Next();
  EXPECT_EQ(c->Text(), "Adams, Walter");
  c->SetFocus();
  c->DropDown();
  // Down moves from ADAMS to the next row in the table's order, BRIGHT, whose calculated name is
  // the last name alone.
  key(c, Qt::Key_Down);
  key(c, Qt::Key_Return);
  EXPECT_EQ(c->Text(), "Bright");
  // Leaving the combo is what writes the picked code into the case; Post then stores it.
  next->SetFocus();
  cases.Post();
  EXPECT_EQ(cases.FieldByName("Client Code")->AsString(), "BRIGHT");
}

TEST_F(DBLookupComboOnTableTest, AnAcceptedPickReadsTheTablesRowsAgainShowingAnotherWorkstationsChange) {
  auto* c = nameCombo(form.get(), form.get());
  c->SetDataSource(&casesSource);
  c->SetDataField("Client Code");
  ASSERT_TRUE(show());
  c->SetFocus();
  c->DropDown();
  // Dropping down located the case's current client before anything was pressed.
  ASSERT_EQ(names.FieldByName("Client Code")->AsString(), "SMITH");
  // Another workstation renames the next client while the drop-down shows it.
  TdcTbTable other{nullptr};
  other.SetDatabaseName(names.DatabaseName());
  other.SetTableName(names.TableName());
  other.SetIndexName("1");
  other.Open();
  ASSERT_TRUE(other.Locate("Client Code", {Variant(AnsiString("SMYTHE"))}, 0));
  other.Edit();
  other.FieldByName("Client Last Name")->SetAsString("Smithers");
  other.Post();
  other.Close();
  key(c, Qt::Key_Down);
  ASSERT_EQ(names.FieldByName("Client Code")->AsString(), "SMYTHE");
  // The drop-down still holds the row as it read it, so the rename is not seen yet.
  EXPECT_EQ(names.FieldByName("Client Last Name")->AsString(), "Smythe") << "the row as the drop-down read it";
  // Accepting the pick reads the row again, so the last name and the recalculated "Smithers, Ann"
  // both show the change.
  key(c, Qt::Key_Return);
  EXPECT_FALSE(c->IsDroppedDown());
  EXPECT_EQ(cases.FieldByName("Client Code")->AsString(), "SMYTHE");
  EXPECT_EQ(names.FieldByName("Client Code")->AsString(), "SMYTHE");
  EXPECT_EQ(names.FieldByName("Client Last Name")->AsString(), "Smithers");
  EXPECT_EQ(names.FieldByName("LastCommaFirst")->AsString(), "Smithers, Ann");
}

TEST_F(DBLookupComboOnTableTest, OrderByDisplaySwitchesTheLibrarysTableToTheDisplayIndexWhileSearching) {
  std::string seed;
  // Seeded out of order (A, C, B), so the order the table reads in depends on the index in use.
  for (const char* code : {"A", "C", "B"}) seed += std::string("type code = O\ncode = ") + code + "\nDescription = " + code + " text\n\n";
  codes.SetDatabaseName(Seeder::seedDataFolder("YTable.qf", seed));
  codes.SetTableName("YTable.qf;RES:SIMPLECD");
  codes.SetIndexName("4");
  codes.Open();
  const AnsiString original = codes.IndexName();
  std::vector<AnsiString> during;
  TDataSource watch(nullptr);
  watch.SetDataSet(&codes);
  // Records the table's index at every record change, showing which index the table was on while
  // the search moved it.
  watch.OnDataChange = [&](TComponent*, TField*) { during.push_back(codes.IndexName()); };
  auto* c = place<TdcDBLookupCombo>();
  c->SetLookupTable(&codes);
  c->SetLookupField("code");
  c->SetShowMatchText(true);
  ASSERT_TRUE(show());
  c->SetFocus();
  type(c, "b");
  EXPECT_EQ(codes.FieldByName("code")->AsString(), "B");
  EXPECT_EQ(c->Text(), "B");
  ASSERT_FALSE(during.empty());
  EXPECT_NE(during.front(), original) << "the search ran on the code's index";
  EXPECT_EQ(codes.IndexName(), original) << "and the table went back to its own";
  during.clear();
  // With display ordering off, every recorded move has to happen on the table's own index.
  c->SetOrderByDisplay(false);
  c->SetText("");
  type(c, "c");
  EXPECT_EQ(codes.FieldByName("code")->AsString(), "C");
  for (const AnsiString& name : during) EXPECT_EQ(name, original);
}

TEST_F(DBLookupComboOnTableTest, ALookupComboColumnOfThePublishedGridMountsTheComboAndShowsNamesInTheOtherRows) {
  auto* grid = new TdcDBGrid(form.get());
  grid->SetParent(form.get());
  grid->SetBounds(10, 60, 400, 120);
  auto* c = nameCombo(form.get(), form.get());
  c->SetName("ClientNameCombo");
  c->SetVisible(false);
  // Maps the field to the combo by its component name; the combo is hidden because the grid mounts
  // it into the cell.
  cases.ControlType.Add("Client Code;LookupCombo;ClientNameCombo");
  TdcDataSource gridSource(nullptr);
  gridSource.SetDataSet(&cases);
  grid->SetDataSource(&gridSource);
  ASSERT_TRUE(show());
  TField* code = cases.FieldByName("Client Code");
  cases.Next();
  // The second case's cell shows the client's looked-up name although the combo is mounted only on
  // the selected cell.
  EXPECT_EQ(grid->GetCellText(code), "Adams, Walter") << "a name, not the code";
  cases.First();
  grid->SetFocus();
  for (int i = 0; i < grid->GetFieldCount(); ++i)
    if (grid->GetFields(i) == code) grid->SetSelectedIndex(i);
  // The repaint is what lets the grid mount the combo on the newly selected cell.
  grid->Window()->repaint();
  ASSERT_EQ(grid->MountedControl(), c);
  c->SetFocus();
  c->DropDown();
  key(c, Qt::Key_Down);
  key(c, Qt::Key_Return);
  grid->SetFocus();
  EXPECT_EQ(code->AsString(), "SMYTHE") << "the pick is written into the cell's field";
  TdcDBGridOptions options = grid->DBOptions();
  // With the editor always shown, the combo stays mounted and arrow keys are shared between the
  // caret and the grid.
  options.Include(dgAlwaysShowEditor);
  grid->SetDBOptions(options);
  grid->Window()->repaint();
  ASSERT_EQ(grid->MountedControl(), c);
  const int column = grid->SelectedIndex();
  c->SetFocus();
  c->SetSelStart(1);
  c->SetSelLength(0);
  key(c, Qt::Key_Left);
  EXPECT_EQ(grid->SelectedIndex(), column) << "inside the text the caret moves";
  key(c, Qt::Key_Left);
  EXPECT_EQ(grid->SelectedIndex(), column - 1) << "at the text's start the key leaves the cell";
  // gridSource is a local that dies before the form-owned grid, so the grid is detached from it
  // first.
  grid->SetDataSource(nullptr);
}

TEST_F(DBLookupComboOnTableTest, TheRecordViewBorrowingTheClientNameComboShowsTheCasesClientAtOnce) {
  // The combo and the dialog are owned by this local form, so both are destroyed when the test
  // returns.
  TForm owner(nullptr);
  auto* c = nameCombo(&owner, &owner);
  c->SetName("ClientNameCombo");
  auto* dialog = new TdcRecordViewDialog(&owner);
  dialog->SetDataSource(&casesSource);
  dialog->ControlInfoInDataset = false;
  dialog->ControlType.Add("Client Code;LookupCombo;ClientNameCombo");
  AnsiString shown;
  dialog->OnInitDialog = [&](TdcRecordViewForm* viewForm) {
    // Posted so that the text is read once the dialog's modal loop is running; cancelling then
    // ends it so Execute returns.
    qn::ui::postCall([&, viewForm] {
      shown = c->Text();
      viewForm->SetModalResult(mrCancel);
    });
  };
  dialog->Execute();
  EXPECT_EQ(shown, "Smith, John");
}

TEST_F(DBLookupComboOnTableTest, TheDataModelsComboHelpersWorkOnTheRealCombo) {
  auto* c = nameCombo(form.get(), form.get());
  ASSERT_TRUE(show());
  // Turns on match text, auto drop-down and a search holding only ssoEnabled, as the three checks
  // below confirm.
  SetLookupComboMatch(c, true);
  EXPECT_TRUE(c->ShowMatchText());
  EXPECT_TRUE(c->AutoDropDown());
  EXPECT_EQ(c->SeqSearchOptions(), TdcSeqSearchOptions{ssoEnabled});
  c->SetFocus();
  c->DropDown();
  ASSERT_TRUE(c->IsDroppedDown());
  const AnsiString before = c->LookupValue();
  WORD pressed = VK_BACK;
  // A backspace through the helper closes the list and turns match text off without accepting the
  // highlighted row.
  LookupComboKeyPress(c, pressed);
  EXPECT_FALSE(c->IsDroppedDown()) << "hiding the list closes the drop-down";
  EXPECT_FALSE(c->ShowMatchText());
  EXPECT_EQ(c->LookupValue(), before) << "nothing accepted";
  // Colours the drop-down list of every lookup combo on the form: yellow background, maroon font.
  HighlightLookupCombos(form.get());
  EXPECT_EQ(c->DropDownList()->Color(), clYellow);
  EXPECT_EQ(c->DropDownList()->Font()->Color(), clMaroon);
}

}  // namespace
}  // namespace editorstest
