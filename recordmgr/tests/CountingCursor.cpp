/*
 * Keeps a test table of 16-byte records in memory and answers the abstract cursor's primitives
 * over it, logging each call by name so tests can see what was asked of a driver. Each record
 * holds a 32-bit Id at offset 0 and a 12-byte Name at offset 4; the constructor fills them with
 * Ids 10, 20, 30 and names Name1, Name2, Name3 and so on. Position is the index of the current
 * record, -1 before the first, and each move updates it and copies the record into the base
 * table's record buffer. Bookmarks carry the Id, and CountingDriverFactory wraps an opened cursor
 * for the shared cursor suites.
 */
#include "recordmgr/tests/CountingCursor.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "recordmgr/EngineError.h"
#include "recordmgr/engine/ShortStringUtils.h"

namespace cursortest {
namespace {

// Bytes of field status per field, placed after the record when FieldStatus is on.
constexpr uint16_t kFieldStatusSize = 8;

// Field 1 is Id and any other number is Name; the local type and size equal the stored ones, so
// conversion is a plain copy. With field status, field 1's null offset is 16 and field 2's is 16 +
// 8 = 24.
FieldDescriptor fieldOf(uint16_t number, bool fieldStatus) {
  FieldDescriptor field{};
  field.FieldNumber = number;
  const bool id = number == 1;
  std::strcpy(field.FieldName, id ? "Id" : "Name");
  field.FieldType = id ? LogicalFieldType::Int32 : LogicalFieldType::Text;
  field.Offset = id ? 0 : 4;
  field.FieldLength = id ? 4 : 12;
  field.LocalType = field.FieldType;
  field.LocalSize = field.FieldLength;
  if (fieldStatus) field.NullOffset = static_cast<uint16_t>(RecordSize + kFieldStatusSize * (number - 1));
  return field;
}

}  // namespace

// memcpy reads the Id from any byte address, aligned or not.
int32_t IdOf(const void* record) {
  int32_t id = 0;
  std::memcpy(&id, record, sizeof id);
  return id;
}

CountingCursor::CountingCursor(int recordCount, uint32_t shareMode, bool fieldStatus, uint32_t openMode)
    : CountingCursor(nullptr, nullptr, "COUNTING", recordCount, shareMode, openMode, "") {
  // Set after delegating, because the delegated constructor starts FieldStatus at false.
  FieldStatus = fieldStatus;
}

CountingCursor::CountingCursor(TBapiListItem* database, TKorvoCollection* list, const char* tableName,
                               int recordCount, uint32_t shareMode, uint32_t openMode, const char* creationText)
    : TBaseTable(database, shareMode, openMode, creationText, tableName, list), FieldStatus(false) {
  recordSize_ = RecordSize;
  for (int i = 0; i < recordCount; ++i) {
    std::vector<uint8_t> record(RecordSize);
    // Record i gets Id 10 * (i + 1), so the third holds 30; at most 11 name bytes are copied, so
    // the zero-filled 12th byte ends the text.
    const int32_t id = 10 * (i + 1);
    std::memcpy(record.data(), &id, sizeof id);
    const AnsiString name = "Name" + std::to_string(i + 1);
    std::memcpy(record.data() + 4, name.data(), std::min<size_t>(name.size(), 11));
    Records.push_back(record);
  }
}

void CountingCursor::deliver(void* record) {
  // A null buffer moves the position without copying anything.
  if (record) std::memcpy(record, Records[Position].data(), RecordSize);
}

void CountingCursor::DoOpen() { FieldCache()->GetFieldItem(2); }

void CountingCursor::MoveFirst() {
  LogCall("first");
  // An empty table raises EOF and leaves Position where it was.
  if (Records.empty()) RaiseEngineEOF();
  Position = 0;
  deliver(GetRecordBuffer());
}

void CountingCursor::MoveLast() {
  LogCall("last");
  if (Records.empty()) RaiseEngineEOF();
  Position = static_cast<int>(Records.size()) - 1;
  deliver(GetRecordBuffer());
}

void CountingCursor::MoveNext() {
  LogCall("next");
  // From -1 the next record is index 0; on the last record EOF is raised and Position stays.
  if (Position + 1 >= static_cast<int>(Records.size())) RaiseEngineEOF();
  ++Position;
  deliver(GetRecordBuffer());
}

void CountingCursor::MovePrior() {
  LogCall("prior");
  // Position 0 or -1 has no prior record.
  if (Position <= 0) RaiseEngineBOF();
  --Position;
  deliver(GetRecordBuffer());
}

void CountingCursor::GetBookmark(void* bookmark) {
  if (Position < 0) RaiseEngineError(DBIERR_NOCURRREC);
  // The whole bookmark is zeroed first, since GetBookmarkSize may exceed the 4 bytes of Id written
  // into its start.
  std::memset(bookmark, 0, GetBookmarkSize());
  const int32_t id = IdOf(Records[Position].data());
  std::memcpy(bookmark, &id, sizeof id);
}

void CountingCursor::SetToBookmark(const void* bookmark) {
  // Finds the record by Id and marks the cursor on it without copying data; an Id no longer
  // present raises DBIERR_RECDELETED.
  for (size_t i = 0; i < Records.size(); ++i)
    if (IdOf(Records[i].data()) == IdOf(bookmark)) {
      Position = static_cast<int>(i);
      state_ = csOnRecord;
      return;
    }
  RaiseEngineError(DBIERR_RECDELETED);
}

void CountingCursor::ReadAtBookmark(const void* bookmark, uint16_t lock, void* record) {
  // A nonzero lock only changes the logged name.
  LogCall(lock ? "read+lock" : "read");
  SetToBookmark(bookmark);
  deliver(record);
}

void CountingCursor::SearchKey(uint16_t condition, bool directKey, void* record, const void* key, uint16_t length,
                               uint16_t fieldCount) {
  LogCall("search");
  LastSearchCondition = condition;
  const int32_t wanted = IdOf(key);
  for (size_t i = 0; i < Records.size(); ++i) {
    const int32_t id = IdOf(Records[i].data());
    // scEqual needs the same Id, scAfter a greater one, and any other condition one at least as
    // great. The first match in Records wins, which is the nearest key only while Records stay in
    // Id order. For a key of 25, scEqual raises EOF and the others stop at 30.
    const bool found = condition == scEqual ? id == wanted : condition == scAfter ? id > wanted : id >= wanted;
    if (!found) continue;
    Position = static_cast<int>(i);
    state_ = csOnRecord;
    deliver(record);
    return;
  }
  RaiseEngineEOF();
}

void CountingCursor::InsertRecord(uint16_t lock, void* record) {
  LogCall("insert");
  const auto* bytes = static_cast<const uint8_t*>(record);
  // The copy goes to the end without reordering and without moving Position, so Id order holds
  // only when the new Id is the largest.
  Records.emplace_back(bytes, bytes + RecordSize);
}

void CountingCursor::DeleteRecord(void* record) {
  LogCall("delete");
  if (Position < 0 || Position >= static_cast<int>(Records.size())) RaiseEngineError(DBIERR_NOCURRREC);
  // Position steps back after the erase so the next MoveNext reaches the record that followed;
  // deleting the first record leaves -1.
  Records.erase(Records.begin() + Position);
  --Position;
}

void CountingCursor::ReleaseLocks() { LogCall("unlock"); }

void CountingCursor::Activate() {
  // Logged with the share mode before the base table opens.
  Calls.push_back("open:" + std::to_string(ShareMode()));
  TBaseTable::Activate();
}

void CountingCursor::Deactivate() {
  Calls.push_back("close");
  TBaseTable::Deactivate();
  // Reset after the base table closes, so a reopened cursor starts before the first record.
  Position = -1;
}

void CountingCursor::DescribeField(uint16_t fieldNumber, uint16_t, uint16_t& localSize, uint16_t& localType,
                                   FieldDescriptor& descriptor) {
  if (fieldNumber < 1 || fieldNumber > 2) RaiseEngineError(DBIERR_INVALIDRECSTRUCT);
  descriptor = fieldOf(fieldNumber, FieldStatus);
  localSize = descriptor.LocalSize;
  localType = descriptor.LocalType;
}

// A stored value of zeros means "no value".
void CountingCursor::NativeToLocal(uint16_t, uint16_t, bool& blank, void* destination, const void* source,
                                   uint16_t fieldLength, int16_t) {
  // Each call is logged as "convert", which the filter tests count as one field read.
  Calls.push_back("convert");
  std::memcpy(destination, source, fieldLength);
  blank = IsAllZero(source, fieldLength);
}

void CountingCursor::LocalToNative(uint16_t, uint16_t, void* field, const void* source, uint16_t fieldLength,
                                   int16_t) {
  // A null source stores zeros, which NativeToLocal reads back as blank.
  if (source)
    std::memcpy(field, source, fieldLength);
  else
    std::memset(field, 0, fieldLength);
}

void CountingCursor::GetIndexDesc(uint16_t number, IndexDescriptor& descriptor) {
  // The descriptor is zeroed before the range check, so a bad number raises with it cleared.
  std::memset(&descriptor, 0, sizeof descriptor);
  if (number >= Indexes.size()) RaiseEngineError(DBIERR_INVALIDHNDL);
  std::strcpy(descriptor.Name, Indexes[number].name);
  descriptor.KeyFieldCount = static_cast<uint16_t>(Indexes[number].keyFields.size());
  std::copy(Indexes[number].keyFields.begin(), Indexes[number].keyFields.end(), descriptor.KeyFields);
}

void CountingCursor::GetCursorProps(CursorProperties& properties) {
  TBaseTable::GetCursorProps(properties);
  properties.IndexCount = static_cast<uint16_t>(Indexes.size());
}

namespace {

class CountingDriver : public LoggingCursorDriver<CountingCursor> {
 public:
  explicit CountingDriver(int recordCount) {
    // Opened here so that Cursor() gives an open, unpositioned cursor.
    cursor_.reset(CreateCursor<CountingCursor>(recordCount, 0u));
    cursor_->Activate();
  }
};

}  // namespace

CursorDriverFactory CountingDriverFactory() {
  return {"Counting", [](int recordCount) { return std::make_unique<CountingDriver>(recordCount); }};
}

}  // namespace cursortest
