/*
 * Reads, positions and writes the rows of an SQL interface cursor for the engine's record-level
 * table operations. Columns are described one at a time through the interface. Those descriptions
 * give each field's offset and, summed in GetCursorProps, the record size that GetRecordSize works
 * out on first use. Moves go through Fetch, and bookmarks through RecordFetch position blocks; the
 * interface's end-of-rows answer becomes the engine's end or beginning of file. Inserts and
 * updates pass the whole row and then read it back into the caller's buffer.
 */
#include "recordmgr/sql/BtrSqlBaseTable.h"

#include <algorithm>
#include <cstring>

#include "framework/base/TextCase.h"
#include "recordmgr/btrieve/DictionaryFieldType.h"
#include "recordmgr/EngineCodes.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/engine/EngineOperationTexts.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"
#include "recordmgr/sql/ScalableSqlError.h"
#include "recordmgr/sql/SqlInterface.h"

namespace {

constexpr uint16_t kRowLengthSize = 2;
constexpr uint16_t kSpareBytes = 4;
// The name buffer's size, also handed to Describe as the room it may fill.
constexpr int16_t kNameBufferSize = 256;
// RecordFetch options: 5 writes the current row's position block, 256 reads the row a given block
// names, and 1024 is added to that for a locked read.
constexpr int16_t kPositionBlockOption = 5;
constexpr int16_t kToPositionOption = 256;
constexpr int16_t kLockedRead = 1024;
// Passed as the column list of Insert, Update and Remove so that each acts on the whole row.
constexpr const char* kWholeRow = "*.*";
constexpr uint8_t kIntegerType = 1;
constexpr uint8_t kFloatType = 2;

// One column as the interface describes it.
struct Column {
  int16_t type = 0;
  int16_t size = 0;
  int16_t decimals = 0;
  // Starts as the room in name and goes to Describe by address, so the interface can answer with
  // the name's length.
  int16_t nameLength = kNameBufferSize;
  char name[kNameBufferSize] = {};
};

Column describe(int16_t cursor, int16_t position) {
  Column column;
  int16_t displaySize = 0;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Describe)(cursor, position, &column.type, &column.size,
                                                       &column.decimals, &displaySize, &column.nameLength,
                                                       column.name));
  // Terminates the name even when the interface fills all 256 bytes, so strlen and UpperCase stay
  // inside the buffer.
  column.name[kNameBufferSize - 1] = '\0';
  return column;
}

// A computed column has neither type nor size; what it computes decides what it reads as.
void typeComputedColumn(Column& column) {
  if (column.type != 0 || column.size != 0) return;
  const AnsiString name = UpperCase(column.name);
  // The name is upper-cased first, so count(x) matches as COUNT(. A count wins over a SUM( or AVG(
  // in the same name. A sum or average with decimals keeps type 0 and size 0.
  if (name.find("COUNT(") != AnsiString::npos) {
    column.type = kIntegerType;
    column.size = 4;
  } else if ((name.find("SUM(") != AnsiString::npos || name.find("AVG(") != AnsiString::npos) &&
             column.decimals == 0) {
    column.type = kFloatType;
    column.size = 8;
  }
}

// -109 with a row delivered is success. Without one it is the end of the rows, raised as end of
// file: the engine's own loops (counting, seeking, filtering) end at a boundary error and would
// take the interface's status for a failure.
void checkFetchStatus(int16_t status, int32_t count) {
  if (status == TBtrSqlBaseTable::NoMoreRows) {
    if (count > 0) return;
    RaiseEngineEOF();
  }
  // Every status other than -109 goes on to CheckSqlStatus.
  CheckSqlStatus(status);
}

}  // namespace

TBtrSqlBaseTable::TBtrSqlBaseTable(TBapiListItem* statement, int16_t cursorId, const uint8_t* clientId)
    : TBtrBaseTable(statement, 0, 0, nullptr, nullptr, nullptr, clientId), cursorId_(cursorId) {}

// Only the low 16 bits choose the case. Length starts at 0 so that a property answered by no
// branch reports nothing.
void TBtrSqlBaseTable::GetProperty(uint32_t property, void* buffer, uint16_t& length, uint16_t bufferSize) {
  length = 0;
  switch (property & 0xFFFF) {
    case 0: return AnswerProperty(buffer, bufferSize, &propertyValue_, sizeof propertyValue_, length);
    case 1: return AnswerProperty(buffer, bufferSize, &cursorId_, sizeof cursorId_, length);
    default: TBtrBaseTable::GetProperty(property, buffer, length, bufferSize);
  }
}

void TBtrSqlBaseTable::SetProperty(uint32_t property, uint32_t value) {
  // Only the low byte of the value is kept: 0x1FF stores 0xFF.
  if ((property & 0xFFFF) == 0)
    propertyValue_ = static_cast<uint8_t>(value);
  else
    TBtrBaseTable::SetProperty(property, value);
}

void TBtrSqlBaseTable::CheckProperty(uint32_t property, bool flag) {
  // Property 1 never reaches the base check: with the flag set it raises not supported, and
  // without it returns.
  if ((property & 0xFFFF) == 1) {
    if (flag) RaiseNotSupported(EngineOperationText::Property);
    return;
  }
  TBtrBaseTable::CheckProperty(property, flag);
}

// The engine's buffer wins. Otherwise the own buffer is refilled with zeros at the record size on
// each call, so it holds no row from an earlier read.
void* TBtrSqlBaseTable::GetRecordBuffer() {
  if (recordBuffer_ != nullptr) return recordBuffer_;
  ownRecord_.assign(GetRecordSize(), 0);
  return ownRecord_.data();
}

// 0 means the size is not yet known; GetCursorProps describes every column and stores it, and its
// properties are discarded here.
uint16_t TBtrSqlBaseTable::GetRecordSize() {
  if (recordSize_ == 0) {
    CursorProperties properties;
    GetCursorProps(properties);
  }
  return recordSize_;
}

// Length starts as the record size and count as one row; the row lands in the engine's buffer or
// the own one, and count as answered decides the end-of-rows case.
void TBtrSqlBaseTable::Fetch(int16_t option) {
  uint16_t length = GetRecordSize();
  int32_t count = 1;
  const int16_t status =
      RequiredSqlEntry(SqlCalls().Fetch)(cursorId_, option, &length, GetRecordBuffer(), &count, 0, 0);
  checkFetchStatus(status, count);
}

void TBtrSqlBaseTable::MovePrior() {
  // Fetch raises end of file at the end of the rows even when reading backwards. Here only a
  // boundary error becomes beginning of file; other errors pass through unchanged.
  try {
    Fetch(3);
  } catch (const EKorvoBoundryError&) {
    RaiseEngineBOF();
  }
}

void TBtrSqlBaseTable::PutFieldValue(TFieldCacheItem* field, void* record, const void* source) {
  // The tail path is taken only for a table with a variable tail, a given value, a memo field, and
  // the last field (numbers count from 1, so it equals Count()); everything else goes to the base.
  const bool memoTail = HasVariableTail() && source != nullptr && field->FieldSubType() == MemoSubType &&
                        field->FieldNumber() == FieldCache()->Count();
  if (!memoTail) return TBtrBaseTable::PutFieldValue(field, record, source);
  const auto* text = static_cast<const uint8_t*>(source);
  // The first byte of source is the text's length, 0 to 255, and the text follows it; the blob is
  // written from offset 0.
  PutBlob(record, field->FieldNumber(), 0, text[0], text + 1);
}

void TBtrSqlBaseTable::UpdateTailLength(void* record, TFieldCacheItem* field, uint32_t end) {
  // The row's length word becomes the tail field's offset plus the end within it: a tail at offset
  // 40 ending at 12 gives a length of 52.
  WriteU16(record, static_cast<uint16_t>(field->Descriptor().Offset + end));
}

void TBtrSqlBaseTable::Activate() { CheckSqlStatus(RequiredSqlEntry(SqlCalls().Exec)(cursorId_)); }

void TBtrSqlBaseTable::DescribeField(uint16_t fieldNumber, uint16_t, uint16_t& localSize, uint16_t& localType,
                                     FieldDescriptor& descriptor) {
  // Each column starts where the one before it ends, a computed one at the size it is read as:
  // a count that took no bytes would share its bytes with the column after it.
  uint16_t offset = kRowLengthSize;
  Column column;
  // Columns before the wanted one are described only to add up their sizes, and the loop leaves
  // before adding the wanted one's. Example: columns of 4 and 10 bytes put field 3 at 2 + 4 + 10 =
  // 16.
  for (uint16_t position = 1; position <= fieldNumber; ++position) {
    column = describe(cursorId_, static_cast<int16_t>(position));
    if (position == fieldNumber) break;
    typeComputedColumn(column);
    offset = static_cast<uint16_t>(offset + column.size);
  }
  // A column whose size and name length add up to zero or less is refused as an invalid parameter.
  if (column.size + column.nameLength <= 0) RaiseEngineError(DBIERR_INVALIDPARAM);
  // The check above sees the size as described; only after it does a computed column get the size
  // it is read as.
  typeComputedColumn(column);
  std::replace(column.name, column.name + std::strlen(column.name), '^', '_');

  // The column is dressed as a dictionary field record so that the shared dictionary mapping fills
  // the descriptor; its name is cut to the record's name size.
  DictionaryFieldRecord field{};
  std::memcpy(field.Name, column.name, std::min(std::strlen(column.name), DictionaryFieldRecord::NameSize));
  field.DataType = static_cast<uint8_t>(column.type);
  field.Offset = offset;
  field.Size = static_cast<uint16_t>(column.size);
  field.Decimals = static_cast<uint8_t>(column.decimals);
  MapDictionaryType(field, fieldNumber, descriptor);
  // Whatever name the mapping wrote is cleared and refilled from the column, keeping at least one
  // zero byte at the end.
  std::memset(descriptor.FieldName, 0, sizeof descriptor.FieldName);
  std::memcpy(descriptor.FieldName, column.name, std::min(std::strlen(column.name), FieldDescriptor::NameSize - 1));
  // The caller gets the interface's own type and size, as adjusted for computed columns, not the
  // mapped ones.
  localType = static_cast<uint16_t>(column.type);
  localSize = static_cast<uint16_t>(column.size);
}

// Field lengths are summed from field 1 up until the field cache fails with 804 for a column the
// interface does not know; any other error passes on. Example: columns of 4 and 10 bytes give 2 +
// 4 + 10 + 4 = 20.
void TBtrSqlBaseTable::GetCursorProps(CursorProperties& properties) {
  uint32_t size = kRowLengthSize;
  uint16_t columns = 0;
  for (int number = 1;; ++number) {
    try {
      size += FieldCache()->GetFieldItem(number)->FieldLength();
    } catch (const EScalableSQLEngineError& error) {
      if (error.BtrieveStatus() != NoSuchColumn) throw;
      break;
    }
    ++columns;
  }
  size += kSpareBytes;
  recordSize_ = static_cast<uint16_t>(size);
  // The base properties are taken first, then overwritten with the count and size found here; the
  // record size and buffer size are the same.
  TBtrBaseTable::GetCursorProps(properties);
  properties.FieldCount = columns;
  properties.RecordSize = recordSize_;
  properties.RecordBufferSize = recordSize_;
}

// The bookmark is the interface's position block for the current row, written into an area cleared
// to 100 zero bytes first; a count of 0 means no row is current.
void TBtrSqlBaseTable::GetBookmark(void* bookmark) {
  CheckParam(bookmark);
  std::memset(bookmark, 0, SqlBookmarkSize);
  uint16_t length = SqlBookmarkSize;
  int32_t count = 1;
  int32_t second = 0;
  CheckSqlStatus(
      RequiredSqlEntry(SqlCalls().RecordFetch)(cursorId_, &length, kPositionBlockOption, &count, &second, bookmark));
  if (count == 0) RaiseEngineError(DBIERR_NOCURRREC);
}

void TBtrSqlBaseTable::SetToBookmark(const void* bookmark) {
  CheckParam(bookmark);
  // The block's first 16-bit word is its length without that word: a word of 10 means 12 bytes.
  const size_t blockSize = ReadU16(bookmark) + 2u;
  // Three times the larger of the record size and 100 bytes holds both the block and the row read
  // after it; a longer block is cut to fit.
  std::vector<uint8_t> scratch(3u * std::max<size_t>(GetRecordSize(), SqlBookmarkSize), 0);
  std::memcpy(scratch.data(), bookmark, std::min(blockSize, scratch.size()));
  uint16_t length = static_cast<uint16_t>(scratch.size());
  int32_t count = 1;
  int32_t second = -1;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().RecordFetch)(cursorId_, &length, kToPositionOption, &count, &second,
                                                          scratch.data()));
  if (count == 0) RaiseEngineError(DBIERR_NOCURRREC);
  // Length and count are reset because the positioning call may have changed them. The re-read of
  // the current row (option 0) goes into scratch, so the engine's record buffer is left as it was.
  length = static_cast<uint16_t>(scratch.size());
  count = 1;
  checkFetchStatus(RequiredSqlEntry(SqlCalls().Fetch)(cursorId_, 0, &length, scratch.data(), &count, 0, 0), count);
  state_ = csOnRecord;
}

// The position block goes in a buffer that holds it whole: a row may be shorter than the block,
// and a block cut to the row would name another row or none.
void TBtrSqlBaseTable::ReadAtBookmark(const void* bookmark, uint16_t lock, void* record) {
  CheckParam(bookmark);
  CheckParam(record);
  const size_t blockSize = ReadU16(bookmark) + 2u;
  const uint16_t recordSize = GetRecordSize();
  // Example: a 50-byte row and a block word of 60 (62 bytes) give a 62-byte buffer; a block word
  // of 200 is cut to 100 bytes, and the buffer is then 100.
  std::vector<uint8_t> buffer(std::max<size_t>(recordSize, std::min<size_t>(blockSize, SqlBookmarkSize)), 0);
  std::memcpy(buffer.data(), bookmark, std::min(blockSize, buffer.size()));
  auto length = static_cast<uint16_t>(buffer.size());
  int32_t count = 1;
  int32_t second = -1;
  // The lock is asked for with lock 1 only; any other value reads without one.
  const auto option = static_cast<int16_t>(kToPositionOption + (lock == 1 ? kLockedRead : 0));
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().RecordFetch)(cursorId_, &length, option, &count, &second, buffer.data()));
  if (count == 0) RaiseEngineError(DBIERR_NOCURRREC);
  // Only the record's size is copied out, so the caller's record gets the row and none of the
  // extra block bytes.
  std::memcpy(record, buffer.data(), recordSize);
  state_ = csOnRecord;
}

void TBtrSqlBaseTable::InsertRecord(uint16_t, void* record) {
  CheckParam(record);
  if (ReadU16(record) == 0) {
    const uint16_t length = HasVariableTail()
                                ? FieldCache()->Item(FieldCache()->Count() - 1)->Descriptor().Offset
                                : GetRecordSize();
    WriteU16(record, length);
  }
  int32_t count = 1;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Insert)(cursorId_, 1, kWholeRow, &count, record));
  // The caller's buffer becomes the record buffer, and the inserted row is read back into it with
  // option 0, so it shows the row as stored.
  SetRecordBuffer(record);
  Fetch(0);
}

void TBtrSqlBaseTable::ModifyRecord(void* record, bool) {
  CheckParam(record);
  int32_t count = 1;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Update)(cursorId_, 1, kWholeRow, &count, record));
  // As with inserts, the updated row is read back into the caller's buffer.
  SetRecordBuffer(record);
  Fetch(0);
}

void TBtrSqlBaseTable::DeleteRecord(void*) {
  int32_t count = 1;
  CheckSqlStatus(RequiredSqlEntry(SqlCalls().Remove)(cursorId_, 1, kWholeRow, &count));
  // After a remove no row is current; the cursor sits between rows.
  state_ = csBetween;
}

// Count rows of the record size go to one Fetch with option 2 (next), and their total must fit the
// 16-bit length. Example: 300 rows of 300 bytes make 90000 bytes, which is refused.
void TBtrSqlBaseTable::ReadBlock(uint32_t& count, void* buffer) {
  const uint32_t bytes = count * GetRecordSize();
  if (bytes > UINT16_MAX) RaiseEngineError(DBIERR_INVALIDPARAM);
  uint16_t length = static_cast<uint16_t>(bytes);
  auto delivered = static_cast<int32_t>(count);
  const int16_t status =
      RequiredSqlEntry(SqlCalls().Fetch)(cursorId_, 2, &length, CheckParam(buffer), &delivered, 0, 0);
  // Count reports the rows delivered, never negative, and it is set before any error is raised so
  // the caller still learns how much of a short block arrived.
  count = delivered > 0 ? static_cast<uint32_t>(delivered) : 0;
  // Fewer rows than asked: the rows ended.
  if (status == NoMoreRows) RaiseEngineEOF();
  CheckSqlStatus(status);
}

// All rows go to the interface in one insert call; count is set to the rows written before the
// status is checked.
void TBtrSqlBaseTable::WriteBlock(uint32_t& count, void* buffer) {
  auto written = static_cast<int32_t>(count);
  const int16_t status = RequiredSqlEntry(SqlCalls().Insert)(cursorId_, 1, kWholeRow, &written, CheckParam(buffer));
  count = written > 0 ? static_cast<uint32_t>(written) : 0;
  CheckSqlStatus(status);
}
