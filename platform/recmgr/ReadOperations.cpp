// Reads in key order, in physical order, by position, and the current position.
#include <string>

#include "platform/recmgr/LittleEndian.h"
#include "platform/recmgr/OperationCodes.h"
#include "platform/recmgr/Operations.h"

namespace qn::recmgr {
namespace {

// Any operation code not listed here, get-equal included, becomes an equal seek.
KeySeek seekOf(uint16_t operation) {
  switch (operation) {
    case op::getNext: return KeySeek::next;
    case op::getPrevious: return KeySeek::previous;
    case op::getGreater: return KeySeek::greater;
    case op::getGreaterOrEqual: return KeySeek::greaterOrEqual;
    case op::getLess: return KeySeek::less;
    case op::getLessOrEqual: return KeySeek::lessOrEqual;
    case op::getFirst: return KeySeek::first;
    case op::getLast: return KeySeek::last;
    default: return KeySeek::equal;
  }
}

// The seeks a dataset makes to find the nearest record, which it then reads again by its
// position: that read is answered from the record kept (see ReadAhead::startSeek). A get-equal is
// left out: a caller that only looks records up reads nothing again, and keeping would cost it a
// look at the file's change counter.
bool keepsFound(KeySeek how) {
  return how == KeySeek::greater || how == KeySeek::greaterOrEqual || how == KeySeek::less ||
         how == KeySeek::lessOrEqual;
}

// Any code other than first, last and previous becomes a step to the next record.
PhysicalStep stepOf(uint16_t operation) {
  switch (operation) {
    case op::stepFirst: return PhysicalStep::first;
    case op::stepLast: return PhysicalStep::last;
    case op::stepPrevious: return PhysicalStep::previous;
    default: return PhysicalStep::next;
  }
}

}  // namespace

// Remembered from the last read or write in that path (still valid after a delete), else looked
// up from the record.
Status Operations::placeIn(Handle& handle, const KeySpec& key, std::string& image, int64_t& stamp) {
  Cursor& cursor = handle.cursor;
  if (cursor.position == 0) return status::invalidPositioning;
  // The cursor's image serves only when it was taken in this same key path; otherwise the record
  // at the cursor's position is read again to get its image in this path.
  if (cursor.keyColumn != key.column || !cursor.image) {
    // A removed record can no longer be read, so its place in another path cannot be found.
    if (cursor.removed) return status::invalidPositioning;
    StoredRecord current;
    const Status s = handle.file->readAt(cursor.position, &key, current);
    if (s == status::layoutChanged) return s;
    // A record with no image in this key has no place in its path to walk from.
    if (s != status::ok || !current.image) return status::invalidPositioning;
    // Moving the cursor here keeps the image, so the next walk in this path reads nothing again.
    cursor.moveTo(cursor.position, &key, current.image, current.stamp);
  }
  image = *cursor.image;
  stamp = cursor.stamp;
  return status::ok;
}

// The count is read only to learn whether the layout changed; that status wins over an invalid key
// number.
Status Operations::missingKey(Handle& handle) {
  uint32_t count = 0;
  const Status s = handle.file->recordCount(count);
  return s == status::layoutChanged ? s : status::invalidKeyNumber;
}

Status Operations::deliver(Handle& handle, Call& call, const StoredRecord& record, const KeySpec* key, Lock lock) {
  // The lock is taken before the cursor moves, so a refused lock leaves the cursor where it stood.
  if (Status s = lockRecord(handle, record.position, lock); s != status::ok) return s;
  handle.cursor.moveTo(record.position, key, record.image, record.stamp);
  if (key) call.returnKey(KeyEncoding::keyValue(*key, record.bytes));
  return call.returnData(record.bytes);
}

// No answer means the stretch cannot tell, and the caller must ask SQLite.
std::optional<Status> Operations::stepReadAhead(Handle& handle, Call& call, const KeySpec* key, bool forward) {
  const StoredRecord* record = nullptr;
  switch (handle.readAhead.step(*handle.file, handle.cursor, key ? key->column : 0, forward, record)) {
    case ReadAhead::Found::record: return deliver(handle, call, *record, key, Lock::none);
    case ReadAhead::Found::end: return status::endOfFile;
    case ReadAhead::Found::unknown: break;
  }
  return std::nullopt;
}

template <typename Read>
Status Operations::readAheadFrom(Handle& handle, Call& call, const KeySpec* key, uint32_t limit, Read read) {
  ReadAhead& ahead = handle.readAhead;
  // The caller works out `limit` from the cursor before the read runs.
  if (Status s = read(limit, ahead.batch()); s != status::ok) {
    // Dropping keeps a half-filled batch from answering later steps or reads by position.
    ahead.drop();
    return s;
  }
  return deliver(handle, call, ahead.took(), key, Lock::none);
}

Status Operations::searchAround(Handle& handle, Call& call, const KeySpec& key, const std::string& image) {
  ReadAhead& ahead = handle.readAhead;
  const ReadAhead::AroundLengths lengths = ahead.startAround();
  size_t place = 0;
  bool reachesStart = false;
  Status s = handle.file->searchAround(key, image, lengths.before, lengths.from, ahead.batch(), place, reachesStart);
  // The search stands on the nearest record; if its image differs, the key is not in the file, and
  // the stretch is dropped like any failed read.
  if (s == status::ok && ahead.batch().records[place].image != image) s = status::keyNotFound;
  if (s != status::ok) {
    ahead.drop();
    // Nothing at or past the key reads, for an equal search, as a missing key.
    return s == status::endOfFile ? status::keyNotFound : s;
  }
  return deliver(handle, call, ahead.tookAround(key.column, place, reachesStart), &key, Lock::none);
}

Status Operations::readByKey(Handle& handle, Call& call, uint16_t operation, Lock lock) {
  RecordFile& file = *handle.file;
  const KeySpec* key = file.spec().key(call.keyNumber);
  if (!key) return missingKey(handle);
  const KeySeek how = seekOf(operation);
  // Only next and previous walk from the cursor, so only they can be answered from a stretch.
  const bool walk = how == KeySeek::next || how == KeySeek::previous;
  // Locked reads take their lock on what SQLite answers at that moment, as ever.
  const bool ahead = walk && lock == Lock::none && handle.readAhead.enabled();
  // A step the stretch answers ends here; an unknown one falls through to SQLite.
  if (ahead)
    if (std::optional<Status> s = stepReadAhead(handle, call, key, how == KeySeek::next)) return *s;
  std::string image;
  int64_t stamp = 0;
  if (walk) {
    if (Status s = placeIn(handle, *key, image, stamp); s != status::ok) return s;
  } else if (how != KeySeek::first && how != KeySeek::last) {
    std::string value(key->length(), '\0');
    if (call.key) value.assign(reinterpret_cast<const char*>(call.key), key->length());
    image = file.encoding().fromKeyValue(*key, reinterpret_cast<const uint8_t*>(value.data()));
  }
  // searchReadsAround() runs for every unlocked get-equal, even when the file cannot read ahead,
  // so its watch starts either way.
  if (how == KeySeek::equal && lock == Lock::none && handle.readAhead.searchReadsAround() && file.readsAhead())
    return searchAround(handle, call, *key, image);
  const auto seekAhead = [&](uint32_t limit, ReadBatch& batch) {
    return file.seekAhead(*key, how, image, stamp, limit, batch);
  };
  // The stretch length comes from the cursor before the read moves it.
  if (ahead && file.readsAhead())
    return readAheadFrom(handle, call, key, handle.readAhead.start(handle.cursor, key->column, how == KeySeek::next),
                         seekAhead);
  // Nearest-record seeks keep their one record so the read by position that follows is answered
  // without SQLite.
  if (keepsFound(how) && lock == Lock::none && handle.readAhead.enabled() && file.readsAhead())
    return readAheadFrom(handle, call, key, handle.readAhead.startSeek(key->column), seekAhead);
  // Locked reads, handles or files without read ahead, and seeks that keep nothing are answered by
  // SQLite one record at a time.
  StoredRecord record;
  if (Status s = file.seek(*key, how, image, stamp, record); s != status::ok) return s;
  return deliver(handle, call, record, key, lock);
}

Status Operations::step(Handle& handle, Call& call, uint16_t operation, Lock lock) {
  const PhysicalStep how = stepOf(operation);
  const bool walk = how == PhysicalStep::next || how == PhysicalStep::previous;
  // Next and previous need a record to step from; first and last do not.
  if (walk && handle.cursor.position == 0) return status::invalidPositioning;
  const bool ahead = walk && lock == Lock::none && handle.readAhead.enabled();
  const bool forward = how == PhysicalStep::next;
  if (ahead)
    if (std::optional<Status> s = stepReadAhead(handle, call, nullptr, forward)) return *s;
  if (ahead && handle.file->readsAhead())
    return readAheadFrom(handle, call, nullptr, handle.readAhead.start(handle.cursor, 0, forward),
                         [&](uint32_t limit, ReadBatch& batch) {
                           return handle.file->stepAhead(how, handle.cursor.position, limit, batch);
                         });
  StoredRecord record;
  if (Status s = handle.file->step(how, handle.cursor.position, record); s != status::ok) return s;
  return deliver(handle, call, record, nullptr, lock);
}

Status Operations::getDirect(Handle& handle, Call& call, Lock lock) {
  // The data buffer carries the 4-byte position in.
  if (call.dataCapacity() < 4) return status::bufferTooShort;
  const FileSpec& spec = handle.file->spec();
  const KeySpec* key = spec.key(call.keyNumber);
  // A file without keys reads by position alone: no key, column 0.
  if (!key && !spec.keys.empty()) return missingKey(handle);
  const uint32_t position = readU32(call.data);
  // Position 0 names no record; placeIn treats it as no position too.
  if (position == 0) return status::invalidRecordAddress;
  // Only unlocked reads may be answered from the stretch, as in the walks.
  if (lock == Lock::none)
    if (const StoredRecord* ahead = handle.readAhead.find(*handle.file, position, key ? key->column : 0))
      return deliver(handle, call, *ahead, key, Lock::none);
  StoredRecord record;
  if (Status s = handle.file->readAt(position, key, record); s != status::ok) return s;
  return deliver(handle, call, record, key, lock);
}

Status Operations::getPosition(Handle& handle, Call& call) {
  // The answer is the position as 4 bytes, the same form getDirect reads back.
  if (!handle.cursor.hasRecord()) return status::invalidPositioning;
  uint8_t answer[4];
  writeU32(answer, handle.cursor.position);
  return call.returnData({reinterpret_cast<const char*>(answer), sizeof answer});
}

}  // namespace qn::recmgr
