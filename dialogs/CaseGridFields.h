#pragma once
// The case grid's calculated fields: several stored fields of a matter packed into one cell of
// three lines, and the fields of the case file the grid shows, in its order.
#include <cstdint>
#include <vector>

#include "framework/base/AnsiString.h"
#include "framework/db/FieldsFoundOnce.h"

class TDataSet;
class TField;
class TStringField;

struct CaseGridCalculated {
  const char* name;
  int size;
};
// AltIDDecsLine1, Types, BCCRate, StatCodesMsg, FinChgAltFmt, SalesTaxText, DeptCCA, Budget,
// Dates, with their sizes.
extern const CaseGridCalculated CaseGridCalculatedFields[9];

// The case grid's field at a position of its field order (the positions the find-and-replace
// dialog names); empty for a calculated field or a position past the list.
AnsiString CaseGridFieldName(int position);

// The stored fields of the case file the grid's table declares.
std::vector<AnsiString> CaseGridStoredFields();

// Sets the calculated fields of the table's current record, lines separated by "\r"; the table's
// OnCalcFields. The grid calculates every record it shows (and a search every match it selects):
// the fields are found again only when the table's field list changes, and the text fields read
// are read together.
class CaseGridCalc {
 public:
  CaseGridCalc();
  void operator()(TDataSet* cases);

 private:
  void readStoredTexts(TDataSet* cases, const std::vector<TField*>& fields);

  FieldsFoundOnce fields_;
  // For the field list of this stamp: the text fields among those read, each read's place in
  // texts_ (-1 for a field read alone), and the current record's texts.
  std::uint64_t textsStamp_ = 0;
  std::vector<TStringField*> textFields_;
  std::vector<int> textSlots_;
  std::vector<AnsiString> texts_;
};
