// The screen's values and the snapshot hold a value for each row of the field table, found by the
// field's name: a name no row holds is a fault, never a blank read or a value written nowhere.
#include <gtest/gtest.h>

#include "casewindow/matter/CaseFieldValues.h"
#include "casewindow/matter/CaseFields.h"
#include "framework/base/Exception.h"

namespace casewindow_test {
namespace {

TEST(CaseFieldValuesTest, EachRowHoldsItsOwnValueFoundByRowOrByName) {
  CaseFieldValues values;
  for (const CaseFieldFacts& row : CaseFields()) values[row] = row.name;
  const CaseFieldValues& read = values;
  for (const CaseFieldFacts& row : CaseFields()) {
    EXPECT_EQ(read[row.name], row.name);
    EXPECT_EQ(read[row], row.name);
  }
}

TEST(CaseFieldValuesTest, NothingWrittenReadsBlank) {
  const CaseFieldValues values;
  for (const CaseFieldFacts& row : CaseFields()) EXPECT_EQ(values[row], "") << row.name;
}

TEST(CaseFieldValuesTest, ANameNoRowHoldsIsRefusedWhenReadAndWhenWritten) {
  CaseFieldValues values;
  const CaseFieldValues& read = values;
  for (const char* name : {"Description", "Fee Budget", "client code", ""}) {
    EXPECT_THROW(values[name] = "x", EInvalidOperation) << name;
    EXPECT_THROW((void)read[name], EInvalidOperation) << name;
  }
}

}  // namespace
}  // namespace casewindow_test
