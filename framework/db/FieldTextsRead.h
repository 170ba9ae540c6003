#pragma once
// Several string fields of a dataset read from record after record, as a search reads the fields
// of every record it shows: what does not change between records (which fields, their rooms, how
// the dataset reaches their values) is found when the read is made, not on every record. Made by
// the dataset (TDataSet::PrepareFieldTexts); it reads whatever record the dataset stands on.
#include <utility>
#include <vector>

#include "framework/base/AnsiString.h"

class TStringField;

class FieldTextsRead {
 public:
  virtual ~FieldTextsRead() = default;
  FieldTextsRead(const FieldTextsRead&) = delete;
  FieldTextsRead& operator=(const FieldTextsRead&) = delete;

  // The current record's texts, each as its field's AsString gives it, written over texts (one
  // per field, their room reused).
  virtual void Read(std::vector<AnsiString>& texts) = 0;
  const std::vector<TStringField*>& Fields() const { return fields_; }

 protected:
  explicit FieldTextsRead(std::vector<TStringField*> fields) : fields_(std::move(fields)) {}

  std::vector<TStringField*> fields_;
};
