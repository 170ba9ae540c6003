/*
 * Finds a value by its row of the field table, a name being looked up in the table first. Writes
 * grow the vector to the table's size; reads past its end give one shared empty value, so an
 * unwritten table reads blank.
 */
#include "casewindow/matter/CaseFieldValues.h"

#include "casewindow/matter/CaseFields.h"
#include "framework/base/Exception.h"

namespace {

const CaseFieldFacts& rowNamed(std::string_view Field) {
  if (const CaseFieldFacts* row = CaseFieldNamed(AnsiString(Field))) return *row;
  throw EInvalidOperation("No field of the matter is named \"" + AnsiString(Field) + "\"");
}

// The row's index in the table. This holds only for a reference into the vector that CaseFields()
// returns.
std::size_t placeOf(const CaseFieldFacts& Row) { return static_cast<std::size_t>(&Row - CaseFields().data()); }

}  // namespace

AnsiString& CaseFieldValues::operator[](std::string_view Field) { return (*this)[rowNamed(Field)]; }

const AnsiString& CaseFieldValues::operator[](std::string_view Field) const { return (*this)[rowNamed(Field)]; }

AnsiString& CaseFieldValues::operator[](const CaseFieldFacts& Row) {
  values_.resize(CaseFields().size());
  return values_.at(placeOf(Row));
}

const AnsiString& CaseFieldValues::operator[](const CaseFieldFacts& Row) const {
  static const AnsiString none;
  const std::size_t place = placeOf(Row);
  return place < values_.size() ? values_[place] : none;
}
