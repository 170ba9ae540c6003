// The lookup list over the library's table of a code file: the key search on its index with the
// key values of the bound record, locating the current value, and a detail lookup table read
// again for the bound value, and the search by display text by the index.
#include <array>

#include "datagrid/datasets/DcTable.h"
#include "datagrid/tests/SeededTableFixture.h"
#include "editors/DBLookupList.h"
#include "editors/tests/EditorsFixture.h"
#include "framework/ui/testing/ScriptedMessageBoxes.h"

namespace editorstest {
namespace {

// Seeder makes the protected seedDataFolder of ClientsTableTest callable as Seeder::seedDataFolder
// through its using-declaration, so SetUp can seed a table folder without this fixture deriving
// from that test.
struct Seeder : clientstable::ClientsTableTest {
  using ClientsTableTest::seedDataFolder;
};

class DBLookupListOnTableTest : public EditorsTest {
 protected:
  void SetUp() override {
    EditorsTest::SetUp();
    // The engine is loaded before the table opens; status 0 and status 1016 both let the tests go
    // on, and any other status stops SetUp with the status printed.
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    std::string seed;
    // One block per record, three "name = value" lines and a blank line between records; codes A
    // and C each get an O and a P record, so a search on the code alone would stop at the O
    // record, as office A comes before person A.
    for (const auto& [code, type, text] : std::vector<std::array<const char*, 3>>{
             {"A", "O", "office A"}, {"A", "P", "person A"}, {"B", "O", "office B"}, {"C", "O", "office C"},
             {"C", "P", "person C"}, {"D", "O", "office D"}, {"E", "O", "office E"}, {"F", "O", "office F"}, {"G", "O", "office G"}})
      seed += std::string("type code = ") + type + "\ncode = " + code + "\nDescription = " + text + "\n\n";
    codes.SetName("Codes");
    // seedDataFolder writes the seed text for YTable.qf and returns the folder, which becomes the
    // database name the table name below is read from.
    codes.SetDatabaseName(Seeder::seedDataFolder("YTable.qf", seed));
    codes.SetTableName("YTable.qf;RES:SIMPLECD");
    // The leading space is part of the index name: the warning expected in
    // TheSearchGoesByTheTablesIndex quotes it with two spaces after "index".
    codes.SetIndexName(" 5 - code+type code");
    codes.Open();
    // bound carries the same field names as codes, so each field of a lookup field list such as
    // "code;type code" takes its key value from the bound record.
    bound.FieldDefs().Add("code", ftString, 3);
    bound.FieldDefs().Add("type code", ftString, 1);
    bound.FieldDefs().Add("Description", ftString, 30);
    bound.Open();
    boundSource.SetDataSet(&bound);
  }
  void TearDown() override {
    form.reset();
    codes.Close();
    EditorsTest::TearDown();
  }
  // Keeps bound at a single record: the first call appends it, later calls edit it, so each call
  // replaces the key values the list reads while Description keeps whatever it held.
  void setBound(const char* code, const char* type) {
    if (bound.IsEmpty()) bound.Append();
    else bound.Edit();
    bound.FieldByName("code")->SetAsString(code);
    bound.FieldByName("type code")->SetAsString(type);
    bound.Post();
  }
  // Each Selected line is field name, tab, width 20, tab, title "Name"; with "code" as data field,
  // LookupValue follows the bound record's code.
  TdcDBLookupList* list(const char* lookupField, const char* shown = "Description") {
    auto* l = place<TdcDBLookupList>(40, 200, 97);
    l->SetLookupTable(&codes);
    l->SetLookupField(lookupField);
    StringList lines;
    lines.Add(AnsiString(shown) + "\t20\tName");
    l->SetSelected(&lines);
    l->SetDataSource(&boundSource);
    l->SetDataField("code");
    return l;
  }
  // Tells where the cursor of codes stands, since the tests check the list's searches by the
  // record they leave current.
  AnsiString description() { return codes.FieldByName("Description")->AsString(); }

  TdcTable codes{nullptr};
  MemoryDataSet bound;
  TDataSource boundSource{nullptr};
};

// With A and P bound, the answer is person A and not office A, the first A of the index, so both
// key values reached the search.
TEST_F(DBLookupListOnTableTest, TheKeySearchTakesTheSecondKeyFromTheBoundRecord) {
  setBound("A", "P");
  auto* l = list("code;type code");
  EXPECT_EQ(l->LookupValue(), "A");
  EXPECT_EQ(l->DisplayValue(), "person A") << "both keys searched, not the first A";
  EXPECT_TRUE(l->RowMatches());
  // Changing the bound record alone is enough for the display value to follow.
  setBound("B", "O");
  EXPECT_EQ(l->DisplayValue(), "office B");
}

TEST_F(DBLookupListOnTableTest, TheSearchGoesByTheTablesIndex) {
  // Three key values for an index of two fields: the key search refuses them with its warning.
  setBound("A", "P");
  bound.Edit();
  bound.FieldByName("Description")->SetAsString("person A");
  bound.Post();
  qn::ui::testing::ScriptedMessageBoxes boxes;
  boxes.expect(mtWarning, "Table Codes: FindKey has too many lookup values for index  5 - code+type code");
  // The warning comes while the list is being set up, so it is counted right after list() returns.
  auto* l = list("code;type code;Description");
  EXPECT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(l->DisplayValue(), "") << "nothing found";
}

TEST_F(DBLookupListOnTableTest, LocatingTheCurrentValueKeepsTheAnswerAndAMissGoesToTheFirstRecord) {
  setBound("C", "O");
  auto* l = list("code;type code");
  // Before show() the list has no window and reports no match.
  EXPECT_FALSE(l->LocateCurrentValue(true)) << "no window yet";
  ASSERT_TRUE(show());
  // Each call starts from office G, so finding office C afterwards proves the locate moved the
  // cursor.
  codes.Last();
  EXPECT_TRUE(l->LocateCurrentValue(true));
  EXPECT_TRUE(l->Found());
  EXPECT_EQ(description(), "office C");
  codes.Last();
  EXPECT_TRUE(l->LocateCurrentValue(false));
  EXPECT_EQ(description(), "office C");
  // Z is in no record: with true the miss repositions on the first record, office A, and with
  // false the cursor stays on office G.
  setBound("Z", "O");
  codes.Last();
  EXPECT_FALSE(l->LocateCurrentValue(true));
  EXPECT_FALSE(l->Found());
  EXPECT_EQ(description(), "office A") << "the first record";
  codes.Last();
  EXPECT_FALSE(l->LocateCurrentValue(false));
  EXPECT_EQ(description(), "office G") << "without Reposition a miss moves nothing";
}

TEST_F(DBLookupListOnTableTest, ADetailLookupTableOfTheListsSourceIsReadAgainForTheBoundValue) {
  setBound("D", "O");
  auto* l = list("code;type code");
  ASSERT_TRUE(show());
  codes.Last();
  // Without a master source, Refresh keeps the cursor on office G.
  codes.Refresh();
  EXPECT_EQ(description(), "office G") << "not a detail table: it stays where it was moved";
  // With boundSource as master, Refresh reads the table again for the bound code D and lands on
  // office D.
  codes.SetMasterSource(&boundSource);
  codes.Last();
  codes.Refresh();
  EXPECT_EQ(description(), "office D");
  EXPECT_EQ(l->LookupValue(), "D");
}

TEST_F(DBLookupListOnTableTest, ASearchByAShownKeyFieldKeepsTheEarlierKeysOfTheCurrentRecord) {
  setBound("C", "O");
  // The shown column is type code, the second field of the index.
  auto* l = list("code;type code", "type code");
  ASSERT_EQ(description(), "office C");
  // Searching P from office C keeps C, the earlier key of the current record, and finds person C,
  // not person A, the first P of the index.
  EXPECT_TRUE(l->SearchByDisplayText("P"));
  EXPECT_EQ(description(), "person C") << "the key search on C, not the first P of the table";
  EXPECT_EQ(l->LookupValue(), "C");
  EXPECT_EQ(l->DisplayValue(), "P");
  // A miss clears both the lookup and the display value.
  EXPECT_FALSE(l->SearchByDisplayText("X"));
  EXPECT_EQ(l->LookupValue(), "");
  EXPECT_EQ(l->DisplayValue(), "");
}

TEST_F(DBLookupListOnTableTest, ASearchByAShownFieldOutsideTheIndexComparesWholeValuesWithTheListsCase) {
  setBound("A", "O");
  auto* l = list("code;type code");
  ASSERT_TRUE(show()) << "shown, the grid holds several records";
  // Description is not in the index: the search compares whole values, case-insensitive by
  // default, so PERSON C matches person C and person matches nothing.
  EXPECT_TRUE(l->SearchByDisplayText("PERSON C"));
  EXPECT_EQ(description(), "person C");
  EXPECT_EQ(l->LookupValue(), "C");
  EXPECT_FALSE(l->SearchByDisplayText("person")) << "whole values only";
  // Once case-sensitive, OFFICE B no longer matches office B.
  l->SetCaseSensitive(true);
  EXPECT_FALSE(l->SearchByDisplayText("OFFICE B"));
  EXPECT_TRUE(l->SearchByDisplayText("office B"));
  EXPECT_EQ(l->LookupValue(), "B");
}

TEST_F(DBLookupListOnTableTest, AnUnchangedValueIsTakenAgainOnlyOnTheFirstDataRow) {
  setBound("C", "O");
  auto* l = list("code;type code");
  ASSERT_TRUE(show());
  codes.Last();
  // Row() equal to TitleOffset() marks the first data row; on office G the row is another one.
  ASSERT_NE(l->Row(), l->TitleOffset());
  // C is the value already bound, so off the first data row it is ignored and the cursor stays on
  // office G.
  l->SetLookupValue("C");
  EXPECT_EQ(description(), "office G") << "off the first row an unchanged value does nothing";
  codes.First();
  ASSERT_EQ(l->Row(), l->TitleOffset());
  // On the first data row the same value is searched again and lands on office C.
  l->SetLookupValue("C");
  EXPECT_EQ(description(), "office C");
  EXPECT_EQ(l->DisplayValue(), "office C");
  codes.Last();
  // D differs from the current value, so it is searched even off the first data row.
  l->SetLookupValue("D");
  EXPECT_EQ(description(), "office D") << "a changed value is always taken";
}

TEST_F(DBLookupListOnTableTest, TheShownTextIsSearchedAgainOnlyOnTheFirstDataRow) {
  setBound("A", "O");
  auto* l = list("code;type code", "type code");
  ASSERT_TRUE(show());
  EXPECT_TRUE(l->SearchByDisplayText("P"));
  EXPECT_EQ(description(), "person A");
  codes.Last();
  ASSERT_NE(l->Row(), l->TitleOffset());
  // Off the first data row the same text P returns the last answer without a search, so the cursor
  // stays on office G and the lookup value stays A.
  EXPECT_TRUE(l->SearchByDisplayText("P")) << "the last answer";
  EXPECT_EQ(description(), "office G") << "the text shown is not searched again";
  EXPECT_EQ(l->LookupValue(), "A");
  codes.First();
  ASSERT_EQ(l->Row(), l->TitleOffset());
  EXPECT_TRUE(l->SearchByDisplayText("P"));
  EXPECT_EQ(description(), "person A");
  codes.Last();
  // X differs from the text shown, so it is searched, misses and empties the display value.
  EXPECT_FALSE(l->SearchByDisplayText("X")) << "another text is always searched";
  EXPECT_EQ(l->DisplayValue(), "");
  // After the miss the shown text is empty, so searching the empty text returns that last answer
  // and leaves office G current.
  EXPECT_FALSE(l->SearchByDisplayText("")) << "the empty text is now the shown one: the last answer";
  EXPECT_EQ(description(), "office G");
}

}  // namespace
}  // namespace editorstest
