/*
 * Implements a base table cursor: default behaviours that a driver overrides (moves that report
 * beginning or end, and bookmark, index, blob and cache operations that raise not-supported), and
 * generic operations built on those defaults. GetNextRecord and GetPriorRecord drive the cursor's
 * state_. They pick FirstInRange/LastInRange or MoveNext/MovePrior by that state, then
 * CheckPosition applies the range and steps past records the filters refuse, in direction_.
 * GetRecord re-reads through a bookmark, and block reads, counting, key searches and deleting are
 * loops over these moves. Field access points a fieldCache_ item at a record before NativeToLocal
 * or LocalToNative converts its value. RecordBufferKeeper gives the driver back its record buffer
 * after a read into a scratch buffer.
 */
#include "recordmgr/engine/BaseTable.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/base/ApplicationHooks.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"
#include "framework/base/ValueBytes.h"
#include "recordmgr/engine/BaseCacheTable.h"
#include "recordmgr/engine/BaseDatabase.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/engine/ShortStringUtils.h"
#include "recordmgr/engine/ValueOrder.h"

namespace {

// Property numbers answered by GetProperty and SetProperty; both match only the low 16 bits of the
// property they are given.
constexpr uint16_t kPropertyRecordsFirst = 0;
constexpr uint16_t kPropertyNothing = 1;
constexpr uint16_t kPropertyZero = 5;
constexpr uint16_t kPropertyFieldFullName = 16;
constexpr uint16_t kPropertyBetweenRecords = 20;
// A failed GetRecord re-read under this lock value releases the record lock before the error goes
// on.
constexpr uint16_t kLockForWrite = 1;
// The buffer offset of a block read or write is a 16-bit value.
constexpr uint32_t kBlockLimit = 65536;
// Counting lets the application process its messages after this many records.
constexpr uint32_t kRecordsPerMessagePass = 16;
// Passes of DeleteAllRecords after the first, while records remain.
constexpr int kFurtherDeletePasses = 4;
// Limit given to CopyTextZ for fullTableName_.
constexpr size_t kFullTableNameMax = 255;
// Smallest scratch buffer readBlank converts into; a longer field gets its own length plus one.
constexpr size_t kScratchFieldSize = 256;

// Reduces any comparison result to -1, 0 or 1, e.g. -7 gives -1; CompareBookmarks answers with it.
int sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

// As CompareStr (or, folding with ansiUpperChar, CompareText) of the two texts bounded by length
// and their zeros, without making them: a range is checked on every record read and a filter's
// comparison on every record a search reads, and their texts are short enough that making them
// costs more than comparing. One pass over both: a text that ends (its zero) where the other goes
// on sorts first, as no character folds to a zero.
template <bool Fold>
int compareBoundedText(const void* a, const void* b, uint16_t length) {
  // Folding maps each byte through the kUpper table before comparing, so the case of the two texts
  // does not decide the order.
  const auto* bytesA = static_cast<const unsigned char*>(a);
  const auto* bytesB = static_cast<const unsigned char*>(b);
  for (uint16_t i = 0; i < length; ++i) {
    const unsigned char x = Fold ? qn::textcase::kUpper[bytesA[i]] : bytesA[i];
    const unsigned char y = Fold ? qn::textcase::kUpper[bytesB[i]] : bytesB[i];
    if (x != y) return x < y ? -1 : 1;
    // Both bytes are zero here, so both texts ended together and the bytes after the zero are
    // never looked at: "AB\0x" and "AB\0y" compare equal.
    if (x == 0) return 0;
  }
  // No zero within length bytes: texts equal over all length bytes compare equal whatever follows
  // them.
  return 0;
}

// Reads into a buffer of the cursor's own make the driver's record buffer to it; when the buffer
// goes, the driver gets back the one it had, so it never writes into freed memory.
class RecordBufferKeeper {
 public:
  // Keeps whatever buffer the driver held when the keeper was made.
  explicit RecordBufferKeeper(TBaseTable& cursor) : cursor_(cursor), kept_(cursor.GetRecordBuffer()) {}
  ~RecordBufferKeeper() {
    try {
      // Runs when the scope is left by an exception too, so a failed scratch read still gives the
      // buffer back.
      cursor_.SetRecordBuffer(kept_);
    } catch (const EKorvoEngineError&) {
      // Setting a buffer does not fail; should a driver's refuse, the cursor's own error counts.
    }
  }
  RecordBufferKeeper(const RecordBufferKeeper&) = delete;
  RecordBufferKeeper& operator=(const RecordBufferKeeper&) = delete;

 private:
  TBaseTable& cursor_;
  void* kept_;
};

}  // namespace

// Owns filterList_ and fieldCache_, deleted by the destructor. The table name is only held here;
// CompleteCreation applies it before the driver data exists and DoOpen runs. creationText_ is
// copied bounded by TextSize.
TBaseTable::TBaseTable(TBapiListItem* database, uint32_t shareMode, uint32_t openMode, const char* creationText,
                       const char* tableName, TKorvoCollection* list)
    : TBapiListItem(database, list),
      filterList_(new TKorvoCollection),
      openMode_(openMode),
      shareMode_(shareMode),
      fieldCache_(new TKorvoFieldCache(this)) {
  if (creationText) CopyTextZ(creationText_, creationText, TextSize);
  if (tableName) {
    pendingTableName_ = tableName;
    pendingTableNameGiven_ = true;
  }
}

// driverData_ comes from calloc in CompleteCreation, so it is released with free; it stays null
// when the driver needs no data.
TBaseTable::~TBaseTable() {
  delete filterList_;
  delete fieldCache_;
  std::free(driverData_);
}

// Order matters: the name is set before DoOpen can use it, and driverData_ is a zero-filled block
// of DriverDataSize bytes made before DoOpen runs.
void TBaseTable::CompleteCreation() {
  if (pendingTableNameGiven_) SetTableName(pendingTableName_.c_str());
  const uint32_t driverSize = DriverDataSize();
  if (driverSize > 0) driverData_ = static_cast<uint8_t*>(std::calloc(driverSize, 1));
  DoOpen();
}

// The driver closes the table before the base list item is torn down.
void TBaseTable::BeforeDestruction() {
  DoClose();
  TBapiListItem::BeforeDestruction();
}

// Every answer goes through AnswerProperty, which is given bufferSize and sets length. For
// kPropertyFieldFullName the buffer carries a 1-based field number in its first two bytes on the
// way in (3 reads Item(2)) and the name with its zero on the way out. Unknown properties raise
// not-supported.
void TBaseTable::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  switch (static_cast<uint16_t>(property)) {
    case kPropertyRecordsFirst: {
      const uint16_t value = 20;
      AnswerProperty(buffer, bufferSize, &value, sizeof value, length);
      break;
    }
    case kPropertyNothing:
      length = 0;
      break;
    case kPropertyZero: {
      const uint32_t value = 0;
      AnswerProperty(buffer, bufferSize, &value, sizeof value, length);
      break;
    }
    case kPropertyFieldFullName: {
      // The fields here lie side by side, none within another: a field's full name is its name.
      uint16_t fieldNo = 0;
      if (bufferSize < sizeof fieldNo) RaiseEngineError(DBIERR_INVALIDPARAM);
      std::memcpy(&fieldNo, CheckParam(buffer), sizeof fieldNo);
      if (fieldNo < 1 || fieldNo > fieldCache_->Count()) RaiseEngineError(DBIERR_INVALIDPARAM);
      const char* name = fieldCache_->Item(fieldNo - 1)->Descriptor().FieldName;
      AnswerProperty(buffer, bufferSize, name, static_cast<uint16_t>(std::strlen(name) + 1), length);
      break;
    }
    default:
      RaiseNotSupported(EngineOperationText::Property);
  }
}

// Only kPropertyBetweenRecords has an effect: it sets state_ so that the next GetNextRecord or
// GetPriorRecord moves on from the current place rather than starting from the range. The value is
// ignored, and so is every other property.
void TBaseTable::SetProperty(uint32_t property, uint32_t value) {
  if (static_cast<uint16_t>(property) == kPropertyBetweenRecords) state_ = csBetween;
}

// Here the full 32-bit property is matched, and properties 0 and 1 are refused only when flag is
// false.
void TBaseTable::CheckProperty(uint32_t property, bool flag) {
  if ((property == 0 || property == 1) && !flag) RaiseNotSupported(EngineOperationText::Property);
}

void TBaseTable::SetTableName(const char* name) {
  if (name) CopyTextZ(tableName_, name, TextSize);
}

// A null name counts as empty; the trimmed text is stored bounded by kFullTableNameMax.
void TBaseTable::SetFullTableName(const char* name) {
  const AnsiString trimmed = Trim(AnsiString(name ? name : ""));
  CopyTextZ(fullTableName_, trimmed.c_str(), kFullTableNameMax);
}

// With field status, 8 bytes per field plus one follow the record: a 100-byte record with 5 fields
// needs 100 + 40 + 1 = 141 bytes.
uint16_t TBaseTable::GetRecordBufferSize() {
  if (!HasFieldStatus()) return GetRecordSize();
  return static_cast<uint16_t>(GetRecordSize() + 8 * fieldCache_->Count() + 1);
}

// position is 1-based (Offset + 1). The first item at that offset is kept, but a later one at the
// same offset whose length matches replaces it and ends the search. No item at the offset raises
// invalid record structure, naming the table.
void TBaseTable::FindFieldByPosition(uint16_t position, uint16_t length, FieldDescriptor& descriptor) {
  TFieldCacheItem* found = nullptr;
  for (int i = 0; i < fieldCache_->Count(); ++i) {
    TFieldCacheItem* item = fieldCache_->Item(i);
    if (item->Descriptor().Offset + 1 != position) continue;
    found = item;
    if (item->FieldLength() == length) break;
  }
  if (!found) RaiseEngineErrorText(DBIERR_INVALIDRECSTRUCT, AnsiString("Table: ") + GetTableName());
  descriptor = found->Descriptor();
  // LocalSize comes from the cache item, not from the stored descriptor.
  descriptor.LocalSize = found->LocalSize();
}

// Maps inclusive/forward onto a search condition, e.g. inclusive backward gives scAtOrBefore.
uint16_t TBaseTable::SearchCondition(bool inclusive, bool forward) {
  if (forward) return inclusive ? scAtOrAfter : scAfter;
  return inclusive ? scAtOrBefore : scBefore;
}

// The base cursor holds no records: first and prior report the beginning, last and next the end.
void TBaseTable::MoveFirst() { RaiseEngineBOF(); }
void TBaseTable::MoveLast() { RaiseEngineEOF(); }
void TBaseTable::MoveNext() { RaiseEngineEOF(); }
void TBaseTable::MovePrior() { RaiseEngineBOF(); }

// Default conversion copies nothing and never reports a value as blank.
void TBaseTable::NativeToLocal(uint16_t, uint16_t, bool& blank, void*, const void*, uint16_t, int16_t) {
  blank = false;
}

// Every branch compares b against a, so CompareKeys, which passes its keys swapped, gets key1
// against key2. For Boolean, Int16 and UInt16, length picks the width, and any other width
// compares equal; the 32-bit, Float and Timestamp branches ignore length. caseInsensitive is used
// only for Text.
int TBaseTable::CompareField(uint16_t type, TFieldCacheItem*, const void* a, const void* b, bool caseInsensitive,
                             uint16_t length) {
  switch (type) {
    case LogicalFieldType::Text: {
      return caseInsensitive ? compareBoundedText<true>(b, a, length) : compareBoundedText<false>(b, a, length);
    }
    case LogicalFieldType::Boolean: {
      // False sorts before true, so that ranges and filters over Boolean keys order them.
      bool valueA = false;
      bool valueB = false;
      switch (length) {
        case 1: valueA = FromBytes<uint8_t>(a) != 0; valueB = FromBytes<uint8_t>(b) != 0; break;
        case 2: valueA = FromBytes<uint16_t>(a) != 0; valueB = FromBytes<uint16_t>(b) != 0; break;
        case 4: valueA = FromBytes<uint32_t>(a) != 0; valueB = FromBytes<uint32_t>(b) != 0; break;
        default: return 0;
      }
      return CompareOrder(valueB, valueA);
    }
    case LogicalFieldType::Int16:
      if (length == 1) return CompareOrder(FromBytes<int8_t>(b), FromBytes<int8_t>(a));
      if (length == 2) return CompareOrder(FromBytes<int16_t>(b), FromBytes<int16_t>(a));
      return 0;
    case LogicalFieldType::UInt16:
      if (length == 1) return CompareOrder(FromBytes<uint8_t>(b), FromBytes<uint8_t>(a));
      if (length == 2) return CompareOrder(FromBytes<uint16_t>(b), FromBytes<uint16_t>(a));
      return 0;
    case LogicalFieldType::Int32:
      return CompareOrder(FromBytes<int32_t>(b), FromBytes<int32_t>(a));
    case LogicalFieldType::UInt32:
      return CompareOrder(FromBytes<uint32_t>(b), FromBytes<uint32_t>(a));
    case LogicalFieldType::Float:
      return CompareOrder(FromBytes<double>(b), FromBytes<double>(a));
    case LogicalFieldType::Timestamp:
      return CompareOrder(FromBytes<int64_t>(b), FromBytes<int64_t>(a));
    default:
      return CompareBytes(b, a, length);
  }
}

// The item is pointed at the record first; blank comes from the item. Conversion runs only for a
// non-blank value with a destination, and the conversion may still set blank.
void TBaseTable::GetFieldValue(TFieldCacheItem* field, void* record, bool& blank, void* destination) {
  CheckParam(record);
  field->SetRecord(record);
  blank = field->IsBlank();
  if (!blank && destination)
    NativeToLocal(field->LocalType(), field->LocalSize(), blank, destination, field->FieldData(), field->FieldLength(),
                  field->FieldUnits2());
}

// Converts source into the field's bytes inside record.
void TBaseTable::PutFieldValue(TFieldCacheItem* field, void* record, const void* source) {
  field->SetRecord(record);
  LocalToNative(field->LocalType(), field->LocalSize(), field->FieldData(), source, field->FieldLength(),
                field->FieldUnits2());
}

// No fields raises invalid record structure. The size is the largest field end, e.g. fields at 0
// (4 bytes) and 4 (20 bytes) give 24. It is cached in layoutSize_ after the first call.
void TBaseTable::GetRecordLayoutSize(uint16_t& fieldCount, uint16_t& size) {
  fieldCount = static_cast<uint16_t>(fieldCache_->Count());
  if (fieldCount == 0) RaiseEngineError(DBIERR_INVALIDRECSTRUCT);
  if (layoutSize_ == 0) {
    uint32_t largest = 0;
    for (int i = 0; i < fieldCache_->Count(); ++i) {
      const FieldDescriptor& field = fieldCache_->Item(i)->Descriptor();
      largest = std::max<uint32_t>(largest, uint32_t{field.Offset} + field.FieldLength);
    }
    layoutSize_ = static_cast<uint16_t>(largest);
  }
  size = layoutSize_;
}

// A clone is a new open of the same table through the owning database, with this cursor's open
// mode, share mode and creation text; an owner that is not a TBaseDatabase raises invalid
// parameter.
void TBaseTable::CloneCursor(bool, bool unidirectional, TBaseTable*& cursor) {
  auto* database = dynamic_cast<TBaseDatabase*>(Owner());
  if (!database) RaiseEngineError(DBIERR_INVALIDPARAM);
  database->OpenTable(GetTableName(), nullptr, nullptr, nullptr, 0, openMode_, shareMode_, 0, unidirectional,
                      creationText_, cursor);
}

void TBaseTable::DescribeField(uint16_t, uint16_t, uint16_t&, uint16_t&, FieldDescriptor&) {
  RaiseNotSupported(EngineOperationText::DescribeField);
}

// The caller's array must hold one descriptor for each cached field.
void TBaseTable::GetFieldDescs(FieldDescriptor* descriptors) {
  CheckParam(descriptors);
  for (int i = 0; i < fieldCache_->Count(); ++i) {
    descriptors[i] = fieldCache_->Item(i)->Descriptor();
    descriptors[i].LocalSize = fieldCache_->Item(i)->LocalSize();
  }
}

// Positions destination at this cursor's record through a bookmark sized by this cursor.
void TBaseTable::SetToCursor(TBaseTable* destination) {
  CheckParam(destination);
  std::vector<uint8_t> bookmark(GetBookmarkSize());
  GetBookmark(bookmark.data());
  destination->SetToBookmark(bookmark.data());
}

void TBaseTable::GetBookmark(void*) { RaiseNotSupported(EngineOperationText::GetBookmark); }

void TBaseTable::SetToBookmark(const void*) { RaiseNotSupported(EngineOperationText::SetToBookmark); }

void TBaseTable::ReadAtBookmark(const void*, uint16_t, void*) {
  RaiseNotSupported(EngineOperationText::ReadAtBookmark);
}

// Compares the keys held in the two bookmarks over the whole current key (length and fieldCount
// 0).
void TBaseTable::CompareBookmarks(const void* bookmark1, const void* bookmark2, int& result) {
  const void* key1 = CheckParam(BookmarkKey(CheckParam(bookmark1)));
  const void* key2 = CheckParam(BookmarkKey(CheckParam(bookmark2)));
  CompareKeys(key1, key2, result, 0, 0);
  result = sign(result);
}

// Without a low range this is the first record; with one, a search at or after (inclusive) or
// after the low key, into the current record buffer.
void TBaseTable::FirstInRange() {
  if (!lowRange_.Active) return MoveFirst();
  SearchKey(SearchCondition(lowRange_.Inclusive, true), lowRange_.KeyItself, GetRecordBuffer(), lowRange_.Key,
            lowRange_.Length, lowRange_.FieldCount);
}

// Mirror of FirstInRange, searching back from the high key.
void TBaseTable::LastInRange() {
  if (!highRange_.Active) return MoveLast();
  SearchKey(SearchCondition(highRange_.Inclusive, false), highRange_.KeyItself, GetRecordBuffer(), highRange_.Key,
            highRange_.Length, highRange_.FieldCount);
}

// CheckRange runs first and again after every step. While filters are active and the record is
// refused, the cursor steps in direction_ into the same buffer, until a record is accepted or a
// move raises at the boundary.
void TBaseTable::CheckPosition(void* record) {
  CheckRange(record);
  while (filtersActive_ && !AcceptsRecord(record)) {
    SetRecordBuffer(record);
    if (direction_ == cdForward)
      MoveNext();
    else
      MovePrior();
    CheckRange(record);
  }
}

// The cursor is on the record before a lock re-reads it: the re-read is a re-read of the current
// record, never a read of the next one (between records) nor a refusal (not yet positioned).
void TBaseTable::GetNextRecord(uint16_t lock, void* record, void* properties) {
  // direction_ tells CheckPosition which way to step past refused records.
  direction_ = cdForward;
  SetRecordBuffer(record);
  // From open or at the beginning the read starts at the first record in range; on a record or
  // between records it moves on; any other state raises end-of-file.
  switch (state_) {
    case csOpen:
    case csAtBeginning:
      FirstInRange();
      break;
    case csOnRecord:
    case csBetween:
      MoveNext();
      break;
    default:
      RaiseEngineEOF();
  }
  CheckPosition(record);
  // state_ changes only once a record is found and accepted, so a failed read leaves the previous
  // state.
  state_ = csOnRecord;
  // With a lock, GetRecord re-reads the current record under it and fills the properties.
  if (lock != 0)
    GetRecord(lock, record, properties);
  else
    FillRecordProps(properties);
}

// Mirror of GetNextRecord: starts from the last record in range when open or at the end, and
// raises beginning-of-file from any other state it does not handle.
void TBaseTable::GetPriorRecord(uint16_t lock, void* record, void* properties) {
  direction_ = cdBackward;
  SetRecordBuffer(record);
  switch (state_) {
    case csOpen:
    case csAtEnd:
      LastInRange();
      break;
    case csOnRecord:
    case csBetween:
      MovePrior();
      break;
    default:
      RaiseEngineBOF();
  }
  CheckPosition(record);
  state_ = csOnRecord;
  if (lock != 0)
    GetRecord(lock, record, properties);
  else
    FillRecordProps(properties);
}

// Re-reads the current record by taking its bookmark and reading at it under lock.
void TBaseTable::RereadCurrent(uint16_t lock, void* record) {
  std::vector<uint8_t> bookmark(GetBookmarkSize());
  GetBookmark(bookmark.data());
  ReadAtBookmark(bookmark.data(), lock, record);
}

// On a record, the record is re-read and its range and filters are checked again, since it may
// have changed.
void TBaseTable::GetRecord(uint16_t lock, void* record, void* properties) {
  switch (state_) {
    case csOnRecord:
      try {
        RereadCurrent(lock, record);
        CheckPosition(static_cast<uint8_t*>(record));
      } catch (const EKorvoEngineError& error) {
        // A forced re-read that fails because the record is gone reads on; one that could not
        // read (another workstation's lock, a file its commit holds, the disk) must say so:
        // reading on would hand the caller, under its lock, a record other than the one it asked
        // for. The flag stays for the next try.
        if (forceReread_ && !IsFailedRead(error.ErrorCode())) {
          forceReread_ = false;
          state_ = csOpen;
          return GetNextRecord(lock, record, properties);
        }
        // A failed read under the write lock gives the record lock back before the error goes on.
        if (lock == kLockForWrite) ReleaseRecordLock(false);
        throw;
      }
      FillRecordProps(properties);
      return;
    case csAtBeginning:
      RaiseEngineEOF();
    case csAtEnd:
      RaiseEngineBOF();
    // Between records, the next record is tried first, then the prior one, then the first record
    // from a fresh start.
    case csBetween: {
      // Only a neighbour that is not there sends the read to the other side and then to the
      // first record; one that could not be read says so, or the caller would be handed a record
      // far from the place it stood.
      auto read = [&](void (TBaseTable::*neighbour)(uint16_t, void*, void*)) {
        try {
          (this->*neighbour)(lock, record, properties);
          return true;
        } catch (const EKorvoEngineError& error) {
          if (IsFailedRead(error.ErrorCode())) throw;
          return false;
        }
      };
      // E.g. between records after the last one, GetNextRecord finds nothing and GetPriorRecord
      // reads the record before.
      if (read(&TBaseTable::GetNextRecord) || read(&TBaseTable::GetPriorRecord)) return;
      state_ = csOpen;
      return GetNextRecord(lock, record, properties);
    }
    default:
      // Closed or any other state: no current record.
      RaiseEngineError(DBIERR_NOCURRREC);
  }
}

// Zero steps raises invalid parameter.
void TBaseTable::GetRelativeRecord(int32_t count, uint16_t lock, void* properties, void* record) {
  if (count == 0) RaiseEngineError(DBIERR_INVALIDPARAM);
  // The magnitude is taken in unsigned arithmetic, so INT32_MIN gives 2147483648 steps.
  const uint32_t steps = count > 0 ? static_cast<uint32_t>(count) : 0u - static_cast<uint32_t>(count);
  for (uint32_t step = 1; step <= steps; ++step) {
    // Only the last step takes the lock: count -3 makes two unlocked GetPriorRecord calls, then
    // one with lock.
    const uint16_t stepLock = step == steps ? lock : 0;
    if (count > 0)
      GetNextRecord(stepLock, record, properties);
    else
      GetPriorRecord(stepLock, record, properties);
  }
}

void TBaseTable::GetRecordForKey(bool, uint16_t, uint16_t, const void*, void*) { RaiseEngineError(DBIERR_INVALIDHNDL); }

void TBaseTable::GetValidityCheckDesc(uint16_t, void*) { RaiseNotSupported(EngineOperationText::ValidityCheck); }

// Zeroes the whole buffer, status area included. With field status, cache items are pointed into
// it before the driver's SetInitRecord fills in defaults.
void TBaseTable::InitRecord(void* record) {
  CheckParam(record);
  std::memset(record, 0, GetRecordBufferSize());
  if (HasFieldStatus()) fieldCache_->SetRecordPointers(record);
  SetInitRecord(record);
}

// count goes in as records wanted and comes out as records read. If GetNextRecord raises partway,
// count holds those already read.
void TBaseTable::ReadBlock(uint32_t& count, void* buffer) {
  CheckParam(buffer);
  const uint32_t requested = count;
  const uint32_t recordBufferSize = GetRecordBufferSize();
  // The block must stay under 65536 bytes, computed in 64 bits: with 141-byte buffers, 464 records
  // fit (65424) and 465 do not.
  if (uint64_t{requested} * recordBufferSize >= kBlockLimit) RaiseEngineError(DBIERR_INVALIDPARAM);
  auto* records = static_cast<uint8_t*>(buffer);
  for (count = 0; count < requested; ++count) GetNextRecord(0, records + count * recordBufferSize, nullptr);
}

// Same contract as ReadBlock, inserting each buffer unlocked; count ends at the number inserted.
void TBaseTable::WriteBlock(uint32_t& count, void* buffer) {
  CheckParam(buffer);
  const uint32_t requested = count;
  const uint32_t recordBufferSize = GetRecordBufferSize();
  if (uint64_t{requested} * recordBufferSize >= kBlockLimit) RaiseEngineError(DBIERR_INVALIDPARAM);
  auto* records = static_cast<uint8_t*>(buffer);
  for (count = 0; count < requested; ++count) InsertRecord(0, records + count * recordBufferSize);
}

void TBaseTable::GetSequenceNumber(uint32_t&) { RaiseNotSupported(EngineOperationText::GetSequenceNumber); }

void TBaseTable::SetToSequenceNumber(uint32_t) { RaiseNotSupported(EngineOperationText::SetToSequenceNumber); }

// The struct is zeroed first, so fields set nowhere here, IndexCount among them, stay 0.
// BookmarkStable is -1 only under exclusive sharing.
void TBaseTable::GetCursorProps(CursorProperties& properties) {
  std::memset(&properties, 0, sizeof properties);
  uint16_t fieldCount = 0;
  uint16_t layoutSize = 0;
  GetRecordLayoutSize(fieldCount, layoutSize);
  properties.FieldCount = fieldCount;
  properties.RecordSize = layoutSize;
  properties.RecordBufferSize = HasFieldStatus() ? GetRecordBufferSize() : GetRecordSize();
  properties.KeySize = key_.KeySize;
  properties.BookmarkSize = GetBookmarkSize();
  properties.BookmarkStable = shareMode_ == ExclusiveMode ? -1 : 0;
  properties.OpenMode = openMode_;
  properties.ShareMode = shareMode_;
  properties.SequenceNumbers = -1;
  properties.TranslateMode = 0;
  properties.Word337 = -1;
  properties.Rights = 255;
  properties.FilterCount = static_cast<uint16_t>(filterList_->Count());
}

// Counts by reading forward from the beginning into a private buffer; the keeper restores the
// driver's buffer. A cursor with no bookmark to take is not brought back. Only a boundary error
// ends the count; any other error goes on with count partial.
void TBaseTable::GetExactRecordCount(uint32_t& count) {
  count = 0;
  RecordBufferKeeper keeper(*this);
  std::vector<uint8_t> record(GetRecordBufferSize());
  std::vector<uint8_t> bookmark(GetBookmarkSize());
  bool positioned = true;
  try {
    GetBookmark(bookmark.data());
  } catch (const EKorvoEngineError&) {
    positioned = false;
  }
  SetToBegin();
  try {
    for (;;) {
      GetNextRecord(0, record.data(), nullptr);
      ++count;
      // Pending messages are processed after records 16, 32 and so on.
      if (count % kRecordsPerMessagePass == 0) ProcessPendingMessages();
    }
  } catch (const EKorvoBoundryError&) {
  }
  if (positioned) SetToBookmark(bookmark.data());
}

// Forcing makes GetRecord read on to the next record when the current one is gone.
void TBaseTable::ForceRecordReread(void* record) {
  ForceReread();
  GetRecord(0, record, nullptr);
}

// Keys are packed local values, field after field: with sizes 4 and 10, the second field starts at
// byte 4 of each key. length and fieldCount both zero compare the whole key; the count is capped
// at MaxFields. A null key2 compares against the current record buffer. result is negative when
// key1 sorts first.
void TBaseTable::CompareKeys(const void* key1, const void* key2, int& result, uint16_t length, uint16_t fieldCount) {
  result = 0;
  if (fieldCount == 0 && length == 0) fieldCount = key_.FieldCount;
  fieldCount = std::min<uint16_t>(fieldCount, KeyDescription::MaxFields);
  const auto* part1 = static_cast<const uint8_t*>(CheckParam(key1));
  const auto* part2 = static_cast<const uint8_t*>(key2 ? key2 : GetRecordBuffer());
  CheckParam(part2);
  uint16_t field = 0;
  for (; field < fieldCount && result == 0; ++field) {
    TFieldCacheItem* item = fieldCache_->GetFieldItem(key_.FieldNumbers[field]);
    const KeySegment& segment = key_.Segments[field];
    uint16_t size = item->LocalSize();
    const uint16_t localType = item->LocalType();
    // A nonzero length is the size of the last compared field, for a partial key. A segment
    // override instead swaps in its size and local type for this comparison only.
    if (field + 1 == fieldCount && length != 0) {
      size = length;
    } else if (segment.Override) {
      size = segment.SubstituteLength;
      item->SetLocalType(segment.SubstituteLocalType);
    }
    // The item's local type is put back whether the comparison returns or throws.
    try {
      // Case-insensitive text compares uppercased copies of the two parts.
      if (segment.CaseInsensitive && item->FieldType() == LogicalFieldType::Text) {
        const AnsiString folded1 = AnsiUpperCase(AnsiString(reinterpret_cast<const char*>(part1), size));
        const AnsiString folded2 = AnsiUpperCase(AnsiString(reinterpret_cast<const char*>(part2), size));
        result = CompareField(item->FieldType(), item, folded2.data(), folded1.data(), false, size);
      } else {
        result = CompareField(item->FieldType(), item, part2, part1, false, size);
      }
    } catch (...) {
      item->SetLocalType(localType);
      throw;
    }
    item->SetLocalType(localType);
    part1 += size;
    part2 += size;
  }
  // result is nonzero only after a pass, so field - 1 is the segment that decided, and a
  // descending segment reverses it.
  if (result != 0 && key_.Segments[field - 1].Descending) result = -result;
}

// A name without '@' is taken as the index name. One with '@' lists key fields, e.g. "Name@City",
// and resolves to the index whose key fields are exactly those.
void TBaseTable::ResolveIndexName(const char* name, uint16_t& indexNumber, char* resolvedName) {
  CheckParam(name);
  CheckParam(resolvedName);
  const AnsiString text = name;
  if (text.find('@') == AnsiString::npos) {
    CopyTextZ(resolvedName, name, FieldDescriptor::NameSize - 1);
    return;
  }
  std::vector<uint16_t> wanted;
  size_t start = 0;
  // The <= takes the piece after the last '@'; empty pieces, as in "Name@@City", are skipped.
  while (start <= text.size()) {
    size_t end = text.find('@', start);
    if (end == AnsiString::npos) end = text.size();
    if (end > start) wanted.push_back(fieldCache_->FieldNumberByName(text.substr(start, end - start)));
    start = end + 1;
  }
  if (wanted.empty()) RaiseEngineError(DBIERR_INVALIDINDEXNAME);
  // A key of more fields than an index descriptor holds cannot be any index's.
  if (wanted.size() > IndexDescriptor::MaxKeyFields) RaiseEngineError(DBIERR_INVALIDINDEXNAME);
  IndexDescriptor descriptor;
  // Index numbers are tried upward until one matches or GetIndexDesc raises, which the default
  // here does at once.
  for (uint32_t number = 0; number <= UINT16_MAX; ++number) {
    GetIndexDesc(static_cast<uint16_t>(number), descriptor);
    if (descriptor.KeyFieldCount < wanted.size()) continue;
    if (!std::equal(wanted.begin(), wanted.end(), descriptor.KeyFields)) continue;
    // A shorter list must not be the head of a longer key: the next key field must be 0.
    if (wanted.size() < IndexDescriptor::MaxKeyFields && descriptor.KeyFields[wanted.size()] != 0) continue;
    indexNumber = static_cast<uint16_t>(number);
    CopyTextZ(resolvedName, descriptor.Name, FieldDescriptor::NameSize - 1);
    return;
  }
  RaiseEngineError(DBIERR_INVALIDINDEXNAME);
}

void TBaseTable::SwitchToIndex(const char*, const char*, uint16_t, bool) {
  RaiseNotSupported(EngineOperationText::SwitchToIndex);
}

// searchType 1 finds the key after, 2 at or after, and any other value exactly. The search runs
// into a scratch buffer while the keeper holds the driver's one.
void TBaseTable::SetToKey(uint16_t searchType, bool directKey, uint16_t fieldCount, uint16_t length, const void* key) {
  const uint16_t condition = searchType == 1 ? scAfter : (searchType == 2 ? scAtOrAfter : scEqual);
  RecordBufferKeeper keeper(*this);
  std::vector<uint8_t> scratch(GetRecordBufferSize());
  try {
    SearchKey(condition, directKey, scratch.data(), key, length, fieldCount);
  } catch (const EKorvoEngineError& error) {
    // Only a search that found nothing at or after the key lands at the end; one that could not
    // read (another workstation's lock, the disk) says so, or a record that is there would be
    // told as missing.
    if (condition == scEqual || IsFailedRead(error.ErrorCode())) throw;
    SetToEnd();
  }
  // Range and filters then apply stepping forward from where the search stopped.
  direction_ = cdForward;
  CheckPosition(scratch.data());
}

void TBaseTable::SearchKey(uint16_t, bool, void*, const void*, uint16_t, uint16_t) { RaiseEngineError(DBIERR_NA); }

// Extracts the whole key (fieldCount and length 0); the length found is dropped.
void TBaseTable::ExtractKey(const void* record, void* key) {
  uint16_t keyLength = 0;
  ExtractKeyFields(record, key, keyLength, 0, 0);
}

void TBaseTable::ExtractKeyFields(const void*, void*, uint16_t&, uint16_t, uint16_t) { RaiseEngineError(DBIERR_NA); }

// The descriptor is zeroed even though the call then raises.
void TBaseTable::GetIndexDesc(uint16_t, IndexDescriptor& descriptor) {
  std::memset(&descriptor, 0, sizeof descriptor);
  RaiseEngineError(DBIERR_INVALIDHNDL);
}

// IndexCount comes from GetCursorProps, where it is 0 unless the driver sets it.
void TBaseTable::GetIndexDescs(IndexDescriptor* descriptors) {
  CheckParam(descriptors);
  CursorProperties properties;
  GetCursorProps(properties);
  for (uint16_t number = 0; number < properties.IndexCount; ++number) GetIndexDesc(number, descriptors[number]);
}

// Each pass deletes the first record in range until any engine error ends it, then counts what
// remains. There are at most 1 + kFurtherDeletePasses = 5 passes, stopping early once none remain;
// the cursor ends at the beginning.
void TBaseTable::DeleteAllRecords() {
  for (int pass = 0; pass <= kFurtherDeletePasses; ++pass) {
    try {
      for (;;) {
        FirstInRange();
        DeleteRecord(nullptr);
        ProcessPendingMessages();
      }
    } catch (const EKorvoEngineError&) {
    }
    uint32_t remaining = 0;
    GetExactRecordCount(remaining);
    if (remaining == 0) break;
  }
  SetToBegin();
}

// The table is emptied open exclusively; whatever happens, the cursor gets back its share mode,
// and a cursor that had to be reopened is reopened in it (or, closed before, closed again).
void TBaseTable::EmptyTable() {
  const uint32_t sharing = shareMode_;
  const bool wasOpen = state_ != csClosed;
  // A reopen is needed when the cursor is closed or not already exclusive. Open and shared: it is
  // deactivated, made exclusive, activated and emptied, then restored and reopened shared. Closed:
  // opened exclusive, then closed again.
  const bool reopen = !wasOpen || shareMode_ != ExclusiveMode;
  CursorProperties properties;
  auto restore = [&] {
    shareMode_ = sharing;
    if (!reopen) return;
    Deactivate();
    if (!wasOpen) return;
    Activate();
    GetCursorProps(properties);
  };
  try {
    if (reopen) {
      Deactivate();
      shareMode_ = ExclusiveMode;
      Activate();
    }
    GetCursorProps(properties);
    DeleteAllRecords();
  } catch (...) {
    try {
      // Errors from restoring are dropped so the original error is the one rethrown.
      restore();
    } catch (const EKorvoEngineError&) {
      // The first error is the one to report.
    }
    throw;
  }
  restore();
}

void TBaseTable::AddIndex(const IndexDescriptor&, const char*) { RaiseNotSupported(EngineOperationText::AddIndex); }

void TBaseTable::DeleteIndex(const char*, const char*, uint16_t) { RaiseNotSupported(EngineOperationText::DeleteIndex); }

// Cached updates run through a cache cursor made over this one.
void TBaseTable::BeginCachedUpdates(TBaseTable*& cursor) { cursor = CreateCursor<TBaseCacheTable>(this); }

void TBaseTable::EndCachedUpdates(TBaseTable*&) { RaiseNotSupported(EngineOperationText::EndCachedUpdates); }

void TBaseTable::ApplyCachedUpdates(uint16_t) { RaiseNotSupported(EngineOperationText::ApplyCachedUpdates); }

void TBaseTable::GetCacheTable(TBaseTable*&) { RaiseNotSupported(EngineOperationText::GetCacheTable); }

void TBaseTable::OpenBlob(void*, uint16_t, uint32_t) { RaiseNotSupported(EngineOperationText::OpenBlob); }

void TBaseTable::GetBlobSize(void*, uint16_t, uint32_t&) { RaiseNotSupported(EngineOperationText::GetBlobSize); }

void TBaseTable::GetBlob(void*, uint16_t, uint32_t, uint32_t, void*, uint32_t&) {
  RaiseNotSupported(EngineOperationText::GetBlob);
}

void TBaseTable::PutBlob(void*, uint16_t, uint32_t, uint32_t, const void*) { RaiseNotSupported(EngineOperationText::PutBlob); }

// Truncation is a PutBlob of length bytes at offset 0 with no source.
void TBaseTable::TruncateBlob(void* record, uint16_t fieldNumber, uint32_t length) {
  PutBlob(record, fieldNumber, 0, length, nullptr);
}

void TBaseTable::GetField(uint16_t fieldNumber, void* record, bool& blank, void* destination) {
  CheckParam(record);
  readField(*fieldCache_->GetFieldItem(fieldNumber), record, blank, destination);
}

// Reads count entries in turn, each setting its own Blank and Value.
void TBaseTable::GetFields(void* record, EngineFieldRead* reads, size_t count) {
  CheckParam(record);
  for (EngineFieldRead* read = reads; read != reads + count; ++read)
    readField(*fieldCache_->GetFieldItem(read->FieldNumber), record, read->Blank, read->Value);
}

// GetFieldValue points the item at the record. A read with a destination, one per field of every
// record a search shows, stays apart from the scratch room of a read without one.
void TBaseTable::readField(TFieldCacheItem& item, void* record, bool& blank, void* destination) {
  // Without a destination only blankness is wanted.
  if (!destination) return readBlank(item, record, blank);
  GetFieldValue(&item, record, blank, destination);
  // The blank found is kept on the item.
  item.SetBlank(blank);
}

void TBaseTable::readBlank(TFieldCacheItem& item, void* record, bool& blank) {
  item.SetRecord(record);
  // With field status the status bytes answer without converting.
  if (HasFieldStatus()) {
    blank = item.IsBlank();
    return;
  }
  // Only a conversion tells whether the stored value means "no value".
  std::vector<uint8_t> scratch(item.FieldLength() < kScratchFieldSize ? kScratchFieldSize : item.FieldLength() + 1u);
  GetFieldValue(&item, record, blank, scratch.data());
  item.SetBlank(blank);
}

// The field is marked changed, and a null value marks it blank.
void TBaseTable::PutField(uint16_t fieldNumber, void* record, const void* value) {
  CheckParam(record);
  TFieldCacheItem* item = fieldCache_->GetFieldItem(fieldNumber);
  item->SetRecord(record);
  PutFieldValue(item, record, value);
  item->SetChanged(true);
  item->SetBlank(value == nullptr);
}

// value is passed as the record and no destination is given, so this only tests blankness.
void TBaseTable::VerifyField(uint16_t fieldNumber, void* value, bool& blank) { GetField(fieldNumber, value, blank, nullptr); }
