#pragma once
// A line of the matters' description file written as the program's own table writes it: number
// "02".."20" a description line, "99" the matter's retainer reserve line ("Y" on, "N" off). Test
// code only.
#include "core/Globals.h"
#include "datagrid/datasets/DcTbTable.h"
#include "framework/base/FormatText.h"
#include "framework/db/Field.h"

namespace casewindow_test {

inline void addDescriptionLine(const char* client, const char* suffix, const char* number, const char* text) {
  TdcTbTable lines(nullptr);
  lines.SetDatabaseName("QNWIN");
  lines.SetTableName(DataDir + "\\cdesc.qf;RES:CASEDESC");
  lines.SetIndexName("1");
  lines.Open();
  lines.Append();
  lines.FieldByName("ClientCode")->SetAsString(client);
  lines.FieldByName("CaseSuffix")->SetAsString(Format("%7s", {AnsiString(suffix)}));
  lines.FieldByName("DescNum")->SetAsString(number);
  lines.FieldByName("Descr")->SetAsString(text);
  lines.Post();
}

}  // namespace casewindow_test
