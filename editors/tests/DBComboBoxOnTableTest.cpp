// The combo box on the application's tables: made by class name, the filter dialog's value combo,
// and the grid showing a map list's display text in the rows the combo is not mounted on.
#include <QTest>
#include <fstream>

#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDialogForm.h"
#include "datagrid/tests/FilterCasesFixture.h"
#include "datagrid/tests/PublishedGridFixture.h"
#include "editors/DBComboBox.h"
#include "editors/PopupListbox.h"
#include "framework/base/ClassRegistry.h"
#include "framework/ui/kernel/SafeDispatch.h"
#include "recordmgr/tests/RecordingLog.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"
#include "framework/base/PublishedProperties.h"

namespace publishedgridtest {
namespace {

// The additional address's display text, used both as the second map-list item and as the expected
// grid text for the row whose stored type is X.
constexpr const char* kAdditional = "make this an additional address";

// A data folder whose matter-address file holds one address of each type given, for ADAMS 1.
std::string seedAddresses(const std::vector<std::string>& types) {
  // Each call gets its own scratch root; the seed fixture and the generated data folder sit side
  // by side under it, and only the data folder's path is returned.
  const std::string root = qn::testing::makeScratchDir("combo-addresses");
  const std::string fixture = root + "/fixture";
  const std::string data = root + "/data";
  EXPECT_EQ(std::system(("mkdir -p '" + fixture + "'").c_str()), 0);
  // Each type becomes one record block of name = value lines ended by a blank line; for {"M", "X"}
  // that is two records for client ADAMS, case suffix 1, with Name1 "Name M" and "Name X".
  std::ofstream seed(fixture + "/CaseAddr.qf.seed");
  for (const std::string& type : types)
    seed << "Client Code = ADAMS\nCase Suffix = 1\nAddress Type = " << type << "\nName1 = Name " << type << "\n\n";
  seed.close();
  // The seeding program turns the fixture folder into the data folder; its output is discarded,
  // and a nonzero exit fails the test with the whole command shown.
  const std::string command =
      "'" + qn::recmgr::testing::programFolder() + "/qnseed' data '" + data + "' '" + fixture + "' >/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return data;
}

class DBComboBoxInGridTest : public PublishedGridTest {};

TEST_F(DBComboBoxInGridTest, TheGridShowsTheMapListsDisplayTextInTheRowsTheComboIsNotOn) {
  const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
  // Only statuses 0 and 1016 let the test go on; any other stops it with the status printed.
  ASSERT_TRUE(status == 0 || status == 1016) << status;
  TdcTbTable addresses(nullptr);
  addresses.SetDatabaseName(seedAddresses({"M", "X"}));
  addresses.SetTableName("CaseAddr.qf;RES:CASEADDR");
  addresses.SetIndexName("1");
  auto* combo = new TdcDBComboBox(form);
  combo->SetName("AddressTypeCombo");
  combo->SetParent(form);
  // With a map list each item is display text, a tab, then the stored code, and the grid looks the
  // field's stored value up in that second part.
  combo->SetMapList(true);
  combo->Items()->Add("main address\tM");
  combo->Items()->Add(std::string(kAdditional) + "\tX");
  // The control-type line names the field, the control kind and the combo's component name, so the
  // grid finds this combo by the name set above and draws the mapped text itself in rows the combo
  // is not mounted on.
  addresses.ControlType()->SetText("Address Type;Combo;AddressTypeCombo\r\n");
  addresses.Open();
  bind(&addresses);
  paint();
  TField* type = addresses.FieldByName("Address Type");
  // The checks rely on the first record holding M and the next X, as seeded.
  addresses.First();
  EXPECT_EQ(type->AsString(), "M");
  EXPECT_EQ(grid->GetCellText(type), "main address");
  addresses.Next();
  EXPECT_EQ(type->AsString(), "X");
  EXPECT_EQ(grid->GetCellText(type), kAdditional);
  // Turning the map list off on the live combo changes the very next cell text, with no repaint or
  // rebind in between.
  combo->SetMapList(false);
  EXPECT_EQ(grid->GetCellText(type), "X") << "without a map list the field's own text";
}

TEST(DBComboBoxByNameTest, TheComboIsMadeByClassNameAndItsPropertiesByName) {
  qn::ui::testing::qtApplication();
  // The owner is null, so the unique_ptr alone frees the component; the cast fails the test if the
  // registry made some other class.
  std::unique_ptr<TComponent> made(CreateComponentByClassName("TdcDBComboBox", nullptr));
  auto* combo = dynamic_cast<TdcDBComboBox*>(made.get());
  ASSERT_NE(combo, nullptr);
  EXPECT_TRUE(ClassInheritsFromName(combo->ClassInfo(), "TdcDBCustomCombo"));
  // Each property is written by its published name and read back through the typed getter, so the
  // name must reach the same setting.
  WriteBooleanProperty(combo, "ShowButton", false);
  EXPECT_FALSE(combo->GetShowButton());
  WriteBooleanProperty(combo, "ShowMatchText", true);
  EXPECT_TRUE(combo->ShowMatchText());
  // The string-list property hands back the combo's own list, so a line added through it shows in
  // Items().
  std::optional<TStrings*> items = ReadStringListProperty(combo, "Items");
  ASSERT_TRUE(items && *items);
  (*items)->Add("one");
  EXPECT_EQ(combo->Items()->Count(), 1);
  // The remaining checks pin the defaults: drop-down style, down-arrow button and eight rows.
  EXPECT_EQ(combo->Style(), csDropDown);
  EXPECT_EQ(combo->ButtonStyle(), cbsDownArrow);
  EXPECT_EQ(combo->DropDownCount(), 8);
}

class DBComboBoxFilterTest : public filtercases::CasesTableTest {};

TEST_F(DBComboBoxFilterTest, TheFilterDialogsValueComboIsTheComboBoxAndShowsTheFieldsItems) {
  TDataSource source;
  source.SetDataSet(table.get());
  TdcFilterDialog dialog(nullptr);
  dialog.SelectedFields()->SetText(std::string(filtercases::kLast) + ";Last Name\r\n");
  dialog.SetDataSource(&source);
  // The dialog asks this handler for a field's value list; whatever the field, it gets Adams and
  // Baker.
  dialog.OnSelectField = [](TObject*, const AnsiString&, AnsiString&, TStrings* Items) {
    Items->Add("Adams");
    Items->Add("Baker");
  };
  bool checked = false;
  // The checks are posted so they run inside the modal dialog's event loop, since Execute does not
  // return until the dialog closes.
  dialog.OnInitDialog = [&](TdcFilterDlg* form) {
    qn::ui::postCall([&, form] {
      auto* combo = dynamic_cast<TdcDBComboBox*>(form->FilterValueCombo);
      EXPECT_NE(combo, nullptr);
      // Selecting the first field fills the value combo through OnSelectField, so its count is 2
      // afterwards.
      form->SelectField(0);
      if (combo) {
        EXPECT_EQ(combo->Items()->Count(), 2);
        EXPECT_TRUE(combo->GetShowButton());
        EXPECT_TRUE(combo->ShowMatchText());
        // The drop-down part is tried only when the combo can take focus; otherwise those checks
        // are skipped rather than failed.
        if (combo->Visible() && combo->CanFocus()) {
          combo->SetFocus();
          combo->DropDown();
          EXPECT_EQ(combo->PopupList()->Items()->Count(), 2);
          EXPECT_EQ(combo->PopupList()->Items()->Strings(1), "Baker");
          combo->CloseUp(false);
        }
      }
      // checked proves the posted call ran; cancelling when no result is set yet lets Execute
      // return.
      checked = true;
      if (form->ModalResult() == mrNone) form->SetModalResult(mrCancel);
    });
  };
  dialog.Execute();
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace publishedgridtest
