// The filter dialog's index path on the library's table over a cases file made by qnseed: which
// criterion becomes a key range, and that a range never keeps out a record the test accepts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datagrid/datasets/DcTable.h"
#include "datagrid/filter/FieldOperators.h"
#include "datagrid/filter/FilterIndexRange.h"
#include "datagrid/tests/FilterDialogTestSupport.h"
#include "datagrid/tests/FilterCriterionCases.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/testing/QtTestApplication.h"
#include "recordmgr/tests/ClientsDatasetFixture.h"

using filterdialogtest::runDialog;

namespace {

using filtertest::criterion;
using filtertest::range;

constexpr const char* kCode = "Client Code";
// Both names are field labels of the cases file. Index 1 serves Client Code, not Alternate ID, as
// the refused case below shows.
constexpr const char* kAltId = "Alternate ID";
using Codes = std::vector<std::string>;

class FilterIndexRangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qn::ui::testing::qtApplication();
    filterdialogtest::registerEditors();
    const uint16_t status = LoadBtrieveEngine("", "RECWBTRV.DLL");
    ASSERT_TRUE(status == 0 || status == 1016) << status;
    std::string seed;
    int id = 0;
    // The codes mix case with "adx" so that case sensitivity changes a range. Alternate IDs run
    // ID1 to ID5 in this order, so ID3 is BAKER's.
    for (const char* code : {"ADAMS", "ADLER", "BAKER", "adx", "CARR"})
      seed += std::string(kCode) + " = " + code + "\nCase Suffix = 1\n" + kAltId + " = ID" + std::to_string(++id) +
              "\n\n";
    const std::string data = datasettest::seedClients("filter-index", {"ADAMS"}, {}, seed);
    table = std::make_unique<TdcTable>(nullptr);
    table->SetDatabaseName(data);
    table->SetTableName("YCase.qf;RES:YCASE");
    table->SetIndexName("1");
    table->Open();
  }

  // Returns whether the criterion was turned into a key range on the table. A false result leaves
  // the table unranged.
  bool apply(const TdcFieldInfo& c, TdcFilterOptimization optimization = fdUseActiveIndex) {
    return ApplyFilterIndexRange(*table, {c}, operators, optimization, 'z');
  }
  Codes shown() {
    Codes codes;
    // Reads in the order of the current index, and within any range applied.
    for (table->First(); !table->Eof(); table->Next()) codes.push_back(table->FieldByName(kCode)->AsString());
    return codes;
  }

  TdcFieldOperators operators;
  std::unique_ptr<TdcTable> table;
};

TEST_F(FilterIndexRangeTest, AStartMatchOnTheActiveIndexBecomesARange) {
  // The case-sensitive start "AD" keeps ADAMS and ADLER. The lowercase "adx" falls outside the key
  // range.
  EXPECT_TRUE(apply(criterion(kCode, fdMatchStart, "AD", true)));
  EXPECT_EQ(shown(), (Codes{"ADAMS", "ADLER"}));
}

TEST_F(FilterIndexRangeTest, ExactValuesAndBoundsBecomeRanges) {
  EXPECT_TRUE(apply(criterion(kCode, fdMatchExact, "BAKER", true)));
  EXPECT_EQ(shown(), (Codes{"BAKER"}));
  TdcFieldInfo bounds = criterion(kCode, fdMatchRange, "", true);
  bounds.MinValue = "ADL";
  bounds.MaxValue = "B";
  // The exact range must be cancelled first, or the bounds would be applied over a table already
  // narrowed to BAKER.
  table->CancelRange();
  EXPECT_TRUE(apply(bounds));
  // ADAMS sorts below "ADL" and is kept out. BAKER is kept under the upper bound "B", so a key
  // that begins with the bound counts as within it.
  EXPECT_EQ(shown(), (Codes{"ADLER", "BAKER"}));
}

TEST_F(FilterIndexRangeTest, CriteriaTheIndexCannotServeLeaveTheTableWhole) {
  TdcFieldInfo inverted = criterion(kCode, fdMatchStart, "AD", true);
  inverted.NonMatching = true;
  const std::vector<TdcFieldInfo> refused{
      criterion(kCode, fdMatchStart, "ad", false),          // without case on an index with case
      criterion(kCode, fdMatchStart, "AD or BA", true),     // an operator
      criterion(kCode, fdMatchAny, "AD", true),             // anywhere
      criterion(kAltId, fdMatchStart, "ID", true),          // not the active index's field
      inverted,
  };
  for (const TdcFieldInfo& c : refused) {
    EXPECT_FALSE(apply(c)) << c.FilterValue;
    // A refused criterion must leave all five records, not a partial range.
    EXPECT_EQ(shown().size(), 5u);
  }
  // fdNone refuses even the start match that the active index serves above.
  EXPECT_FALSE(apply(criterion(kCode, fdMatchStart, "AD", true), fdNone));
}

TEST_F(FilterIndexRangeTest, AllIndexesChooseAnIndexOnTheField) {
  EXPECT_TRUE(apply(criterion(kAltId, fdMatchExact, "ID3", true), fdUseAllIndexes));
  EXPECT_EQ(shown(), (Codes{"BAKER"}));
  // Under fdUseAllIndexes the table switches to an index on Alternate ID, so the active index name
  // changes.
  EXPECT_NE(table->IndexName(), "1");
}

TEST_F(FilterIndexRangeTest, TheDialogNarrowsTheTableAndTheNextRunCancelsTheRange) {
  TDataSource source;
  source.SetDataSet(table.get());
  TdcFilterDialog dialog(nullptr);
  dialog.Options |= FilterOption(fdCaseSensitive);
  dialog.FilterOptimization = fdUseActiveIndex;
  dialog.SelectedFields()->SetText(std::string(kCode) + "\r\n" + kAltId + "\r\n");
  dialog.SetDataSource(&source);
  runDialog(dialog, [](TdcFilterDlg& form) {
    form.SelectField(0);
    form.ValueControl()->SetText("AD");
    form.OKButton->Click();
  });
  // The case option lets the dialog's start match on Client Code become a key range, the same way
  // apply does above.
  EXPECT_TRUE(dialog.IndexRangeApplied());
  EXPECT_EQ(shown(), (Codes{"ADAMS", "ADLER"}));
  runDialog(dialog, [](TdcFilterDlg& form) {
    form.ClearSearchButton->Click();
    form.SelectField(1);
    form.MatchTypeGroup->SetItemIndex(2);
    form.ValueControl()->SetText("D");
    form.OKButton->Click();
  });
  // The second run cancels the earlier range and installs none. Every Alternate ID contains a D,
  // so all five show in the index's order, uppercase before "adx".
  EXPECT_FALSE(dialog.IndexRangeApplied());
  EXPECT_EQ(shown(), (Codes{"ADAMS", "ADLER", "BAKER", "CARR", "adx"}));
}

}  // namespace
