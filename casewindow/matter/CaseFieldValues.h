#pragma once
// A value for each row of the field table (CaseFields.h), found by the row or by its field's name:
// what the screen shows of the fields, or what the snapshot keeps of them. No member names a
// field, so a new row of the table has its place here with nothing written for it.
#include <string_view>
#include <vector>

#include "framework/base/AnsiString.h"

struct CaseFieldFacts;

class CaseFieldValues {
 public:
  // The value of the row of that field; a name the table does not hold is the caller's fault and
  // throws EInvalidOperation.
  AnsiString& operator[](std::string_view Field);
  const AnsiString& operator[](std::string_view Field) const;
  AnsiString& operator[](const CaseFieldFacts& Row);
  const AnsiString& operator[](const CaseFieldFacts& Row) const;

 private:
  std::vector<AnsiString> values_;  // by the row's place in the table; made on the first write
};
