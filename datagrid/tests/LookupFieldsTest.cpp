// Lookup fields of the extended table: a calculated field filled from a second table named in a
// LookupFields line (a code table under a dictionary name, as a line cannot carry a layout
// option), found by key, or by locate on a table without index fields (the rows of a statement).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "datagrid/datasets/DcTable.h"
#include "datagrid/datasets/LookupFieldResolution.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "framework/db/FieldFactory.h"
#include "framework/db/StringField.h"
#include "recordmgr/tests/BtrDictionaryFolder.h"
#include "recordmgr/tests/SqlLoginName.h"

namespace {

using clientstable::Client;

constexpr uint8_t kStringType = 0;
constexpr uint8_t kIntegerType = 1;
constexpr const char* kOfficeName = "Office Name";

// Seeds a code table, copies its file into a dictionary folder, and describes it there as table 1,
// "CODES", so that lookup lines can name it by its dictionary name.
class LookupFieldsTest : public clientstable::ClientsTableTest {
 protected:
  void SetUp() override {
    ClientsTableTest::SetUp();
    makeTable = [] { return std::make_unique<TdcTable>(nullptr); };
    // The code table: offices "BO" and "NY" of type "O", and a "BO" of another type.
    openSeeded("YTable.qf", "YTable.qf;RES:SIMPLECD",
               "type code = O\ncode = BO\nDescription = Boston office\n\n"
               "type code = O\ncode = NY\nDescription = New York office\n\n"
               "type code = X\ncode = BO\nDescription = not an office\n\n",
               "5");
    // The path is read while the seeded table still exists; the reset on the next line destroys
    // it.
    const std::string seeded = table->DatabaseName() + "/YTable.qf";
    table.reset();
    dictionary = std::make_unique<btrtest::DictionaryFolder>(false);
    ASSERT_EQ(std::system(("cp '" + seeded + "' '" + dictionary->path() + "/YTable.qf'").c_str()), 0);
    // Table 1 over the copied file, under the name that the lookup lines use.
    dictionary->addTable(1, "CODES", "YTable.qf");
    dictionary->addField(1, 1, "AutoIncrement", kIntegerType, 0, 4);
    dictionary->addField(2, 1, "type code", kStringType, 4, 1);
    dictionary->addField(3, 1, "transaction type", kStringType, 5, 1);
    dictionary->addField(4, 1, "code", kStringType, 6, 4);
    dictionary->addField(5, 1, "Description", kStringType, 11, 120);
  }

  // The clients with their office codes and types, a calculated office name among persistent
  // fields, and the lookup lines.
  TdcTable& openClientsWithLookup(const std::vector<std::pair<std::string, std::string>>& offices,
                                  const std::string& fieldsLine, const std::string& linksLine) {
    // Each record is a block of "name = value" lines ended by a blank line. Client Type 1 is
    // always "O", so linking on type code reaches only the office rows.
    std::string seed;
    for (const auto& [code, office] : offices)
      seed += std::string(clientstable::kCode) + " = " + code + "\nOffice Code = " + office +
              "\nClient Type 1 = O\n\n";
    auto& clients = static_cast<TdcTable&>(openSeeded("YClient.qf", clientstable::kClientsTable, seed, "1"));
    // Closed so that persistent fields can be made from its field defs and the calculated field
    // can be added; they are used at the next Open.
    clients.Close();
    // One persistent field per def, owned by fieldOwner.
    for (int i = 0; i < clients.FieldDefs().Count(); ++i)
      CreateFieldOfType(clients.FieldDefs().Items(i), &fieldOwner)->SetDataSet(&clients);
    // 120 matches the length given to Description in the dictionary.
    auto* name = new TStringField(&fieldOwner);
    name->SetFieldName(kOfficeName);
    name->SetSize(120);
    name->SetFieldKind(fkCalculated);
    name->SetDataSet(&clients);
    // These are added as a pair, so they take the same index in both lists.
    clients.Extension().LookupFields.Add(fieldsLine);
    clients.Extension().LookupLinks.Add(linksLine);
    clients.Open();
    return clients;
  }
  // Builds a line of the form field;database;table;lookup field;index, with the dictionary folder
  // as database; for example lineFor("5") gives "Office Name;<folder>;CODES;Description;5".
  std::string lineFor(const char* index) const {
    return std::string(kOfficeName) + ";" + dictionary->path() + ";CODES;Description;" + index;
  }
  std::vector<std::string> names(TDataSet& clients) {
    std::vector<std::string> all;
    // Moves the cursor through every record, so the current record is the last one afterwards.
    for (clients.First(); !clients.Eof(); clients.Next()) all.push_back(clients.FieldByName(kOfficeName)->AsString());
    return all;
  }

  TComponent fieldOwner{nullptr};
  std::unique_ptr<btrtest::DictionaryFolder> dictionary;
};

TEST_F(LookupFieldsTest, ACalculatedFieldIsFilledFromTheOtherTableByKey) {
  TdcTable& clients = openClientsWithLookup({{"ADAMS", "BO"}, {"BROWN", "NY"}, {"CLARK", "LA"}},
                                            lineFor("5"), "Office Code;code;Client Type 1;type code");
  // Links pair master and lookup fields: Office Code with code, and Client Type 1 with type code.
  // CLARK's "LA" has no row, so its name is empty. The type "X" row with code BO is passed over.
  EXPECT_EQ(names(clients), (std::vector<std::string>{"Boston office", "New York office", ""}));
  ASSERT_EQ(GetLookupTableList(&clients)->size(), 1u);
  TdcTable& codes = *GetLookupTableList(&clients)->front();
  // The internal table opened for the line has index fields and is read-only.
  EXPECT_GT(codes.IndexFieldCount(), 0);
  EXPECT_TRUE(codes.ReadOnly());
  clients.Close();
  EXPECT_TRUE(GetLookupTableList(&clients)->empty()) << "closing frees the internal tables";
}

TEST_F(LookupFieldsTest, OnATableWithoutIndexFieldsTheRecordIsLocated) {
  TdcTable& clients = openClientsWithLookup({{"one", "BO"}, {"three", "NY"}}, lineFor("5"), "Office Code;code");
  // The rows of an SQL statement have no index fields.
  TdcTable ledger(nullptr);
  ledger.SetDatabaseName(sqldrivertest::makeLoginDatabase("LOOKUPDB"));
  ledger.Query()->Add("query SELECT A, B FROM LEDGER");
  ledger.Open();
  // With no index fields, PositionByLinks must locate the row rather than find it by key.
  ASSERT_EQ(ledger.IndexFieldCount(), 0);
  // The client code is matched against column A; the test expects B to be 3 for the last client
  // and 1 for the first.
  const std::vector<AnsiString> links = {clientstable::kCode, "A"};
  clients.Last();
  EXPECT_TRUE(PositionByLinks(&ledger, &clients, links));
  EXPECT_EQ(ledger.FieldByName("B")->AsInteger(), 3);
  clients.First();
  EXPECT_TRUE(PositionByLinks(&ledger, &clients, links));
  EXPECT_EQ(ledger.FieldByName("B")->AsInteger(), 1);
}

TEST_F(LookupFieldsTest, TwoLinesOfTheSameTableAndLinksShareOneInternalTable) {
  TdcTable& clients =
      openClientsWithLookup({{"ADAMS", "BO"}, {"BROWN", "NY"}}, lineFor("5"), "Office Code;code;Client Type 1;type code");
  auto* second = new TStringField(&fieldOwner);
  clients.Close();
  second->SetFieldName("Office Code Again");
  second->SetSize(4);
  second->SetFieldKind(fkCalculated);
  second->SetDataSet(&clients);
  // A second line on the same table, with links that differ from the first only in case.
  clients.Extension().LookupFields.Add("Office Code Again;" + dictionary->path() + ";CODES;code;5");
  clients.Extension().LookupLinks.Add("office code;CODE;client type 1;TYPE CODE");
  clients.Open();
  EXPECT_EQ(names(clients), (std::vector<std::string>{"Boston office", "New York office"}));
  clients.First();
  EXPECT_EQ(clients.FieldByName("Office Code Again")->AsString(), "BO");
  clients.Next();
  EXPECT_EQ(clients.FieldByName("Office Code Again")->AsString(), "NY");
  ASSERT_EQ(GetLookupTableList(&clients)->size(), 1u) << "links equal without case: one table serves both lines";
  // The shared table reports LookupPositioned.
  EXPECT_TRUE(GetLookupTableList(&clients)->front()->LookupPositioned);
}

TEST_F(LookupFieldsTest, FourteenLinkTokensNeverFindByKey) {
  TdcTable& clients = openClientsWithLookup({{"ADAMS", "BO"}}, lineFor("5"), "Office Code;code;Client Type 1;type code");
  TdcTable& codes = *GetLookupTableList(&clients)->front();
  std::vector<AnsiString> tokens;
  // Seven pairs, fourteen tokens, while the four-token list of the same pairs below does find the
  // row.
  for (int i = 0; i < 7; ++i) {
    tokens.push_back("Office Code");
    tokens.push_back("code");
  }
  EXPECT_FALSE(PositionByLinks(&codes, &clients, tokens));
  tokens.resize(4);
  tokens[2] = "Client Type 1";
  tokens[3] = "type code";
  EXPECT_TRUE(PositionByLinks(&codes, &clients, tokens));
  EXPECT_EQ(codes.FieldByName("Description")->AsString(), "Boston office");
}

TEST_F(LookupFieldsTest, ALookupControlsTableIsPositionedForTheFieldAndTheGridReadsTheValue) {
  TdcTable& clients = openClientsWithLookup({{"ADAMS", "NY"}}, lineFor("5"), "Office Code;code;Client Type 1;type code");
  TdcTable codes(nullptr);
  codes.SetDatabaseName(dictionary->path());
  codes.SetTableName("CODES");
  // Opened on index "1" so that the switch to the line's index "5" can be seen.
  codes.SetIndexName("1");
  codes.Open();
  AnsiString firstLink;
  // Matches "office name" to the "Office Name" line without case, makes the line's index current,
  // positions the table on the current client, and returns the first master link.
  EXPECT_TRUE(PositionLookupTable(&clients, &codes, "office name", firstLink));
  EXPECT_EQ(firstLink, "Office Code");
  EXPECT_EQ(codes.IndexName(), "5") << "the line's index is made current";
  EXPECT_EQ(codes.FieldByName("Description")->AsString(), "New York office");
  EXPECT_FALSE(PositionLookupTable(&clients, &codes, "City", firstLink)) << "no line for the field";

  AnsiString value, lookupField;
  // Gives the master's value for the first link, "NY", and the lookup field named in the line.
  EXPECT_TRUE(FindLookupFieldValue(clients.FieldByName(kOfficeName), value, lookupField));
  EXPECT_EQ(value, "NY");
  EXPECT_EQ(lookupField, "Description");
  EXPECT_FALSE(FindLookupFieldValue(clients.FieldByName(clientstable::kCode), value, lookupField));
}

TEST_F(LookupFieldsTest, AMissingMasterFieldHidesTheField) {
  // "Nickname" is not a field of the clients, so the office name is hidden and stays empty.
  TdcTable& clients = openClientsWithLookup({{"ADAMS", "BO"}}, lineFor("5"), "Nickname;code");
  EXPECT_FALSE(clients.FieldByName(kOfficeName)->Visible());
  EXPECT_EQ(clients.FieldByName(kOfficeName)->AsString(), "");
}

}  // namespace
