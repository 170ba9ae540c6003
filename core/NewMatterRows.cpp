/*
 * Remembers each record posted here for a new matter by its file and record-manager number.
 */
#include "core/NewMatterRows.h"

#include <optional>

#include "framework/db/DataSet.h"
#include "framework/db/Field.h"

NewMatterRows NewMatterWrites;

namespace {

// The number is the first non-null auto-increment field; a record without one is neither
// remembered nor recognised.
std::optional<long long> numberOf(TDataSet& Records) {
  for (int i = 0; i < Records.FieldCount(); ++i) {
    const TField* field = Records.Fields()[i];
    if (field->DataType() == ftAutoInc && !field->IsNull()) return field->AsInteger();
  }
  return std::nullopt;
}

}  // namespace

void NewMatterRows::Written(NewMatterFile File, TDataSet& Records) {
  if (const auto number = numberOf(Records)) rows_.insert({File, *number});
}

bool NewMatterRows::WrittenHere(NewMatterFile File, TDataSet& Records) const {
  const auto number = numberOf(Records);
  return number && rows_.count({File, *number}) > 0;
}
