// The key combo on the clients file made with qnseed: its entries from the index definitions,
// choosing an entry switches the index, and the warnings for datasets it cannot serve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datagrid/datasets/DcTable.h"
#include "datagrid/controls/KeyCombo.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/db/DataSource.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"
#include "framework/ui/tests/TestControls.h"

namespace {

using clientstable::Client;
using qn::ui::testing::ScriptedMessageBoxes;

// Two client rows seeded into the clients file by every test that opens it; the tests check
// entries, selection and index names, not the rows.
const std::vector<Client> kClients = {{"ADAMS", "Adams", "Boston"}, {"BRIGHT", "Bright", "Albany"}};

// Fixture giving each test a shown form that holds one key combo named KeyCombo1, plus a data
// source not yet attached; each test opens the clients table itself and then points the source and
// the combo at it.
class KeyComboTest : public clientstable::ClientsTableTest {
 protected:
  void SetUp() override {
    ClientsTableTest::SetUp();
    qn::ui::testing::qtApplication();
    // Each table the tests open is built by this factory as a TdcTable with no owner.
    makeTable = [] { return std::make_unique<TdcTable>(nullptr); };
    form = std::make_unique<qn::ui::testing::TTestForm>();
    // The combo is created with the form as owner and parent; the fixture keeps only a raw pointer
    // to it and never deletes it.
    combo = new TdcKeyCombo(form.get());
    // This name appears in the child-table warning text checked at the end of the last test.
    combo->SetName("KeyCombo1");
    combo->SetParent(form.get());
    form->Show();
  }
  // Copies the combo's items in list order, so a test can compare them with a vector in one
  // assertion.
  std::vector<std::string> entries() const {
    std::vector<std::string> all;
    for (int i = 0; i < combo->Items()->Count(); ++i) all.push_back(combo->Items()->Strings(i));
    return all;
  }
  // Empty string when nothing is selected (ItemIndex below zero), else the text of the selected
  // item.
  std::string selected() const {
    return combo->ItemIndex() < 0 ? std::string() : std::string(combo->Items()->Strings(combo->ItemIndex()));
  }
  // Acts as a user pick: selects the item by its text, then calls pickedFromList, which makes the
  // combo switch the table's index; a text not in the list gives IndexOf -1.
  void choose(const char* entry) {
    combo->SetItemIndex(combo->Items()->IndexOf(entry));
    combo->pickedFromList(combo->ItemIndex());
  }
  // The open table's index definitions replaced by these (names that are key numbers).
  void useDefinitions(TTable& clients, const std::vector<TIndexDef>& defs) {
    // Reads the definitions from the table first and then clears them, so the given list replaces
    // them instead of being appended; SetUpdated(true) marks the list as current.
    clients.UpdateIndexDefs();
    clients.IndexDefs().Clear();
    for (const TIndexDef& def : defs) clients.IndexDefs().Add(def.Name, def.Fields, def.Options);
    clients.IndexDefs().SetUpdated(true);
  }

  std::unique_ptr<qn::ui::testing::TTestForm> form;
  TdcKeyCombo* combo = nullptr;
  // Shared by the combo and the tests; each test points it at its own dataset.
  TDataSource source{nullptr};
};

TEST_F(KeyComboTest, EntriesAreTheFirstFieldsLabelsAndTheActiveIndexIsSelected) {
  TTable& clients = openClients(kClients, " 3 - Client Last Name+Client First Name");
  // The tilde in this label shows as a space in the combo's entry, giving "Client Code".
  clients.FieldByName(clientstable::kCode)->SetDisplayLabel("Client~Code");
  source.SetDataSet(&clients);
  combo->SetDataSource(&source);
  // One entry per index, in index order, each named by the label of its leading field; the entry
  // of the active key 3 is selected.
  EXPECT_EQ(entries(), (std::vector<std::string>{"AutoIncrement", "Client Code", "First 6 Last Name", "Client Last Name"}));
  EXPECT_EQ(selected(), "Client Last Name");
  choose("Client Code");
  EXPECT_EQ(clients.IndexName(), " 1 - Client Code");
  EXPECT_EQ(selected(), "Client Code");
  // The dataset's own switch moves the selection.
  clients.SetIndexName(" 3 - Client Last Name+Client First Name");
  EXPECT_EQ(selected(), "Client Last Name");
}

TEST_F(KeyComboTest, DescendingIndexesShowDescAndEachLabelComesOnce) {
  TTable& clients = openClients(kClients, "1");
  useDefinitions(clients, {{"1", "Client Code", "", "", 0},
                           {"3", "Client Code", "", "", ixCaseInsensitive},
                           {"2", "Client Last Name", "", "", ixDescending},
                           {"0", "Client Last Name", "", "", 0},
                           {"9", "Nickname", "", "", 0}});
  clients.FieldByName("City")->SetVisible(false);
  source.SetDataSet(&clients);
  combo->SetDataSource(&source);
  // The two code indexes give one entry, the descending last-name index gets " - Desc", and the
  // Nickname index gives no entry.
  EXPECT_EQ(entries(), (std::vector<std::string>{"Client Code", "Client Last Name - Desc", "Client Last Name"}));
  EXPECT_EQ(selected(), "Client Code");
  choose("Client Code");
  EXPECT_EQ(clients.IndexName(), "3") << "of two indexes on a field the case-insensitive one";
  choose("Client Last Name - Desc");
  EXPECT_EQ(clients.IndexName(), "2");
}

TEST_F(KeyComboTest, ShowAllIndexesListsTheNamesWithThePrimaryKeyName) {
  TTable& clients = openClients(kClients, "");
  useDefinitions(clients, {{"", "AutoIncrement", "", "", ixPrimary}, {"1", "Client Code", "", "", 0}});
  source.SetDataSet(&clients);
  // The primary index has an empty name; with all indexes shown it is listed under this name, and
  // choosing that entry sets IndexName back to empty.
  combo->PrimaryKeyName = "Record number";
  combo->SetDataSource(&source);
  // In this mode the entries are the index names themselves rather than field labels, so key 1
  // appears as "1".
  combo->SetShowAllIndexes(true);
  EXPECT_EQ(entries(), (std::vector<std::string>{"Record number", "1"}));
  EXPECT_EQ(selected(), "Record number");
  choose("1");
  EXPECT_EQ(clients.IndexName(), "1");
  choose("Record number");
  EXPECT_EQ(clients.IndexName(), "");
}

TEST_F(KeyComboTest, DatasetsItCannotServeAreToldInWarnings) {
  MemoryDataSet memory(nullptr);
  memory.FieldDefs().Add("Name", ftString, 10);
  memory.Open();
  TDataSource memorySource(nullptr);
  memorySource.SetDataSet(&memory);
  TdcTable withQuery(nullptr);
  // A TdcTable with query text is a dataset the combo refuses.
  withQuery.Query()->Add("query SELECT A FROM LEDGER");
  TdcTable child(nullptr);
  TDataSource master(nullptr);
  // Having a master source makes this table a child table.
  child.SetMasterSource(&master);
  TTable& clients = openClients(kClients, "1");
  source.SetDataSet(&clients);
  {
    ScriptedMessageBoxes boxes;
    boxes.expect(mtWarning, "DataSource must point to a dataset containing index information.");
    // A dataset without index information is refused, and the combo's data source stays unset.
    combo->SetDataSource(&memorySource);
    EXPECT_EQ(combo->DataSource(), nullptr);
    combo->SetDataSource(&source);
    // The warning comes when the combo next uses the dataset: the memory set's comes with the
    // pick, the query table's with SetShowAllIndexes, and the child table's with the next change
    // of that setting.
    boxes.expect(mtWarning, "TdcKeyCombo: Virtual DataSet does not have index information available.");
    source.SetDataSet(&memory);
    choose("Client Code");
    source.SetDataSet(&withQuery);
    boxes.expect(mtWarning, "TdcKeyCombo: DataSet cannot be a TdcTable using a Query.");
    combo->SetShowAllIndexes(true);
    source.SetDataSet(&child);
    boxes.expect(mtWarning, "TdcKeyCombo: Data Source can not be a child table.\rComponent KeyCombo1 has a MasterSource defined.");
    combo->SetShowAllIndexes(false);
  }
}

}  // namespace
