/*
 * Keeps a stretch of records read in one go along a key column and answers unlocked steps and
 * finds from it. It answers only while the file's change counter still equals the one stored with
 * the stretch. start, startSeek and startAround choose how many records the next read takes and
 * clear the stored counter. took or tookAround then stands on the record to hand back. Stretch
 * lengths grow when walks run off their ends and shrink when walks stay near the middle.
 */
#include "platform/recmgr/ReadAhead.h"

#include <algorithm>
#include <cstdlib>

namespace qn::recmgr {
// The variable being set at all, whatever its value, stops step and find from answering and
// searchReadsAround from asking for a stretch.
ReadAhead::ReadAhead() : enabled_(std::getenv("QNRECMGR_NO_READ_AHEAD") == nullptr) {}

// With column 0 only the position must match. For a key column, the image and stamp must also
// still match, so a record whose key changed no longer counts.
bool ReadAhead::standsAt(const Cursor& cursor, size_t index) const {
  if (index >= batch_.records.size()) return false;
  const StoredRecord& r = batch_.records[index];
  if (cursor.position != r.position || cursor.removed) return false;
  return column_ == 0 || (cursor.keyColumn == column_ && cursor.image == r.image && cursor.stamp == r.stamp);
}

ReadAhead::Found ReadAhead::step(const RecordFile& file, const Cursor& cursor, uint16_t column, bool forward,
                                 const StoredRecord*& record) {
  walkedSinceSearch_ = true;
  const std::vector<StoredRecord>& records = batch_.records;
  // Unknown sends the caller to the file.
  if (!enabled_ || !batch_.changeCounter || records.empty() || column != column_ || !standsAt(cursor, at_))
    return Found::unknown;
  const bool beyond = forward ? at_ + 1 == records.size() : at_ == 0;
  // The stretch edge is not the file's edge, so the step is unknown. On an around stretch this is
  // noted, so the next startAround doubles that side.
  if (beyond && !(forward ? last_ : first_)) {
    if (around_.onStretch) (forward ? around_.beyondAfter : around_.beyondBefore) = true;
    return Found::unknown;
  }
  // Checked last: the one look at the file a step from the stretch costs.
  if (file.changeCounter() != batch_.changeCounter) return Found::unknown;
  // The stretch reached the file's end in this direction, so no further record exists.
  if (beyond) return Found::end;
  standOn(forward ? at_ + 1 : at_ - 1);
  record = &records[at_];
  return Found::record;
}

uint32_t ReadAhead::start(const Cursor& cursor, uint16_t column, bool forward) {
  const std::vector<StoredRecord>& records = batch_.records;
  // The caller is still on the last record of a stretch read the same way along the same column.
  const bool runOff = !records.empty() && column == column_ && forward == forward_ &&
                      at_ == (forward ? records.size() - 1 : 0) && standsAt(cursor, at_);
  // A walk that keeps going doubles, for example 16 to 32, up to longestLength. Any other walk
  // restarts at firstLength.
  length_ = runOff ? std::min(length_ * 2, longestLength) : firstLength;
  around_.onStretch = false;
  column_ = column;
  forward_ = forward;
  // The old records answer nothing until the new read stores a counter.
  batch_.changeCounter.reset();
  return length_;
}

uint32_t ReadAhead::startSeek(uint16_t column) {
  around_.onStretch = false;
  column_ = column;
  forward_ = true;
  // Doubled by the walk that runs off this stretch.
  length_ = firstLength / 2;
  batch_.changeCounter.reset();
  // A seek reads just the one record.
  return 1;
}

const StoredRecord* ReadAhead::find(const RecordFile& file, uint32_t position, uint16_t column) {
  walkedSinceSearch_ = true;
  // A find also counts as walking for searchReadsAround.
  if (!enabled_ || !batch_.changeCounter || column != column_) return nullptr;
  const std::vector<StoredRecord>& records = batch_.records;
  const auto found = std::find_if(records.begin(), records.end(),
                                  [&](const StoredRecord& r) { return r.position == position; });
  if (found == records.end() || file.changeCounter() != batch_.changeCounter) return nullptr;
  standOn(static_cast<size_t>(found - records.begin()));
  return &*found;
}

void ReadAhead::standOn(size_t index) {
  at_ = index;
  if (!around_.onStretch) return;
  // Records the furthest distance walks went on each side of the search place, which feeds
  // startAround.
  if (index < around_.place)
    around_.reachedBefore = std::max(around_.reachedBefore, static_cast<uint32_t>(around_.place - index));
  else
    around_.reachedAfter = std::max(around_.reachedAfter, static_cast<uint32_t>(index - around_.place));
}

bool ReadAhead::searchReadsAround() {
  // Reports whether any step or find came since the last search, then clears that. Two searches
  // with no walk between them read no stretch for the second.
  const bool walked = walkedSinceSearch_;
  walkedSinceSearch_ = false;
  return enabled_ && walked;
}

ReadAhead::AroundLengths ReadAhead::startAround() {
  AroundWatch& w = around_;
  const auto next = [](uint32_t read, uint32_t reached, bool beyond) {
    // A side walked beyond doubles, at least to 1 and at most longestLength. Any other side
    // shrinks to what was reached or half of what was read, whichever is more. For example, 10
    // read and 3 reached gives 5, and 10 walked beyond gives 20.
    return beyond ? std::min(std::max(read * 2, 1u), longestLength) : std::max(reached, read / 2);
  };
  const uint32_t before = w.watching ? next(w.before, w.reachedBefore, w.beyondBefore) : w.before;
  const uint32_t after = w.watching ? next(w.after, w.reachedAfter, w.beyondAfter) : w.after;
  w = AroundWatch{};
  w.before = before;
  w.after = after;
  batch_.changeCounter.reset();
  length_ = firstLength;
  // The extra 1 counts the searched record itself.
  return {w.before, w.after + 1};
}

const StoredRecord& ReadAhead::tookAround(uint16_t column, size_t place, bool reachesStart) {
  at_ = place;
  around_.watching = around_.onStretch = true;
  around_.place = at_;
  column_ = column;
  forward_ = true;
  // The caller knows whether the stretch reaches the file's start. The read itself tells whether
  // it reaches the end.
  first_ = reachesStart;
  last_ = batch_.reachesEnd;
  return batch_.records[at_];
}

void ReadAhead::drop() {
  around_.onStretch = false;
  batch_.records.clear();
  batch_.changeCounter.reset();
}

const StoredRecord& ReadAhead::took() {
  std::vector<StoredRecord>& records = batch_.records;
  const bool reachesEnd = batch_.reachesEnd;
  if (forward_) {
    at_ = 0;
    first_ = false;
    last_ = reachesEnd;
  } else {
    // A backward read is turned into forward order, and the cursor starts on its last record. The
    // end that read reached is the file's start.
    std::reverse(records.begin(), records.end());
    at_ = records.size() - 1;
    first_ = reachesEnd;
    last_ = false;
  }
  return records[at_];
}

}  // namespace qn::recmgr
