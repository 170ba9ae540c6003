/*
 * Implements a dataset over an engine cursor. Each framework record buffer holds the cursor's
 * record bytes (recordSize_), then the calculated fields, then a RecordInfo block, then the
 * bookmark; InternalOpen fixes these offsets. Opening creates the cursor handle, may put it under
 * cached updates, and turns the cursor properties and field descriptors into field definitions.
 * Navigation, editing and field reads all go through Engine() with handle_, and Check turns each
 * failing status into an exception, except where the protocol answers grBOF, grEOF, grError or
 * false. Blob reads may be served from a per-buffer cache, which is dropped whenever that buffer
 * is refilled or freed.
 */
#include "recordmgr/BDEDataset.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "framework/base/ApplicationHooks.h"
#include "framework/db/BlobField.h"
#include "framework/db/DatabaseError.h"
#include "framework/db/Field.h"
#include "framework/db/StringField.h"
#include "recordmgr/BDEDatasetFieldTexts.h"
#include "recordmgr/BlobStream.h"
#include "recordmgr/DataSetUpdateObject.h"
#include "recordmgr/DatabaseEngineError.h"
#include "recordmgr/DatasetFieldTypes.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/engine/RecordProperties.h"
#include "recordmgr/VirtEng.h"

namespace {

constexpr uint16_t kNotFoundCategory = 34;  // 8705 to 8715: BOF, EOF, no current record ...
// CompareBookmarks turns this engine result into 0, so the framework treats the two bookmarks as
// equal.
constexpr uint16_t kNotComparable = 2;
// A rights entry of exactly 1 makes the field definition read-only; any other value leaves it
// writable.
constexpr uint32_t kRightsReadOnly = 1;
// The carried descriptor entries: validity-check flag (32 bits), rights (32 bits), calculated
// flag (16 bits).
constexpr size_t kRightsAt = 4;
constexpr size_t kCalculatedAt = 8;

// Reads a carried entry at a byte offset with memcpy, so the entry need not be aligned. For
// example, kRightsAt reads bytes 4 to 7 as a uint32_t.
template <typename T>
T carried(const FieldDescriptor& d, size_t at) {
  T value;
  std::memcpy(&value, d.Carried + at, sizeof value);
  return value;
}

}  // namespace

bool TttBDEDataset::isCalculated(const TField* field) {
  return field->FieldKind() == fkCalculated || field->FieldKind() == fkLookup;
}

// Each event is published with the same member as both getter and setter, because the handlers are
// plain public std::function fields.
void TttBDEDataset::PublishProperties(PropertyPublisher<TttBDEDataset>& publish) {
  publish.Boolean("CachedUpdates", &TttBDEDataset::CachedUpdates, &TttBDEDataset::SetCachedUpdates);
  publish.Event("OnUpdateRecord", &TttBDEDataset::OnUpdateRecord, &TttBDEDataset::OnUpdateRecord);
  publish.Event("OnUpdateError", &TttBDEDataset::OnUpdateError, &TttBDEDataset::OnUpdateError);
}

TttBDEDataset::TttBDEDataset(TComponent* owner) : TBDEDataSet(owner) {}

TttBDEDataset::~TttBDEDataset() = default;

void TttBDEDataset::Check(uint16_t status) { CheckEngineStatus(*Engine(), status); }

// Status 0 answers true. A failed read raises through Check. Any other nonzero status, such as not
// found, answers false without raising.
bool TttBDEDataset::searchFound(uint16_t status) {
  if (IsFailedRead(status)) Check(status);
  return status == 0;
}

// Fast path: for fieldNo 3, only descriptors_[2] is checked, and it is accepted only if it really
// carries number 3.
const FieldDescriptor* TttBDEDataset::Descriptor(int fieldNo) const {
  // The engine describes the fields in their numbers' order, 1 first: asked for every field of
  // every record read, the search through them all is left for descriptions in another order.
  if (fieldNo >= 1 && static_cast<size_t>(fieldNo) <= descriptors_.size() &&
      descriptors_[static_cast<size_t>(fieldNo) - 1].FieldNumber == fieldNo)
    return &descriptors_[static_cast<size_t>(fieldNo) - 1];
  // Linear fallback for descriptors that are not in number order; an unknown number gives nullptr.
  for (const FieldDescriptor& d : descriptors_)
    if (d.FieldNumber == fieldNo) return &d;
  return nullptr;
}

// ---------------------------------------------------------------- opening and closing

void TttBDEDataset::OpenCursor(bool infoQuery) {
  // A null handle from CreateHandle raises ENoResultSet before any engine call is made.
  handle_ = CreateHandle();
  if (!handle_) throw ENoResultSet(dataset_texts::kNoResultSet);
  // Info queries never start cached updates, so only real openings put the cursor under a cache
  // table.
  if (cachedUpdates_ && !infoQuery) {
    const uint16_t status = Engine()->BeginCachedUpdates(handle_);
    // On failure the cursor is closed and handle_ cleared before Check raises, so IsCursorOpen
    // does not report a cursor that is half set up.
    if (status != 0) {
      Engine()->CloseCursor(handle_);
      handle_ = nullptr;
      Check(status);
    }
  }
  // The framework's part of opening runs only after handle_ is set.
  TDataSet::OpenCursor(infoQuery);
}

void TttBDEDataset::CloseCursor() {
  // The framework closes first, while the handle is still valid; the engine cursor is released
  // afterwards.
  TDataSet::CloseCursor();
  if (handle_) DestroyHandle();
  handle_ = nullptr;
}

void TttBDEDataset::DestroyHandle() {
  // Releases any record lock held by an unfinished edit; the status is ignored so that closing
  // goes on.
  Engine()->ReleaseRecordLock(handle_, false);
  // Closing a cache table leaves its cursor open: the cursor comes back first.
  if (cachedUpdates_) Check(Engine()->EndCachedUpdates(handle_));
  Check(Engine()->CloseCursor(handle_));
}

void TttBDEDataset::readCursorProperties() {
  CursorProperties properties{};
  Check(Engine()->GetCursorProps(handle_, properties));
  recordSize_ = properties.RecordBufferSize;
  SetBookmarkSize(properties.BookmarkSize);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&properties);
  // Sequence numbers count as supported only when that byte is exactly 1; SetRecNoImpl and
  // IsSequenced depend on this.
  recordNumbers_ = bytes[offsetof(CursorProperties, SequenceNumbers)] == 1;
  uint16_t word393 = 0;
  // The 16-bit word is copied from a fixed byte offset of the properties block; canModify_ needs
  // it to be zero.
  std::memcpy(&word393, bytes + 393, sizeof word393);
  canModify_ = properties.OpenMode == 0 && word393 == 0;
}

// The buffer layout follows the cursor properties and fields. With recordSize_ 100, 20 bytes of
// calculated fields and an 8-byte RecordInfo, the info starts at 120 and the bookmark at 128; a
// 4-byte bookmark makes each buffer 132 bytes.
void TttBDEDataset::InternalOpen() {
  // Counted so that a field-text read prepared on an earlier opening knows it must look up its
  // fields again.
  ++openings_;
  readCursorProperties();
  InternalInitFieldDefs();
  // Default fields are created only when the application has defined no persistent ones.
  if (Fields().Count() == 0) CreateFields();
  BindFields(true);
  recordInfoOffset_ = recordSize_ + CalcFieldsSize();
  bookmarkOffset_ = recordInfoOffset_ + static_cast<int>(sizeof(RecordInfo));
  recordBufferSize_ = bookmarkOffset_ + BookmarkSize();
  allocateKeyBuffers();
  readIndexDescription();
  createFilters();
  // Starting before the first record lets the first gmNext read return that first record.
  Check(Engine()->SetToBegin(handle_));
  PrepareCursor();
}

void TttBDEDataset::InternalClose() {
  BindFields(false);
  // Only default fields are destroyed; persistent fields survive, and BindFields(false) has
  // already unbound them.
  if (DefaultFields()) DestroyFields();
  descriptors_.clear();
  // The six key vectors stay in place but lose their contents; allocateKeyBuffers refills them on
  // the next opening.
  for (std::vector<char>& buffer : keyBuffers_) buffer.clear();
  // With -1, OwnStateBuffer answers nullptr for dsSetKey until a key buffer is edited again.
  currentKey_ = -1;
  indexDesc_ = IndexDescriptor{};
  // The cursor took its filters with it.
  textFilter_ = callbackFilter_ = nullptr;
}

// The properties are read again here only to learn the field count that sizes the descriptor
// array.
void TttBDEDataset::InternalInitFieldDefs() {
  CursorProperties properties{};
  Check(Engine()->GetCursorProps(handle_, properties));
  std::vector<FieldDescriptor> descriptors(properties.FieldCount);
  // With zero fields GetFieldDescs is skipped, so no empty array is handed to the engine.
  if (!descriptors.empty()) Check(Engine()->GetFieldDescs(handle_, descriptors.data()));
  addFieldDefs(descriptors);
  // descriptors_ is replaced only after addFieldDefs has succeeded, so Descriptor never sees
  // half-built definitions.
  descriptors_ = std::move(descriptors);
}

void TttBDEDataset::addFieldDefs(const std::vector<FieldDescriptor>& descriptors) {
  TFieldDefs& defs = FieldDefs();
  defs.Clear();
  // UniqueFieldDefName uses this test to turn a duplicate cursor name into a name not yet in defs.
  auto taken = [&](const AnsiString& name) { return defs.IndexOf(name) >= 0; };
  for (size_t i = 0; i < descriptors.size(); ++i) {
    const FieldDescriptor& d = descriptors[i];
    const DatasetFieldType type = DatasetFieldTypeOf(d);
    // The name is bounded by NameSize because the descriptor's fixed array need not hold a
    // terminator.
    const AnsiString name(d.FieldName, strnlen(d.FieldName, FieldDescriptor::NameSize));
    TFieldDef& def = defs.Add(UniqueFieldDefName(name, taken), type.Type, type.Size);
    def.Precision = type.Precision;
    def.FieldNo = d.FieldNumber;
    if (carried<uint32_t>(d, kRightsAt) == kRightsReadOnly) def.Attributes |= faReadonly;
    if (type.Unnamed) def.Attributes |= faUnNamed;
    // Any nonzero 16-bit calculated entry marks the definition as an internally calculated field.
    def.InternalCalcField = carried<uint16_t>(d, kCalculatedAt) != 0;
    // An array's element follows it and is known by the array's name.
    if (type.Type == ftArray && i + 1 < descriptors.size()) {
      // The ++i consumes the element descriptor, so the loop does not define it again as a field
      // of its own. An array that is the last descriptor gets no element definition.
      const FieldDescriptor& element = descriptors[++i];
      const DatasetFieldType elementType = DatasetFieldTypeOf(element);
      TFieldDef& child = defs.Add(ArrayElementName(def.Name), elementType.Type, elementType.Size);
      child.FieldNo = element.FieldNumber;
    }
  }
  defs.SetUpdated(true);
}

// ---------------------------------------------------------------- record buffers

char* TttBDEDataset::AllocRecordBuffer() {
  // Zeroing the buffer means the calculated part, the RecordInfo and the bookmark all start as
  // zero bytes.
  char* buffer = new char[static_cast<size_t>(recordBufferSize_)];
  std::memset(buffer, 0, static_cast<size_t>(recordBufferSize_));
  return buffer;
}

void TttBDEDataset::FreeRecordBuffer(char*& buffer) {
  // The cache is keyed by buffer address. Erasing it before the delete keeps a later buffer
  // allocated at the same address from inheriting a stale blob.
  blobCaches_.erase(buffer);
  delete[] buffer;
  buffer = nullptr;
}

// memcpy is used because recordInfoOffset_ follows byte-sized record parts and need not be aligned
// for RecordInfo.
TttBDEDataset::RecordInfo TttBDEDataset::info(const char* buffer) const {
  RecordInfo record;
  std::memcpy(&record, buffer + recordInfoOffset_, sizeof record);
  return record;
}

void TttBDEDataset::setInfo(char* buffer, const RecordInfo& record) {
  std::memcpy(buffer + recordInfoOffset_, &record, sizeof record);
}

void TttBDEDataset::InternalInitRecord(char* buffer) { Check(Engine()->InitRecord(handle_, buffer)); }

// The framework clears the record first; the info then marks it as a new insertion with no record
// number.
void TttBDEDataset::InitRecord(char* buffer) {
  blobCaches_.erase(buffer);
  TDataSet::InitRecord(buffer);
  setInfo(buffer, RecordInfo{-1, rusInserted, bfInserted, {}});
}

// Zeroes only the calculated part, which lies between recordSize_ and recordInfoOffset_; the
// cursor record, info and bookmark are kept.
void TttBDEDataset::ClearCalcFields(char* buffer) {
  std::memset(buffer + recordSize_, 0, static_cast<size_t>(CalcFieldsSize()));
}

TGetResult TttBDEDataset::GetRecord(char* buffer, TGetMode mode, bool doCheck) {
  RecordProperties properties{};
  uint16_t status = 0;
  switch (mode) {
    case gmCurrent: status = Engine()->GetRecord(handle_, 0, buffer, &properties); break;
    case gmNext: status = Engine()->GetNextRecord(handle_, 0, buffer, &properties); break;
    case gmPrior: status = Engine()->GetPriorRecord(handle_, 0, buffer, &properties); break;
  }
  if (status == DBIERR_BOF) return grBOF;
  if (status == DBIERR_EOF) return grEOF;
  if (status != 0) {
    // A record that could not be read is no end of the records: the caller must not see none.
    if (doCheck || IsFailedRead(status)) Check(status);
    return grError;
  }
  // The buffer now holds another record, so any blob cached for its earlier contents is dropped.
  blobCaches_.erase(buffer);
  setInfo(buffer, RecordInfo{-1, static_cast<uint8_t>(properties.UpdateStatus), bfCurrent, {}});
  // Calculated fields are computed while the cursor still stands on the record just read; the
  // bookmark is taken from that same position.
  GetCalcFields(buffer);
  Check(Engine()->GetBookmark(handle_, buffer + bookmarkOffset_));
  return grOK;
}

bool TttBDEDataset::GetCurrentRecord(char* buffer) {
  // Answers false when the dataset is empty or the active buffer is an inserted or boundary entry
  // rather than a read record.
  if (IsEmpty() || GetBookmarkFlag(ActiveBuffer()) != bfCurrent) return false;
  // UpdateCursorPos moves the cursor onto the active record first, so GetRecord reads that record
  // rather than wherever the cursor was left.
  UpdateCursorPos();
  return Engine()->GetRecord(handle_, 0, buffer, nullptr) == 0;
}

int TttBDEDataset::GetRecordCount() const {
  CheckActive();
  uint32_t count = 0;
  // Engine() is non-const, so the const method casts this to reach it.
  TVirtEng* engine = const_cast<TttBDEDataset*>(this)->Engine();
  // The quick count is tried first and the exact count only when it fails; if both fail the answer
  // is -1.
  if (engine->GetRecordCount(handle_, count) == 0 || engine->GetExactRecordCount(handle_, count) == 0)
    return static_cast<int>(count);
  return -1;
}

int TttBDEDataset::GetRecNo() const {
  // In dsCalcFields state the record being calculated is the calc buffer, not the active one.
  const char* buffer = State() == dsCalcFields ? CalcBuffer() : ActiveBuffer();
  return buffer ? info(buffer).RecordNumber : -1;
}

void TttBDEDataset::SetRecNoImpl(int value) {
  CheckBrowseMode();
  // Does nothing when the cursor has no sequence numbers or is already on that record.
  if (!recordNumbers_ || value == GetRecNo()) return;
  // A failed move is ignored without raising; only a successful one resyncs the buffers around the
  // new record.
  if (Engine()->SetToSequenceNumber(handle_, static_cast<uint32_t>(value)) == 0) Resync(rmCenter);
}

bool TttBDEDataset::IsSequenced() const { return recordNumbers_ && !Filtered(); }

// ---------------------------------------------------------------- navigation and bookmarks

void TttBDEDataset::InternalFirst() { Check(Engine()->SetToBegin(handle_)); }

void TttBDEDataset::InternalLast() { Check(Engine()->SetToEnd(handle_)); }

void TttBDEDataset::InternalGotoBookmark(TBookmark bookmark) { Check(Engine()->SetToBookmark(handle_, bookmark)); }

// Moves to the bookmark stored at bookmarkOffset_ in the buffer.
void TttBDEDataset::InternalSetToRecord(char* buffer) { InternalGotoBookmark(buffer + bookmarkOffset_); }

// If the bookmark's row was deleted, the cursor lands on a neighbour and the bookmark reached
// differs. For example, with 4-byte bookmarks, 4 bytes are compared and any mismatch answers
// false.
bool TttBDEDataset::positionOn(const char* buffer) {
  const char* wanted = buffer + bookmarkOffset_;
  Check(Engine()->SetToBookmark(handle_, wanted));
  std::vector<char> reached(static_cast<size_t>(BookmarkSize()));
  Check(Engine()->GetBookmark(handle_, reached.data()));
  // Tells the framework that its idea of the cursor position is no longer valid.
  CursorPosChanged();
  return std::memcmp(reached.data(), wanted, reached.size()) == 0;
}

TBookmarkFlag TttBDEDataset::GetBookmarkFlag(const char* buffer) const {
  return static_cast<TBookmarkFlag>(info(buffer).BookmarkFlag);
}

void TttBDEDataset::SetBookmarkFlag(char* buffer, TBookmarkFlag flag) {
  // Read, change, write: the record number and update status in the info are kept.
  RecordInfo record = info(buffer);
  record.BookmarkFlag = static_cast<uint8_t>(flag);
  setInfo(buffer, record);
}

void TttBDEDataset::GetBookmarkData(const char* buffer, void* data) const {
  std::memcpy(data, buffer + bookmarkOffset_, static_cast<size_t>(BookmarkSize()));
}

void TttBDEDataset::SetBookmarkData(char* buffer, const void* data) {
  std::memcpy(buffer + bookmarkOffset_, data, static_cast<size_t>(BookmarkSize()));
}

int TttBDEDataset::CompareBookmarks(TBookmark a, TBookmark b) {
  // A null bookmark is never sent to the engine; the framework compares those itself.
  if (!a || !b) return TDataSet::CompareBookmarks(a, b);
  int result = 0;
  Check(Engine()->CompareBookmarks(handle_, a, b, result));
  return result == kNotComparable ? 0 : result;
}

bool TttBDEDataset::BookmarkValid(TBookmark bookmark) {
  // Moves the cursor, so callers must not rely on its position afterwards; the CursorPosChanged
  // call below records that.
  if (!handle_ || !bookmark) return false;
  CursorPosChanged();
  if (Engine()->SetToBookmark(handle_, bookmark) != 0) return false;
  // The bookmark of a record deleted since finds the place it had, on a neighbour or none: valid
  // only where the cursor reached the record itself.
  std::vector<char> reached(static_cast<size_t>(BookmarkSize()));
  // TempBuffer receives the read, so the active record buffer is left untouched.
  return Engine()->GetBookmark(handle_, reached.data()) == 0 &&
         std::memcmp(reached.data(), bookmark, reached.size()) == 0 &&
         Engine()->GetRecord(handle_, 0, TempBuffer(), nullptr) == 0;
}

// ---------------------------------------------------------------- editing

void TttBDEDataset::InternalEdit() {
  char* buffer = ActiveBuffer();
  // Raises no current record and does not lock a neighbouring row.
  if (!positionOn(buffer)) RaiseDatabaseEngineError(*Engine(), DBIERR_NOCURRREC);
  // Rereads the row into the active buffer with a write lock, so the edit starts from the engine's
  // current values.
  Check(Engine()->GetRecord(handle_, LockForWrite, buffer, nullptr));
}

void TttBDEDataset::InternalInsert() {
  // The status of setting the property is not checked.
  Engine()->SetProperty(handle_, PropertyMakeCrack, 1);
  CursorPosChanged();
}

void TttBDEDataset::InternalPost() {
  // The framework's posting step runs before the engine write.
  TDataSet::InternalPost();
  char* buffer = ActiveBuffer();
  // An edit writes back to the repositioned row; an insert or append goes through InsertRecord.
  if (State() == dsEdit) {
    if (!positionOn(buffer)) RaiseDatabaseEngineError(*Engine(), DBIERR_NOCURRREC);
    Check(Engine()->ModifyRecord(handle_, buffer, true));
  } else {
    Check(Engine()->InsertRecord(handle_, 0, buffer));
  }
}

void TttBDEDataset::InternalCancel() {
  // Only an edit took a lock (InternalEdit); an insert holds none to release.
  if (State() == dsEdit) Engine()->ReleaseRecordLock(handle_, false);
}

void TttBDEDataset::InternalDelete() {
  // Cleared first, so a delete that finds no row reports that the last record was not deleted.
  deletedLast_ = false;
  char* buffer = ActiveBuffer();
  // The row is gone already when the cursor cannot find it: there is nothing left to delete.
  if (!positionOn(buffer)) return;
  const uint16_t status = Engine()->DeleteRecord(handle_, buffer);
  // Statuses 8704 to 8959 are ignored. For example, 8709 / 256 = 34, so a row already missing is
  // not raised as an error.
  if (status != 0 && status / 256 != kNotFoundCategory) Check(status);
  // Stepping on now keeps the cursor off the record before, which it would fall back to.
  deletedLast_ = Engine()->GetNextRecord(handle_, 0, TempBuffer(), nullptr) == DBIERR_EOF;
  CursorPosChanged();
}

void TttBDEDataset::InternalRefresh() { Check(Engine()->ForceReread(handle_)); }

void TttBDEDataset::InternalAddRecord(const char* buffer, bool append) {
  // The engine takes a non-const record pointer; the cast does not change the buffer's contents.
  void* record = const_cast<char*>(buffer);
  Check(append ? Engine()->AppendRecord(handle_, record) : Engine()->InsertRecord(handle_, 0, record));
}

// Passes the exception to the application's handler rather than letting it propagate.
void TttBDEDataset::InternalHandleException() { HandleApplicationException(this); }

// ---------------------------------------------------------------- field data

char* TttBDEDataset::OwnStateBuffer(TDataSetState state) const {
  switch (state) {
    case dsFilter: return filterBuffer_;
    case dsSetKey:
      // Skips the 8-byte KeyBufferHeader, so fields read and write the record part of the current
      // key buffer.
      return currentKey_ >= 0 ? const_cast<char*>(keyBuffers_[currentKey_].data()) + sizeof(KeyBufferHeader)
                              : nullptr;
    case dsBlockRead:
      // With recordSize_ 100 and blockIndex_ 3 the record starts at byte 300; once the index
      // reaches blockCount_ there is no buffer.
      return blockIndex_ < blockCount_ ? const_cast<char*>(block_.data()) + recordSize_ * blockIndex_ : nullptr;
    default: return nullptr;
  }
}

std::vector<char>& TttBDEDataset::scratchFor(const TField* field) {
  const FieldDescriptor* d = Descriptor(field->FieldNo());
  // Sized to the larger of the field's data size and the engine's local size, plus a zero byte.
  // DataSize 21 with LocalSize 30 gives 31 bytes. Every call reassigns the one shared scratch_, so
  // a reference from an earlier call sees the new contents.
  const size_t size = std::max<size_t>(static_cast<size_t>(field->DataSize()), d ? d->LocalSize : 0);
  scratch_.assign(size + 1, '\0');
  return scratch_;
}

bool TttBDEDataset::GetFieldData(TField* field, void* buffer) {
  if (isCalculated(field)) {
    // A block record has no room for calculated values: they stand in the spare buffer.
    char* record = State() == dsBlockRead ? TempBuffer() : RecordBufferForState();
    return record && ReadCalcField(record + recordSize_, field, buffer);
  }
  char* record = RecordBufferForState();
  // Fields with no physical number have no engine value and read as blank.
  if (!record || field->FieldNo() <= 0) return false;
  bool blank = true;
  // A null buffer only asks whether the field holds a value.
  if (!buffer) {
    Check(Engine()->GetField(handle_, static_cast<uint16_t>(field->FieldNo()), record, nullptr, blank));
    return !blank;
  }
  std::vector<char>& value = scratchFor(field);
  Check(Engine()->GetField(handle_, static_cast<uint16_t>(field->FieldNo()), record, value.data(), blank));
  if (blank) return false;
  // Only DataSize bytes are copied out, even when the engine's local form is larger.
  std::memcpy(buffer, value.data(), static_cast<size_t>(field->DataSize()));
  return true;
}

void TttBDEDataset::SetFieldData(TField* field, const void* buffer) {
  CheckFieldWrite(field, buffer);
  char* record = RecordBufferForState();
  // Without a buffer for the current state, DatabaseError reports kNotEditing.
  if (!record) DatabaseError(dbtext::kNotEditing, this);
  if (isCalculated(field)) {
    WriteCalcField(record + recordSize_, field, buffer);
  } else if (field->FieldKind() != fkInternalCalc) {
    const void* value = nullptr;
    if (buffer) {
      std::vector<char>& copy = scratchFor(field);
      // The value is copied into room of the engine's local size, so the engine can read its full
      // width past DataSize.
      std::memcpy(copy.data(), buffer, static_cast<size_t>(field->DataSize()));
      value = copy.data();
    }
    Check(Engine()->PutField(handle_, static_cast<uint16_t>(field->FieldNo()), record, value));
  }
  FieldWritten(field);
}

int TttBDEDataset::GetBlobFieldData(int fieldNo, std::vector<char>& buffer) {
  char* record = RecordBufferForState();
  // The cache is consulted only for the active buffer; other buffers always read the cursor.
  if (record == ActiveBuffer()) {
    auto entries = blobCaches_.find(record);
    if (entries != blobCaches_.end()) {
      auto cached = entries->second.find(fieldNo);
      // An empty cached string counts as no cache, so an empty blob is always read from the
      // engine.
      if (cached != entries->second.end() && !cached->second.empty()) {
        const std::string& blob = cached->second;
        // The buffer only grows. The answer is the blob's size, not the buffer's.
        if (buffer.size() < blob.size()) buffer.resize(blob.size());
        std::memcpy(buffer.data(), blob.data(), blob.size());
        return static_cast<int>(blob.size());
      }
    }
  }
  const auto number = static_cast<uint16_t>(fieldNo);
  // During block reading, failures answer 0 without raising.
  const bool report = State() != dsBlockRead;
  uint32_t delivered = 0;
  uint16_t status = Engine()->OpenBlob(handle_, record, number, 0);
  if (status == 0) {
    uint32_t size = 0;
    status = Engine()->GetBlobSize(handle_, record, number, size);
    // A zero-size blob skips GetBlob and answers 0 bytes.
    if (status == 0 && size != 0) {
      // Grows with a quarter to spare: a blob of 1000 bytes makes the buffer 1250 bytes.
      if (buffer.size() < size) buffer.resize(size + size / 4);
      status = Engine()->GetBlob(handle_, record, number, 0, size, buffer.data(), delivered);
    }
    // Freed after every successful open, even when the size or the read failed; the free's status
    // is ignored.
    Engine()->FreeBlob(handle_, record, number);
  }
  if (status != 0) {
    if (report) Check(status);
    return 0;
  }
  return static_cast<int>(delivered);
}

void TttBDEDataset::CloseBlob(TField* field) {
  Check(Engine()->FreeBlob(handle_, ActiveBuffer(), static_cast<uint16_t>(field->FieldNo())));
}

int TttBDEDataset::Translate(const char* source, char* destination, bool toNative) {
  // The length is taken from source before conversion, so an in-place call measures the original
  // text; the terminator is written at that same length.
  const auto length = static_cast<uint32_t>(std::strlen(source));
  uint32_t converted = 0;
  Check(toNative ? Engine()->AnsiToNative(destination, converted, length, source)
                 : Engine()->NativeToAnsi(destination, converted, length, source));
  destination[length] = '\0';
  return static_cast<int>(length);
}

AnsiString TttBDEDataset::GetFieldFullName(const TField* field) {
  if (field->FieldNo() <= 0) return field->FieldName();
  // The field number goes in the first two bytes of the buffer as the property's input, and the
  // engine writes the name over it.
  char name[FullNameSize] = {};
  const auto fieldNo = static_cast<uint16_t>(field->FieldNo());
  std::memcpy(name, &fieldNo, sizeof fieldNo);
  uint16_t length = 0;
  // FullNameSize - 1 keeps the last byte zero as the terminator.
  Check(Engine()->GetProperty(handle_, PropertyFieldFullName, name, FullNameSize - 1, length));
  Translate(name, name, false);
  return name;
}

void TttBDEDataset::ClearBlobCache(const char* buffer, int fieldNo) {
  auto entries = blobCaches_.find(buffer);
  if (entries != blobCaches_.end()) entries->second.erase(fieldNo);
}

TStream* TttBDEDataset::CreateBlobStream(TField* field, TBlobStreamMode mode) {
  // unique_ptr frees the stream if Open raises; on success the caller takes ownership of the
  // released pointer.
  auto stream = std::make_unique<TttBlobStream>(field, mode);
  stream->Open();
  return stream.release();
}

void TttBDEDataset::SetUpdateObject(TTDataSetUpdateObject* value) {
  if (value == updateObject_) return;
  if (updateObject_) {
    updateObject_->RemoveFreeNotification(this);
    // The old object's dataset is cleared only if it still points here, so an object already given
    // to another dataset is left alone.
    if (updateObject_->GetDataSet() == this) updateObject_->SetDataSet(nullptr);
  }
  updateObject_ = value;
  if (!value) return;
  value->FreeNotification(this);
  // The dataset the object served before lets it go, so each object serves one dataset at a time.
  if (auto* previous = dynamic_cast<TttBDEDataset*>(value->GetDataSet()); previous && previous != this)
    previous->SetUpdateObject(nullptr);
  value->SetDataSet(this);
}

void TttBDEDataset::Notification(TComponent* component, TOperation operation) {
  TDataSet::Notification(component, operation);
  // A freed update object is forgotten so that it is not used afterwards.
  if (operation == opRemove && component == updateObject_) updateObject_ = nullptr;
}

void TttBDEDataset::DataEvent(TDataEvent event, intptr_t info) {
  // A parent scroll moves this dataset to its first record.
  if (event == deParentScroll) First();
  // A blob written through a stream belongs to the record it was written in: once that record
  // is posted, cancelled or left, the field reads the engine's blob again.
  if (event == deDataSetChange || event == deDataSetScroll || event == deRecordChange)
    for (TField* field : Fields())
      // The type asked first: every scroll passes here, and a cast per field cost more than the move.
      if (field->IsBlob())
        if (auto* blob = dynamic_cast<TBlobField*>(field)) blob->SetModified(false);
  TDataSet::DataEvent(event, info);
}

// ---------------------------------------------------------------- block reading

void TttBDEDataset::SetBlockReadSize(int size) {
  if (size == BlockReadSize()) return;
  // A size below 1 ends block reading; Resync(0) refills the buffers from the cursor.
  if (size < 1) {
    TDataSet::SetBlockReadSize(size);
    CursorPosChanged();
    Resync(0);
    return;
  }
  CheckActive();
  CheckBrowseMode();
  // A block read goes on after the cursor's record, so stepping back first makes the block begin
  // with the active record.
  stepBackOneRecord();
  // The block buffer is allocated once and kept for later block reads.
  if (block_.empty()) block_.assign(BlockBufferSize, '\0');
  // With recordSize_ 100 the buffer holds 245 records: a size of 500 gives 245, a size of 50 gives
  // 50.
  blockCapacity_ = std::max(1, std::min(size, BlockBufferSize / std::max(recordSize_, 1)));
  // Index and count both at capacity make the first BlockReadNext read a new block.
  blockIndex_ = blockCount_ = blockCapacity_;
  blockTotal_ = 0;
  TDataSet::SetBlockReadSize(size);
  BlockReadNext();
}

void TttBDEDataset::stepBackOneRecord() {
  if (IsEmpty()) {
    Check(Engine()->SetToBegin(handle_));
  } else {
    InternalSetToRecord(ActiveBuffer());
    // At the first record there is no prior record, so the cursor goes to the beginning instead.
    if (GetRecord(TempBuffer(), gmPrior, true) != grOK) Check(Engine()->SetToBegin(handle_));
  }
  CursorPosChanged();
}

void TttBDEDataset::BlockReadNext() {
  // Three cases: advance within the block, stop after a short final block, or read the next block.
  if (blockIndex_ + 1 < blockCount_) {
    ++blockIndex_;
  } else if (blockCount_ < blockCapacity_) {
    Last();
    return;
  } else {
    auto count = static_cast<uint32_t>(blockCapacity_);
    const uint16_t status = Engine()->ReadBlock(handle_, count, block_.data());
    // EOF only ends the data; count then holds the records actually read, possibly 0.
    if (status != 0 && status != DBIERR_EOF) Check(status);
    blockCount_ = static_cast<int>(count);
    blockTotal_ += blockCount_;
    blockIndex_ = 0;
    if (blockCount_ == 0) {
      Last();
      return;
    }
  }
  // The record is copied into the spare buffer, where the calculated values are worked out (see
  // GetFieldData).
  if (CalcFieldsSize() > 0 || OnCalcFields) {
    std::memcpy(TempBuffer(), block_.data() + recordSize_ * blockIndex_, static_cast<size_t>(recordSize_));
    GetCalcFields(TempBuffer());
  }
  // The framework's handler is called directly, bypassing this class's DataEvent override and its
  // blob resets.
  TDataSet::DataEvent(deDataSetScroll, 0);
}
