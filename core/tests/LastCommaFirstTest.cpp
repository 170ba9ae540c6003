// The calculated "last, first" name: the names trimmed and joined, and each table's own fields
// read even when one calculation serves several tables.
#include "core/LastCommaFirst.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/LayoutFields.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/db/StringField.h"

namespace {

struct Names {
  const char* last;
  const char* first;
};

// A table of names whose calculated "LastCommaFirst" is made by calc, holding the names given.
std::unique_ptr<MemoryDataSet> namesTable(LastCommaFirstCalc& calc, std::initializer_list<Names> rows) {
  auto table = std::make_unique<MemoryDataSet>(nullptr);
  for (const char* name : {"Last", "First"}) {
    table->FieldDefs().Add(name, ftString, 25);
    auto* field = new TStringField(table.get());
    field->SetFieldName(name);
    field->SetSize(25);
    field->SetDataSet(table.get());
  }
  // The calculated field is 52 characters wide, room for two 25-character names joined by a comma
  // and a space.
  AddCalculatedText(table.get(), "LastCommaFirst", 52);
  // The lambda holds calc by reference, so calc must outlive the table; two tables can share one
  // calc, as the second test does.
  table->OnCalcFields = [&calc](TDataSet* d) { calc(d); };
  table->Open();
  for (const Names& row : rows) {
    table->Append();
    table->FieldByName("Last")->SetAsString(row.last);
    table->FieldByName("First")->SetAsString(row.first);
    table->Post();
  }
  // The table is moved back to its first row, so a caller reading calculated() without moving sees
  // the first row given.
  table->First();
  return table;
}

AnsiString calculated(TDataSet& table) { return table.FieldByName("LastCommaFirst")->AsString(); }

TEST(LastCommaFirst, JoinsTheTrimmedNamesOrGivesTheOneThereIs) {
  LastCommaFirstCalc calc("Last", "First");
  // Both names are trimmed before joining: " de Vries" and "Jan  " give "de Vries, Jan". When one
  // name is empty the other comes alone with no comma, and " " with " " trims to nothing on both
  // sides, giving "".
  auto table = namesTable(calc, {{"Adams", "Walter"}, {"  Bright ", ""}, {"", " Ann "}, {" ", " "}, {" de Vries", "Jan  "}});
  std::vector<AnsiString> shown;
  for (table->First(); !table->Eof(); table->Next()) shown.push_back(calculated(*table));
  EXPECT_EQ(shown, (std::vector<AnsiString>{"Adams, Walter", "Bright", "Ann", "", "de Vries, Jan"}));
}

TEST(LastCommaFirst, OneCalculationReadsEachTablesOwnFields) {
  LastCommaFirstCalc calc("Last", "First");
  auto clients = namesTable(calc, {{"Adams", "Walter"}});
  auto employees = namesTable(calc, {{"Smith", "Ann"}});
  // Refreshing the two tables in turn, twice, shows the calculation reads whichever table it is
  // called for, rather than the fields of the table it first served.
  for (int round = 0; round < 2; ++round) {
    clients->Refresh();
    EXPECT_EQ(calculated(*clients), "Adams, Walter");
    employees->Refresh();
    EXPECT_EQ(calculated(*employees), "Smith, Ann");
  }
}

TEST(LastCommaFirst, FollowsAFieldRenamedWhileTheTableIsClosed) {
  LastCommaFirstCalc calc("Last", "First");
  auto table = namesTable(calc, {{"Adams", "Walter"}});
  EXPECT_EQ(calculated(*table), "Adams, Walter");
  table->Close();
  TField* last = table->FieldByName("Last");
  TField* first = table->FieldByName("First");
  // The two fields swap names through "Surname", so no two fields share a name at any step;
  // afterwards the object once called "First" is named "Last".
  last->SetFieldName("Surname");
  first->SetFieldName("Last");
  last->SetFieldName("First");
  table->Open();
  table->Append();
  // "Jones" goes into the object now named "Last", so "Jones, Mary" shows the fields are found by
  // their names after reopening, not by the objects held before closing.
  first->SetAsString("Jones");
  last->SetAsString("Mary");
  table->Post();
  EXPECT_EQ(calculated(*table), "Jones, Mary");
}

}  // namespace
