/*
 * Builds "Last, First" from two name fields for the table's calculated field. The text read from
 * the fields, and the result, are kept in member strings that are reused for every record.
 */
#include "core/LastCommaFirst.h"

#include <algorithm>
#include <string_view>

#include "framework/db/DataSet.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"

namespace {

// Trim's text, as a view of text's own room.
std::string_view trimmed(const AnsiString& text) {
  // Any byte up to space counts as blank, control characters included. The unsigned comparison
  // keeps bytes above 127 as text.
  constexpr auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
  // The search runs back only as far as first, so an all-blank text gives an empty view rather
  // than a reversed range.
  const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isBlank).base();
  return {first, last};
}

void readText(const TField* field, AnsiString& text) {
  if (const auto* string = dynamic_cast<const TStringField*>(field))
    string->ReadValueInto(text);
  else
    text = field->AsString();
}

}  // namespace

void LastCommaFirstCalc::operator()(TDataSet* table) {
  const std::vector<TField*>& fields = fields_.In(table);
  readText(fields[0], lastText_);
  readText(fields[1], firstText_);
  const std::string_view last = trimmed(lastText_), first = trimmed(firstText_);
  name_.assign(last);
  // "  Smith " and "John" give "Smith, John"; "Smith" and "" give "Smith". The comma appears only
  // when both names are present.
  if (!last.empty() && !first.empty()) name_.append(", ");
  name_.append(first);
  fields[2]->SetAsString(name_);
}
