// The filter dialog's record test on the application's table over a cases file made by qnseed:
// which records each criterion keeps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datagrid/filter/FilterDialog.h"
#include "datagrid/filter/FilterDummyForm.h"
#include "datagrid/tests/FilterCasesFixture.h"
#include "datagrid/tests/FilterCriterionCases.h"

namespace {

using filtertest::criterion;
using filtertest::range;

using filtercases::kBudget;
using filtercases::kLast;
using filtercases::Names;

// A new dialog per test keeps criteria and changed operator words from carrying over. The table
// and its records come from CasesTableTest.
class FilterRecordTest : public filtercases::CasesTableTest {
 protected:
  void SetUp() override {
    CasesTableTest::SetUp();
    dialog = std::make_unique<TdcFilterDialog>(nullptr);
  }

  // The last names of the records the criteria keep, in key order.
  std::vector<std::string> kept(const std::vector<TdcFieldInfo>& criteria) {
    // Assigning replaces any earlier criteria. accept starts false for each record and
    // FilterRecord sets it, so a record is kept only when the form accepts it.
    dialog->Criteria() = criteria;
    std::vector<std::string> names;
    for (table->First(); !table->Eof(); table->Next()) {
      bool accept = false;
      dialog->DummyForm()->FilterRecord(table.get(), accept);
      if (accept) names.push_back(table->FieldByName(kLast)->AsString());
    }
    return names;
  }

  std::unique_ptr<TdcFilterDialog> dialog;
};

// Without the case flag, "smith" at the start keeps SMITH and Smithers. A value that begins with
// the operator word, as "or jones", keeps nothing. The exact value "null" keeps the record with an
// empty last name, and at the start it also keeps Nullis. With the fifth flag, "x" anywhere keeps
// each record lacking an x, so MAX drops out.
TEST_F(FilterRecordTest, ValueCriteriaOnAText) {
  struct Row {
    TdcFieldInfo c;
    Names expected;
  };
  const std::vector<Row> rows{
      {criterion(kLast, fdMatchStart, "smith or jones"), {"SMITH", "Smithers", "JONES", "jonesy"}},
      {criterion(kLast, fdMatchStart, "or jones"), {}},
      {criterion(kLast, fdMatchStart, "smith"), {"SMITH", "Smithers"}},
      {criterion(kLast, fdMatchStart, "Smith", true), {"Smithers"}},
      {criterion(kLast, fdMatchExact, "smith"), {"SMITH"}},
      // Each record's text alone is compared, not what a longer one before it left.
      {criterion(kLast, fdMatchExact, "n"), {"N"}},
      {criterion(kLast, fdMatchEnd, "n"), {"Brown", "N"}},
      {criterion(kLast, fdMatchExact, "null"), {""}},
      {criterion(kLast, fdMatchStart, "null"), {"", "Nullis"}},
      {criterion(kLast, fdMatchAny, "x", false, true),
       {"SMITH", "Smithers", "JONES", "jonesy", "Brown", "", "Mzzzzzzzzz", "N", "abab", "Nullis"}},
      {criterion(kLast, fdMatchAny, "ON and ES"), {"JONES", "jonesy"}},
      {criterion(kLast, fdMatchEnd, "ab"), {}},
      {criterion(kLast, fdMatchEnd, "bab"), {"abab"}},
      {criterion(kLast, fdMatchEnd, "ers"), {"Smithers"}},
  };
  // The filter value is streamed on failure so the failing row can be told apart.
  for (const Row& row : rows) EXPECT_EQ(kept({row.c}), row.expected) << row.c.FilterValue;
}

TEST_F(FilterRecordTest, AValueIsSplitAgainWhenItsCaseOrTheOperatorWordsChange) {
  // The same value, tested by one form record after record, each time under other settings.
  TdcFieldInfo smith = criterion(kLast, fdMatchStart, "Smith");
  EXPECT_EQ(kept({smith}), (Names{"SMITH", "Smithers"}));
  smith.CaseSensitive = true;
  EXPECT_EQ(kept({smith}), Names{"Smithers"});
  const TdcFieldInfo either = criterion(kLast, fdMatchStart, "smith either smithers");
  EXPECT_EQ(kept({either}), Names{});
  // Once "either" is the or word, the value splits into smith or smithers. Made the and word
  // instead, both must start the name without case, which leaves Smithers.
  dialog->FieldOperators()->SetOrChar("either");
  EXPECT_EQ(kept({either}), (Names{"SMITH", "Smithers"}));
  dialog->FieldOperators()->SetOrChar("or");
  dialog->FieldOperators()->SetAndChar("either");
  EXPECT_EQ(kept({either}), Names{"Smithers"});
}

// The upper bound "M" is padded, so Mzzzzzzzzz and MAX still fall at or under it. With case,
// jonesy and abab fall above "M" and drop out, while JONES stays.
TEST_F(FilterRecordTest, RangesOnATextPadTheUpperBound) {
  EXPECT_EQ(kept({range(kLast, "", "M")}), (Names{"JONES", "jonesy", "Brown", "", "Mzzzzzzzzz", "abab", "MAX"}));
  EXPECT_EQ(kept({range(kLast, "", "M", true)}), (Names{"JONES", "Brown", "", "Mzzzzzzzzz", "MAX"}));
  EXPECT_EQ(kept({range(kLast, "m", "n")}), (Names{"Mzzzzzzzzz", "N", "MAX", "Nullis"}));
  // NonMatching changes nothing on a range.
  EXPECT_EQ(kept({range(kLast, "m", "n", false, true)}), (Names{"Mzzzzzzzzz", "N", "MAX", "Nullis"}));
}

TEST_F(FilterRecordTest, RangesOnIntegersAndDecimals) {
  // Integer bounds compare as numbers: from "11" with no upper bound keeps MAX and Nullis, where
  // as text "11" would sort below "2".
  EXPECT_EQ(kept({range("AutoIncrement", "2", "4")}), (Names{"Smithers", "JONES", "jonesy"}));
  EXPECT_EQ(kept({range("AutoIncrement", "11", "")}), (Names{"MAX", "Nullis"}));
  EXPECT_EQ(kept({range(kBudget, "10.5", "100")}), (Names{"SMITH", "Smithers", "jonesy", "MAX", "Nullis"}));
  EXPECT_EQ(kept({range(kBudget, "", "0")}), (Names{"JONES"}));
  EXPECT_EQ(kept({criterion(kBudget, fdMatchExact, "10.5 or 100")}), (Names{"SMITH", "jonesy"}));
}

TEST_F(FilterRecordTest, EveryCriterionMustHoldAndTheFirstFailureEndsTheTest) {
  // All criteria must hold: only Smithers both starts with s and contains ers.
  EXPECT_EQ(kept({criterion(kLast, fdMatchStart, "s"), criterion(kLast, fdMatchAny, "ers")}), (Names{"Smithers"}));
  // The second criterion names its field by label only; it is resolved the first time it runs.
  TdcFieldInfo second = criterion("", fdMatchAny, "ers");
  second.DisplayLabel = kLast;
  dialog->Criteria() = {criterion(kLast, fdMatchStart, "zzz"), second};
  table->First();
  bool accept = true;
  dialog->DummyForm()->FilterRecord(table.get(), accept);
  // The first criterion fails, so the second is never run and its FieldName stays empty. Once the
  // first passes, running the second fills FieldName from its DisplayLabel.
  EXPECT_FALSE(accept);
  EXPECT_EQ(dialog->Criteria()[1].FieldName, "");
  dialog->Criteria()[0].FilterValue = "s";
  dialog->DummyForm()->FilterRecord(table.get(), accept);
  EXPECT_EQ(dialog->Criteria()[1].FieldName, kLast);
}

TEST_F(FilterRecordTest, ACriterionOnAFieldTheTableLacksKeepsNothing) {
  // With and without the NonMatching flag, a criterion on a field the table lacks rejects every
  // record.
  EXPECT_EQ(kept({criterion("Nickname", fdMatchAny, "a")}), Names{});
  EXPECT_EQ(kept({criterion("Nickname", fdMatchAny, "a", false, true)}), Names{});
}

}  // namespace
