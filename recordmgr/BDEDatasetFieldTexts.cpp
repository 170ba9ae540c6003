/*
 * Reads the texts of several string fields of the current record in one engine call when it can,
 * and falls back to the dataset's field-by-field read when it can't. The constructor runs prepare,
 * which decides whether the one-call read applies and sizes each field's room. Read runs prepare
 * again whenever the fields' stamp or the dataset's opening count has changed since.
 * ReadFieldTexts keeps its last reader and remakes it only for a different field list, while
 * PrepareFieldTexts hands the caller a new one.
 */
#include "recordmgr/BDEDatasetFieldTexts.h"

#include <algorithm>

#include "framework/db/StringField.h"
#include "recordmgr/VirtEng.h"

TttBDEDataset::EngineFieldTexts::EngineFieldTexts(TttBDEDataset& dataset, std::vector<TStringField*> fields)
    : FieldTextsRead(std::move(fields)), dataset_(dataset) {
  prepare();
}

void TttBDEDataset::EngineFieldTexts::prepare() {
  stored_ = std::all_of(fields_.begin(), fields_.end(), [this](const TStringField* f) {
    // A field number of zero or less means the field has no slot in the record that the engine
    // could be asked for.
    return f->DataSet() == &dataset_ && !isCalculated(f) && f->FieldNo() > 0;
  });
  sizes_.clear();
  reads_.clear();
  for (const TStringField* field : fields_) {
    const FieldDescriptor* d = dataset_.Descriptor(field->FieldNo());
    // For example, a data size of 20 and a local size of 30 give a room of 31; a missing
    // descriptor counts as 0.
    sizes_.push_back(std::max<size_t>(static_cast<size_t>(field->DataSize()), d ? d->LocalSize : 0) + 1);
    reads_.push_back({static_cast<uint16_t>(field->FieldNo()), nullptr, true});
  }
  fieldsStamp_ = dataset_.Fields().Stamp();
  opening_ = dataset_.openings_;
}

void TttBDEDataset::EngineFieldTexts::Read(std::vector<AnsiString>& texts) {
  const TDataSetState state = dataset_.State();
  // A calculation reads the record it calculates, as each field's own read would.
  const bool readsRecord = state == dsBrowse || state == dsBlockRead || state == dsCalcFields;
  char* record = readsRecord ? dataset_.RecordBufferForState() : nullptr;
  // This runs before the buffers are sized, so a changed field list or a reopening never fills
  // rooms sized for the old layout.
  if (fieldsStamp_ != dataset_.Fields().Stamp() || opening_ != dataset_.openings_) prepare();
  if (!record || !stored_) return dataset_.TDataSet::ReadFieldTexts(fields_, texts);
  texts.resize(fields_.size());
  for (size_t i = 0; i < fields_.size(); ++i) {
    // The zero fill keeps the terminating zero inside the room whatever the engine writes.
    texts[i].assign(sizes_[i], '\0');
    reads_[i].Value = texts[i].data();
  }
  dataset_.Check(dataset_.Engine()->GetFields(dataset_.handle_, record, reads_.data(), reads_.size()));
  for (size_t i = 0; i < fields_.size(); ++i) {
    if (reads_[i].Blank)
      texts[i].clear();
    else
      fields_[i]->TrimReadValue(texts[i]);
  }
}

void TttBDEDataset::ReadFieldTexts(const std::vector<TStringField*>& fields, std::vector<AnsiString>& texts) {
  // The whole list is compared, so the same fields in another order also build a new reader.
  if (!lastTexts_ || lastTexts_->Fields() != fields) lastTexts_ = std::make_unique<EngineFieldTexts>(*this, fields);
  lastTexts_->Read(texts);
}

std::unique_ptr<FieldTextsRead> TttBDEDataset::PrepareFieldTexts(std::vector<TStringField*> fields) {
  return std::make_unique<EngineFieldTexts>(*this, std::move(fields));
}
