/*
 * Tracks an aggregate result's row number beside the base cursor's moves. Moving first sets it to
 * 1, moving last sets it to LastRow, and next or prior steps it by one. A bookmark is that number,
 * and finding the row again reads forward until the count matches. The seek reads into a scratch
 * buffer and puts the engine's record buffer back, or reads into the caller's record.
 */
#include "recordmgr/sql/BtrSqlAggTable.h"

#include <cstring>
#include <vector>

#include "recordmgr/EngineError.h"
#include "recordmgr/btrieve/LittleEndianBytes.h"

namespace {

constexpr int16_t kLockedReread = 1024;

}  // namespace

void TBtrSqlAggTable::MoveFirst() {
  TBtrSqlBaseTable::MoveFirst();
  recordPosition_ = 1;
}

void TBtrSqlAggTable::MoveLast() {
  TBtrSqlBaseTable::MoveLast();
  recordPosition_ = LastRow;
}

void TBtrSqlAggTable::MoveNext() {
  TBtrSqlBaseTable::MoveNext();
  ++recordPosition_;
}

void TBtrSqlAggTable::MovePrior() {
  TBtrSqlBaseTable::MovePrior();
  --recordPosition_;
}

void TBtrSqlAggTable::GetBookmark(void* bookmark) {
  std::memcpy(CheckParam(bookmark), &recordPosition_, sizeof recordPosition_);
}

void TBtrSqlAggTable::seek(const void* bookmark, void* record) {
  const auto target = static_cast<int32_t>(ReadU32(CheckParam(bookmark)));
  // Opening the state makes the reads below begin again from the first row; the loop stops only
  // when the position equals the bookmarked number.
  state_ = csOpen;
  do {
    GetNextRecord(0, record, nullptr);
  } while (recordPosition_ != target);
}

void TBtrSqlAggTable::SetToBookmark(const void* bookmark) {
  // The rows passed over while seeking land in scratch, and the engine's own record buffer is put
  // back whether the seek succeeds or throws.
  void* previous = recordBuffer_;
  std::vector<uint8_t> scratch(GetRecordSize(), 0);
  try {
    seek(bookmark, scratch.data());
  } catch (...) {
    SetRecordBuffer(previous);
    throw;
  }
  SetRecordBuffer(previous);
  state_ = csOnRecord;
}

void TBtrSqlAggTable::ReadAtBookmark(const void* bookmark, uint16_t lock, void* record) {
  SetRecordBuffer(CheckParam(record));
  seek(bookmark, record);
  // A locked request reads the found row once more with the lock.
  if (lock == 1) Fetch(kLockedReread);
  state_ = csOnRecord;
}
