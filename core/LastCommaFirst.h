#pragma once
// The calculated "LastCommaFirst" of a client or employee table: "Last, First", or the one name
// given. A lookup over the names reads it for every record, so the calculation finds its fields
// again only when the table's field list changes and reads the names into rooms it keeps.
#include "framework/base/AnsiString.h"
#include "framework/db/FieldsFoundOnce.h"

class TDataSet;

class LastCommaFirstCalc {
 public:
  LastCommaFirstCalc(const char* lastName, const char* firstName) : fields_({lastName, firstName, "LastCommaFirst"}) {}
  // Sets the current record's "LastCommaFirst"; the table's OnCalcFields.
  void operator()(TDataSet* table);

 private:
  FieldsFoundOnce fields_;
  AnsiString lastText_, firstText_, name_;
};
