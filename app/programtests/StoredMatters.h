#pragma once
// The demo's matters as stored, read on a case table of the test's own (not the screen's). Test
// code only.
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/db/Field.h"

namespace demoprograms {

// Cases stands on the matter's record; false when there is none.
inline bool findStoredMatter(TdcTbTable& cases, const char* client, const char* suffix) {
  cases.SetDatabaseName("QNWIN");
  cases.SetTableName(DataDir + "\\ycase.QF;RES:YCASE");
  cases.Open();
  cases.SetIndexName("1");
  return cases.FindKey({Format("%-7s", {AnsiString(client)}), Format("%7s", {AnsiString(suffix)})});
}

inline double storedFeeBudget(const char* client, const char* suffix) {
  TdcTbTable cases(nullptr);
  EXPECT_TRUE(findStoredMatter(cases, client, suffix)) << client << "-" << suffix;
  return cases.FieldByName("Fee Budget $")->AsFloat();
}

}  // namespace demoprograms
