#pragma once
// TttBDEDataset's read of several string fields of a record in one call to the engine: the
// fields' numbers, their rooms and whether the engine can read them all are found when the read
// is made and again only after the dataset's fields or its opening changed.
#include <cstdint>
#include <vector>

#include "recordmgr/BDEDataset.h"

class TttBDEDataset::EngineFieldTexts : public FieldTextsRead {
 public:
  EngineFieldTexts(TttBDEDataset& dataset, std::vector<TStringField*> fields);
  // While browsing or block reading (or calculating the record read) in one call to the engine;
  // in the other states (a field may be validating a value not yet written) field by field.
  void Read(std::vector<AnsiString>& texts) override;

 private:
  void prepare();

  TttBDEDataset& dataset_;
  // Whether every field is a stored one of this dataset: others are read each on its own.
  bool stored_ = false;
  // What the rooms were found for.
  uint64_t fieldsStamp_ = 0;
  int opening_ = 0;
  // Each field's room, as a single field's read has it: the larger of its data size and the
  // engine's local size, and a place for the terminating zero.
  std::vector<size_t> sizes_;
  // The call to the engine, kept from record to record so that reading allocates nothing.
  std::vector<EngineFieldRead> reads_;
};
