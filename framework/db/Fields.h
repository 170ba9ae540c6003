#pragma once
// The ordered list of a dataset's fields. It does not own them: a field belongs to its owner
// component (the dataset for default fields), and leaves the list when it is destroyed.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "framework/base/AnsiString.h"

class TField;

class TFields {
 public:
  int Count() const { return static_cast<int>(fields_.size()); }
  TField* operator[](int index) const { return fields_.at(index); }
  TField* Fields(int index) const { return fields_.at(index); }
  // Field names compare without regard to case; the first field of the name in the list.
  TField* FindField(const AnsiString& name) const;
  int IndexOf(const TField* field) const;
  void Add(TField* field) {
    fields_.push_back(field);
    NamesChanged();
  }
  void Remove(TField* field);
  void Clear() {
    fields_.clear();
    NamesChanged();
  }
  // Moves field to position index (clamped to the list).
  void SetFieldIndex(TField* field, int index);
  // A field of the list took another name.
  void NamesChanged() {
    byName_.clear();
    stamp_ = NewStamp();
  }
  // Changes with every change of the list or of its names, and no two lists share one: what was
  // found in the list stays good while its stamp does.
  std::uint64_t Stamp() const { return stamp_; }

  auto begin() const { return fields_.begin(); }
  auto end() const { return fields_.end(); }

 private:
  std::vector<TField*> fields_;
  // The fields by their names in capitals, made again at the first search after a change: a
  // calculation or a filter looks fields up by name on every record it reads.
  mutable std::unordered_map<AnsiString, TField*> byName_;
  mutable AnsiString folded_;
  std::uint64_t stamp_ = NewStamp();

  static std::uint64_t NewStamp();
};
