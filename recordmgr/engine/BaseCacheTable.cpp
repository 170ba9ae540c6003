/*
 * Implements cached updates over a cursor. Each read first moves the cursor underneath, then asks
 * the cache, by that cursor's bookmark, whether the record is shown and with which data.
 * Insertions, modifications and deletions go into the TMemTable cache instead of that cursor. The
 * cache is built in DoOpen from the underlying field descriptions and deleted in DoClose, so reads
 * and writes need an open table. Properties 3 to 5 are answered here, and all others are
 * forwarded.
 */
#include "recordmgr/engine/BaseCacheTable.h"

#include <cstring>

#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"

namespace {

// Property numbers are matched against the low 16 bits of the property; other numbers go to the
// cursor underneath.
constexpr uint16_t kPropertyMask = 3;
constexpr uint16_t kPropertyIgnoreCachedData = 4;
constexpr uint16_t kPropertyCachedRecords = 5;

// These are the commands of ApplyCachedUpdates; any other value raises invalid parameter.
enum ApplyCommand : uint16_t {
  acForgetApplied = 0,
  acCancelAll = 1,
  acCancelCurrent = 2,
  acApply = 3,
};

// The modes the cursor underneath was opened with; 0 when it cannot tell.
CursorProperties propertiesOf(TBaseTable* underlying) {
  CursorProperties properties;
  try {
    CheckHandle(underlying)->GetCursorProps(properties);
  } catch (const EKorvoEngineError&) {
    // A cursor that cannot report its properties yields zero share and open modes instead of
    // aborting construction.
    std::memset(&properties, 0, sizeof properties);
  }
  return properties;
}

}  // namespace

TBaseCacheTable::TBaseCacheTable(TBaseTable* underlying)
    : TBaseCacheTable(underlying, propertiesOf(underlying)) {}

// The properties are taken once, so both modes come from one call. bookmark_ is sized to the
// underlying bookmark so that underlyingBookmark can fill it.
TBaseCacheTable::TBaseCacheTable(TBaseTable* underlying, const CursorProperties& properties)
    : TBaseTable(underlying->Owner(), properties.ShareMode, properties.OpenMode, nullptr, underlying->GetTableName(),
                 underlying->List()),
      underlying_(underlying),
      bookmark_(underlying->GetBookmarkSize()) {}

void TBaseCacheTable::DoOpen() {
  CursorProperties properties;
  underlying_->GetCursorProps(properties);
  const uint16_t fieldCount = properties.FieldCount;
  std::vector<FieldDescriptor> fields(fieldCount);
  underlying_->GetFieldDescs(fields.data());
  // No list is passed here, so DoClose's delete is what frees the cache.
  cache_ = CreateCursor<TMemTable>(this, underlying_, fields.data(), underlying_->GetBookmarkSize(), fieldCount,
                                   underlying_->GetTableName(), nullptr);
  // Each cached record is sized to the whole underlying record buffer, the size RecordVisible
  // later copies back into the caller's record.
  cache_->SetRecordSize(underlying_->GetRecordBufferSize());
}

void TBaseCacheTable::DoClose() {
  delete cache_;
  cache_ = nullptr;
}

void TBaseCacheTable::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  switch (static_cast<uint16_t>(property)) {
    case kPropertyMask:
      return AnswerProperty(buffer, bufferSize, &mask_, 1, length);
    case kPropertyIgnoreCachedData: {
      const uint8_t flag = ignoreCachedData_ ? 1 : 0;
      return AnswerProperty(buffer, bufferSize, &flag, 1, length);
    }
    case kPropertyCachedRecords: {
      // The cache's count is sent as 4 bytes; a buffer smaller than 4 bytes raises invalid
      // parameter.
      const uint32_t count = static_cast<uint32_t>(cache_->RecordCount());
      return AnswerProperty(buffer, bufferSize, &count, sizeof count, length);
    }
    default:
      underlying_->GetProperty(property, buffer, length, bufferSize);
  }
}

void TBaseCacheTable::SetProperty(uint32_t property, uint32_t value) {
  switch (static_cast<uint16_t>(property)) {
    case kPropertyMask:
      mask_ = static_cast<uint8_t>(value);
      break;
    case kPropertyIgnoreCachedData:
      ignoreCachedData_ = value > 0;
      break;
    default:
      underlying_->SetProperty(property, value);
  }
}

const void* TBaseCacheTable::underlyingBookmark() {
  underlying_->GetBookmark(bookmark_.data());
  return bookmark_.data();
}

bool TBaseCacheTable::RecordVisible(void* record, void* properties) {
  // The cached entry is looked up by the underlying bookmark; a raising SetToBookmark just means
  // the record has no cached entry.
  const void* bookmark = underlyingBookmark();
  bool found = false;
  try {
    cache_->SetToBookmark(bookmark);
    found = true;
  } catch (const EKorvoEngineError&) {
  }
  // The cache decides from the mask and from whether an entry was found; a hidden record leaves
  // the caller's buffers as the cursor underneath filled them.
  if (!cache_->RecordVisible(mask_, found)) return false;
  if (found) {
    TMemTableRecord* cached = cache_->CurrentRecord();
    // With the flag set, the caller keeps the underlying data but still gets the cached
    // properties.
    if (!ignoreCachedData_ && record) std::memcpy(record, cached->Data(), cache_->GetRecordSize());
    if (properties) std::memcpy(properties, &cached->Properties(), sizeof(RecordProperties));
  } else if (properties) {
    // With no cached entry, the properties are zeroed while the record keeps what the cursor
    // underneath read.
    std::memset(properties, 0, sizeof(RecordProperties));
  }
  return true;
}

void TBaseCacheTable::FirstInRange() {
  underlying_->FirstInRange();
  void* record = underlying_->GetRecordBuffer();
  // If the first record is hidden, reading moves on to the next shown one, through the same
  // buffer.
  if (!RecordVisible(record, nullptr)) GetNextRecord(0, record, nullptr);
}

void TBaseCacheTable::LastInRange() {
  underlying_->LastInRange();
  void* record = underlying_->GetRecordBuffer();
  if (!RecordVisible(record, nullptr)) GetPriorRecord(0, record, nullptr);
}

void TBaseCacheTable::GetNextRecord(uint16_t lock, void* record, void* properties) {
  // The loop repeats until a shown record is read; otherwise it ends only when the underlying call
  // raises, such as at the end of the range.
  do {
    underlying_->GetNextRecord(lock, record, properties);
  } while (!RecordVisible(record, properties));
}

void TBaseCacheTable::GetPriorRecord(uint16_t lock, void* record, void* properties) {
  do {
    underlying_->GetPriorRecord(lock, record, properties);
  } while (!RecordVisible(record, properties));
}

void TBaseCacheTable::GetRecord(uint16_t lock, void* record, void* properties) {
  underlying_->GetRecord(lock, record, properties);
  if (!RecordVisible(record, properties)) RaiseEngineError(DBIERR_NOCURRREC);
}

// The change is cached under the bookmark of the underlying cursor's current record; that cursor
// itself is not written.
void TBaseCacheTable::ModifyRecord(void* record, bool) { cache_->ModifyCachedRecord(record, underlyingBookmark()); }

void TBaseCacheTable::DeleteRecord(void* record) {
  std::vector<uint8_t> current;
  if (!record) {
    current.resize(underlying_->GetRecordBufferSize());
    underlying_->GetRecord(0, current.data(), nullptr);
    record = current.data();
  }
  cache_->DeleteCachedRecord(record, underlyingBookmark());
}

void TBaseCacheTable::SwitchToIndex(const char*, const char*, uint16_t, bool) { RaiseEngineError(DBIERR_NOSUCHINDEX); }

void TBaseCacheTable::BeginCachedUpdates(TBaseTable*&) { RaiseNotSupported(EngineOperationText::BeginCachedUpdates); }

void TBaseCacheTable::EndCachedUpdates(TBaseTable*& cursor) {
  // After delete this, nothing of the object may be touched; the caller's pointer now holds the
  // cursor underneath.
  cursor = underlying_;
  delete this;
}

void TBaseCacheTable::ApplyCachedUpdates(uint16_t command) {
  switch (command) {
    case acForgetApplied:
      cache_->ClearRecords();
      break;
    case acCancelAll:
      cache_->EmptyTable();
      break;
    case acCancelCurrent:
      try {
        // Cancelling the current record removes its cached entry, which is found by the underlying
        // bookmark.
        cache_->SetToBookmark(underlyingBookmark());
        cache_->DeleteRecord(nullptr);
      } catch (const EKorvoEngineError&) {
        // No change of the current record is cached: nothing to cancel.
      }
      break;
    case acApply:
      cache_->ApplyToTable();
      break;
    default:
      RaiseEngineError(DBIERR_INVALIDPARAM);
  }
}
