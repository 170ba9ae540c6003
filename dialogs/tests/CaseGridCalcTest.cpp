// The case grid's packed cells made by one calculation: each table's own fields read, also after a
// table's fields took other names.
#include "dialogs/CaseGridFields.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "core/LayoutFields.h"
#include "framework/db/MemoryDataSet.h"
#include "framework/db/StringField.h"

namespace {

// A table of one matter with the grid's stored fields (the given values, the rest blank) and its
// calculated ones, made by calc.
std::unique_ptr<MemoryDataSet> matterTable(CaseGridCalc& calc, const std::map<AnsiString, AnsiString>& values) {
  auto table = std::make_unique<MemoryDataSet>(nullptr);
  // Each stored field gets both a definition and a 30-character string field, so the given values
  // fit and unset ones stay blank.
  for (const AnsiString& name : CaseGridStoredFields()) {
    table->FieldDefs().Add(name, ftString, 30);
    auto* field = new TStringField(table.get());
    field->SetFieldName(name);
    field->SetSize(30);
    field->SetDataSet(table.get());
  }
  for (const CaseGridCalculated& c : CaseGridCalculatedFields) AddCalculatedText(table.get(), c.name, c.size);
  // calc is captured by reference, so it must outlive every table that uses it. The first test
  // shares one calc between two tables.
  table->OnCalcFields = [&calc](TDataSet* d) { calc(d); };
  table->Open();
  // One row is appended and posted, then First makes it current, so its calculated fields are
  // filled.
  table->Append();
  for (const auto& [name, value] : values) table->FieldByName(name)->SetAsString(value);
  table->Post();
  table->First();
  return table;
}

AnsiString cell(TDataSet& table, const char* name) { return table.FieldByName(name)->AsString(); }

// The two tables are refreshed alternately for two rounds. A calc that kept fields found in one
// table would show that table's values in the other.
TEST(CaseGridCalc, OneCalculationReadsEachTablesOwnFields) {
  CaseGridCalc calc;
  auto first = matterTable(calc, {{"Case Type 1", "A1"}, {"Fee BCC", "M"}, {"Department Code", "D1"}});
  auto second = matterTable(calc, {{"Case Type 1", "B1"}, {"Fee BCC", "N"}, {"Department Code", "D2"}});
  for (int round = 0; round < 2; ++round) {
    first->Refresh();
    // Each cell joins three lines with carriage returns: type 1 is "A1" and the blank types 2 and
    // 3 leave empty lines.
    EXPECT_EQ(cell(*first, "Types"), "A1\r\r");
    EXPECT_EQ(cell(*first, "BCCRate"), "M\r\r");
    EXPECT_EQ(cell(*first, "DeptCCA"), "D1\r\r");
    second->Refresh();
    EXPECT_EQ(cell(*second, "Types"), "B1\r\r");
    EXPECT_EQ(cell(*second, "BCCRate"), "N\r\r");
    EXPECT_EQ(cell(*second, "DeptCCA"), "D2\r\r");
  }
}

TEST(CaseGridCalc, FollowsFieldsRenamedWhileTheTableIsClosed) {
  CaseGridCalc calc;
  auto table = matterTable(calc, {{"Case Type 1", "A1"}, {"Case Type 3", "A3"}});
  EXPECT_EQ(cell(*table, "Types"), "A1\r\rA3");
  table->Close();
  TField* type1 = table->FieldByName("Case Type 1");
  TField* type3 = table->FieldByName("Case Type 3");
  // The name "Old Type" frees "Case Type 1" so the two field objects can swap names.
  type1->SetFieldName("Old Type");
  type3->SetFieldName("Case Type 1");
  type1->SetFieldName("Case Type 3");
  table->Open();
  table->Append();
  // The object first created as type 1 is now named Case Type 3, so "C3" belongs to type 3.
  // "C1\r\rC3" shows calc looks fields up by their new names after the table reopens.
  type1->SetAsString("C3");
  type3->SetAsString("C1");
  table->Post();
  EXPECT_EQ(cell(*table, "Types"), "C1\r\rC3");
}

}  // namespace
