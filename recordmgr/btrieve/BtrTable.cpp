/*
 * Runs one record-manager file's cursor through a TWinBtr call object that DoOpen creates under
 * the session's client identifier and DoClose deletes, so DoOpen must come before Activate opens
 * the file. Most reads first go through readInto, which picks the buffer the next call fills and
 * forgets any bookmark positioning still held in the call object. withTableName wraps the record
 * operations so a failure without key text names the table. state_ tracks whether the cursor
 * stands on a record or between records. A bookmark is the four-byte little-endian physical
 * position followed by a copy of the key buffer.
 */
#include "recordmgr/btrieve/BtrTable.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "recordmgr/BtrieveConstants.h"
#include "recordmgr/BtrieveError.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineCalls.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"

namespace op = BtrieveOperationCodes;

namespace {

// FindPercentage and GetByPercentage take and give positions on this scale, where 10000 is the end
// of the file.
constexpr uint16_t kScale = 10000;  // percentages of the record manager
constexpr uint16_t kLockForWrite = 1;
constexpr int16_t kFileNotOpen = 3;
constexpr int16_t kInvalidKeyNumber = 6;
constexpr int16_t kTransactionBegun = 85;

}  // namespace

TBtrTable::TBtrTable(TBapiListItem* database, uint32_t shareMode, uint32_t openMode, const char* creationText,
                     const char* tableName, TKorvoCollection* list, const uint8_t* clientId)
    : TBtrBaseTable(database, shareMode, openMode, creationText, tableName, list, clientId) {}

uint16_t TBtrTable::SearchOperation(uint16_t condition) {
  switch (condition) {
    case scAtOrAfter: return op::GetAtOrAfter;
    case scAfter: return op::GetAfter;
    case scBefore: return op::GetBefore;
    case scAtOrBefore: return op::GetAtOrBefore;
    default: return op::GetEqual;
  }
}

// Exclusive sharing is checked first, so a table that is both exclusive and read-only opens
// exclusive.
int8_t TBtrTable::RecordManagerOpenMode() const {
  if (ShareMode() == ExclusiveMode) return ExclusiveOpen;
  if (OpenMode() == ReadOnlyMode) return ReadOnlyOpen;
  return NormalOpen;
}

// The cursor's buffer and the call buffer are set together so the next call reads into the buffer
// the cursor hands out.
void TBtrTable::SetRecordBuffer(void* record) {
  recordBuffer_ = static_cast<uint8_t*>(record);
  btr_->SetCallBuffer(record);
}

uint16_t TBtrTable::GetRecordSize() { return btr_->BufferSize; }

void TBtrTable::DoOpen() {
  btr_ = new TWinBtr(ClientId());
  // A path set earlier through SetPhysicalName is kept; only an empty name falls back to the table
  // name.
  if (physicalName_.empty()) physicalName_ = GetTableName();
}

void TBtrTable::DoClose() {
  delete btr_;  // closes the file
  btr_ = nullptr;
}

const uint8_t* TBtrTable::readInto(void* record) {
  // Any read through the call object overwrites what a bookmark positioning left there, so the
  // mark is dropped first.
  positionedByCall_ = 0;
  void* target = record ? record : recordBuffer_;
  btr_->SetCallBuffer(target);
  // With no record and no cursor buffer, the record lands in the call object's own DataBuffer.
  return static_cast<const uint8_t*>(target ? target : btr_->DataBuffer);
}

void TBtrTable::MoveFirst() {
  readInto(nullptr);
  withTableName([&] { btr_->GetFirst(); });
}

void TBtrTable::MoveLast() {
  readInto(nullptr);
  withTableName([&] { btr_->GetLast(); });
}

void TBtrTable::MoveNext() {
  readInto(nullptr);
  withTableName([&] { btr_->GetNext(); });
}

void TBtrTable::MovePrior() {
  readInto(nullptr);
  try {
    withTableName([&] { btr_->GetPrevious(); });
  } catch (const EKorvoEOFError&) {
    RaiseEngineBOF();  // the record manager answers "end of file" at either end
  }
}

// The key the cursor was on stays its key: the file comes back in the key path it had.
void TBtrTable::Activate() {
  // The key number is read before Open; key 0, negative numbers and numbers not below the key
  // count are left as Open sets them.
  const int8_t key = btr_->KeyNumber;
  btr_->Open(physicalName_.c_str(), OwnerName().c_str(), static_cast<uint8_t>(RecordManagerOpenMode()));
  if (key > 0 && key < btr_->KeyCountSafe()) btr_->KeyNumber = key;
  TBtrBaseTable::Activate();
}

void TBtrTable::Deactivate() {
  // The base class deactivates first; a close answered with status 3 (file not open) is swallowed.
  TBtrBaseTable::Deactivate();
  try {
    btr_->Close();
  } catch (const EBtrieveEngineError& error) {
    if (error.BtrieveStatus() != kFileNotOpen) throw;
  }
}

void TBtrTable::GetBookmark(void* bookmark) {
  auto* bytes = static_cast<uint8_t*>(CheckParam(bookmark));
  std::memset(bytes, 0, BookmarkSize);
  std::memcpy(bytes + 4, btr_->KeyBuffer, TWinBtr::KeyBufferSize);
  uint32_t position = 0;
  withTableName([&] { position = btr_->GetPosition(); });
  // Example: position 0x00012345 is stored as the bytes 45 23 01 00.
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(position >> (8 * i));
}

void TBtrTable::searchBookmarkKey(const uint8_t* bookmark) {
  const uint8_t* key = bookmark + 4;
  // The current key's size is used when known, else the whole key buffer.
  const uint16_t length = key_.KeySize != 0 ? key_.KeySize : TWinBtr::KeyBufferSize;
  readInto(nullptr);
  try {
    withTableName([&] { btr_->GetByKey(SearchOperation(scAtOrAfter), key, length, static_cast<uint8_t>(btr_->KeyNumber)); });
  } catch (const EKorvoEOFError&) {
    try {
      readInto(nullptr);
      withTableName(
          [&] { btr_->GetByKey(SearchOperation(scAtOrBefore), key, length, static_cast<uint8_t>(btr_->KeyNumber)); });
    } catch (const EKorvoEOFError&) {
      SetToBegin();
      return;
    }
  }
  // Reached only when one of the two searches found a record; the beginning case returned earlier.
  state_ = csOnRecord;
}

void TBtrTable::SetToBookmark(const void* bookmark) {
  const auto* bytes = static_cast<const uint8_t*>(CheckParam(bookmark));
  const uint32_t position = ReadU32(bytes);
  bookmarkReached_ = false;
  positionedByCall_ = 0;
  // Position 0 carries no physical place, so the key inside the bookmark is searched instead.
  if (position != 0) {
    try {
      btr_->GetDirectOwn(position);
      // The bookmark's key buffer is put back so the following next or prior steps go on along the
      // key from this record.
      std::memcpy(btr_->KeyBuffer, bytes + 4, TWinBtr::KeyBufferSize);
      bookmarkReached_ = true;
      state_ = csOnRecord;
      // Records which engine call did the read, for RereadCurrent to recognise as its immediate
      // predecessor.
      positionedByCall_ = CurrentEngineCall();
      return;
    } catch (const EBtrieveEngineError&) {
      // The record is gone: its key finds the place it had.
    }
  }
  searchBookmarkKey(bytes);
}

void TBtrTable::RereadCurrent(uint16_t lock, void* record) {
  // Example: a bookmark positioning at engine call 41 is reused only by a re-read at call 42; any
  // other call between sends it to the base class.
  const bool justPositioned = positionedByCall_ != 0 && CurrentEngineCall() == positionedByCall_ + 1;
  if (!justPositioned || lock != 0 || ForceRereadSet() || state_ != csOnRecord)
    return TBtrBaseTable::RereadCurrent(lock, record);
  // The whole buffer, as a read leaves it: the record, and zeros behind a short one.
  const uint8_t* positioned = btr_->DataBuffer;
  auto* target = const_cast<uint8_t*>(readInto(record));
  if (target != positioned) std::memcpy(target, positioned, btr_->BufferSize);
  btr_->SetCallBuffer(btr_->DataBuffer);
}

void TBtrTable::ReadAtBookmark(const void* bookmark, uint16_t lock, void* record) {
  const auto* bytes = static_cast<const uint8_t*>(CheckParam(bookmark));
  const uint32_t position = ReadU32(bytes);
  auto readDirect = [&] {
    readInto(record);
    // The lock is requested before the direct read so that read takes it.
    if (lock == kLockForWrite) btr_->LockNext();
    withTableName([&] { btr_->GetDirect(position); });
    std::memcpy(btr_->KeyBuffer, bytes + 4, TWinBtr::KeyBufferSize);
  };
  try {
    readDirect();
  } catch (const EBtrieveEngineError&) {
    // A failed direct read drops the pending lock; with a write lock the direct read is tried once
    // more and its failure propagates, otherwise the first record after the bookmark's key is
    // read.
    btr_->NoLock();
    if (lock == kLockForWrite) return readDirect();
    readInto(record);
    const uint16_t length = key_.KeySize != 0 ? key_.KeySize : TWinBtr::KeyBufferSize;
    withTableName(
        [&] { btr_->GetByKey(SearchOperation(scAfter), bytes + 4, length, static_cast<uint8_t>(btr_->KeyNumber)); });
  }
}

uint16_t TBtrTable::IndexNameToKeyNumber(const char* indexName) {
  if (indexName == nullptr) RaiseEngineError(DBIERR_INVALIDINDEXNAME);
  std::string digits;
  // Examples: "3A" gives key 3, "12 - X" gives 12, and "A1" gives 1, while "AB" raises invalid
  // index name.
  for (size_t i = 0; i < 2 && indexName[i] != '\0'; ++i)
    if (indexName[i] >= '0' && indexName[i] <= '9') digits += indexName[i];
  if (digits.empty()) RaiseEngineError(DBIERR_INVALIDINDEXNAME);
  return static_cast<uint16_t>(std::stoi(digits));
}

void TBtrTable::LockNextRead(uint16_t mode) {
  if (mode == kLockForWrite) btr_->LockNext();
}

void TBtrTable::ReleaseLocks() {
  withTableName([&] { btr_->Unlock(); });
}

// The record manager makes the new record its current one, and so does the cursor: a read of
// the current record after an insert reads the record inserted, and reading goes on from it.
void TBtrTable::InsertRecord(uint16_t, void* record) {
  positionedByCall_ = 0;
  btr_->SetCallBuffer(CheckParam(record));
  // A table with a variable tail sends only the length its record actually uses.
  if (HasVariableTail()) btr_->SetDataLength(TailDataLength(record));
  withTableName([&] { btr_->Insert(); });
  state_ = csOnRecord;
}

void TBtrTable::ModifyRecord(void* record, bool) {
  positionedByCall_ = 0;
  btr_->SetCallBuffer(CheckParam(record));
  if (HasVariableTail()) btr_->SetDataLength(TailDataLength(record));
  withTableName([&] { btr_->Update(); });
}

// The record manager continues from the deleted record's place: the cursor stands between
// records.
void TBtrTable::DeleteRecord(void* record) {
  readInto(record);
  withTableName([&] { btr_->Delete(); });
  // Continuing from the deleted record's place, the cursor reports itself between records.
  state_ = csBetween;
}

// In integers: sequence = min(N, P × N div 10000) + 1 reads back what SetToSequenceNumber went to.
void TBtrTable::GetSequenceNumber(uint32_t& number) {
  uint32_t percent = 0;
  btr_->FindPercentage(true, percent);
  const uint64_t records = btr_->RecordCountSafe();
  // Example: 200 records at 2500 give min(200, 50) + 1 = 51.
  number = static_cast<uint32_t>(std::min<uint64_t>(records, uint64_t{percent} * records / kScale) + 1);
  readInto(nullptr);
}

void TBtrTable::SetToSequenceNumber(uint32_t number) {
  const uint64_t records = btr_->RecordCountSafe();
  // Example: number 50 of 200 records gives 2500; any number at or above the record count,
  // including every number when the file is empty, gives 10000 without dividing.
  const uint32_t percent = number < records ? static_cast<uint32_t>(uint64_t{kScale} * number / records) : kScale;
  readInto(nullptr);
  withTableName([&] { btr_->GetByPercentage(true, percent); });
  readInto(nullptr);
  state_ = csOnRecord;
}

void TBtrTable::GetCursorProps(CursorProperties& properties) {
  TBtrBaseTable::GetCursorProps(properties);
  // The table's name leads the record; the block size sits where the published layout has it.
  constexpr size_t kNameSize = 261;
  // The block size goes to byte 387 of the properties record, written as an offset into Driver341.
  constexpr size_t kBlockSizeAt = 387 - offsetof(CursorProperties, Driver341);
  const char* name = GetTableName();
  // The name is cut to 260 characters.
  std::memcpy(properties.DriverHead, name, strnlen(name, kNameSize - 1));
  uint16_t fieldCount = 0;
  uint16_t layoutSize = 0;
  GetRecordLayoutSize(fieldCount, layoutSize);
  if (layoutSize > btr_->BufferSize) {
    // The cursor buffer is dropped when it is the call object's buffer, so it cannot keep pointing
    // at the buffer being resized.
    if (recordBuffer_ == btr_->DataBuffer) recordBuffer_ = nullptr;
    btr_->SetBufferSize(layoutSize);
  }
  properties.RecordSize = btr_->BufferSize;
  properties.RecordBufferSize = btr_->BufferSize;
  properties.IndexCount = btr_->KeyCountSafe();
  uint16_t pageSize = 0;
  btr_->GetPageSize(pageSize);
  std::memcpy(properties.Driver341 + kBlockSizeAt, &pageSize, sizeof pageSize);
}

void TBtrTable::GetExactRecordCount(uint32_t& count) {
  // With a range or filter active, the base class counts by reading.
  if (lowRange_.Active || highRange_.Active || filtersActive_) return TBtrBaseTable::GetExactRecordCount(count);
  count = btr_->RecordCountSafe();
}

uint32_t TBtrTable::GetPhysicalPosition() {
  uint32_t position = 0;
  withTableName([&] { position = btr_->GetPosition(); });
  return position;
}

void TBtrTable::SetToPhysicalPosition(uint32_t position) {
  positionedByCall_ = 0;
  withTableName([&] { btr_->GetDirectOwn(position); });
  state_ = csOnRecord;
}

void TBtrTable::BeginTransaction() {
  if (inTransaction_) RaiseBtrieveErrorWithKey(kTransactionBegun, GetTableName());
  withTableName([&] { btr_->BeginTransaction(false); });
  inTransaction_ = true;
}

// A transaction begun here and not committed is rolled back, never left open.
void TBtrTable::EndTransaction(bool commit) {
  const bool begun = inTransaction_;
  // The flag is cleared before the call, so a failing commit or abort still leaves the table
  // outside a transaction.
  inTransaction_ = false;
  if (!begun) return;
  withTableName([&] {
    if (commit)
      btr_->EndTransaction();
    else
      btr_->AbortTransaction();
  });
}

const uint8_t* TBtrTable::CurrentCollation() const { return keyHasAltCollation_ ? altCollation_ : nullptr; }

void TBtrTable::SwitchToIndex(const char* indexName, const char*, uint16_t indexNumber, bool keepCurrent) {
  // A non-empty index name wins over the index number.
  const uint16_t key = indexName && *indexName ? IndexNameToKeyNumber(indexName) : indexNumber;
  std::vector<uint8_t> bookmark(BookmarkSize);
  // The bookmark is taken before the range reset and key change; without a current record this
  // raises no current record.
  if (keepCurrent) {
    try {
      GetBookmark(bookmark.data());
    } catch (const EBtrieveEngineError&) {
      RaiseEngineError(DBIERR_NOCURRREC);
    }
  }
  ResetRange();
  // The range is already reset when an out-of-range key number raises status 6.
  if (key >= btr_->KeyCountSafe()) RaiseBtrieveErrorWithKey(kInvalidKeyNumber, std::to_string(key));
  btr_->KeyNumber = static_cast<int8_t>(key);
  keyHasAltCollation_ = btr_->KeyHasAltCollation();
  if (keyHasAltCollation_) btr_->GetAltCollation(altCollation_);
  DescribeCurrentKey();
  // Returning to the bookmark puts the cursor back on the record it was on, now in the new key's
  // order.
  if (keepCurrent) SetToBookmark(bookmark.data());
}
