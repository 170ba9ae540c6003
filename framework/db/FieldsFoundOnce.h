#pragma once
// Fields of a table found by their names, found again only when the table's field list changes: a
// calculation that reads them on every record looks them up once, yet follows a field renamed,
// added or removed, and serves several tables, each with its own fields.
#include <cstdint>
#include <utility>
#include <vector>

class TDataSet;
class TField;

class FieldsFoundOnce {
 public:
  explicit FieldsFoundOnce(std::vector<const char*> names) : names_(std::move(names)) {}
  // The table's fields of the names, in their order; raises as FieldByName does for a name the
  // table lacks.
  const std::vector<TField*>& In(TDataSet* table);

 private:
  std::vector<const char*> names_;
  std::vector<TField*> fields_;
  std::uint64_t stamp_ = 0;
};
