#pragma once
// The calculated "LastCommaFirst" of a client or employee table: "Last, First", or the one name
// given. A lookup over the names reads it for every record, so the calculation finds its fields
// again only when the table's field list changes and reads the names into rooms it keeps.
#include <cstdint>

#include "framework/base/AnsiString.h"

class TDataSet;
class TField;

class LastCommaFirstCalc {
 public:
  LastCommaFirstCalc(const char* lastName, const char* firstName) : lastName_(lastName), firstName_(firstName) {}
  // Sets the current record's "LastCommaFirst"; the table's OnCalcFields.
  void operator()(TDataSet* table);

 private:
  void findFields(TDataSet* table);

  const char* lastName_;
  const char* firstName_;
  std::uint64_t stamp_ = 0;
  TField *last_ = nullptr, *first_ = nullptr, *result_ = nullptr;
  AnsiString lastText_, firstText_, name_;
};
