#include "framework/db/FieldsFoundOnce.h"

#include "framework/db/DataSet.h"

const std::vector<TField*>& FieldsFoundOnce::In(TDataSet* table) {
  // Stamps are never shared between lists: one that matches is this table's unchanged list.
  if (table->Fields().Stamp() == stamp_) return fields_;
  std::vector<TField*> found;
  found.reserve(names_.size());
  for (const char* name : names_) found.push_back(table->FieldByName(name));
  fields_ = std::move(found);
  stamp_ = table->Fields().Stamp();
  return fields_;
}
