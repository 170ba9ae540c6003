// The key range of a cursor: a low and a high bound on the current index, tested on every record
// the cursor positions on.
#include <algorithm>
#include <cstring>
#include <vector>

#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"

namespace {

// This is the smallest destination buffer fillKeySide gives NativeToLocal, whatever the field's
// own sizes.
constexpr size_t kScratchFieldSize = 256;

}  // namespace

void TBaseTable::SetRange(bool keyItself, uint16_t lowFieldCount, uint16_t lowLength, const void* lowKey,
                          bool lowInclusive, uint16_t highFieldCount, uint16_t highLength, const void* highKey,
                          bool highInclusive) {
  ResetRange();
  // Each side is rebuilt from scratch, so no key copy or flag from an earlier range survives.
  // WholeKey holds only when both the field count and the length are 0.
  auto fill = [&](RangeSide& side, uint16_t fieldCount, uint16_t length, const void* key, bool inclusive) {
    side = RangeSide{};
    side.KeyItself = keyItself;
    side.Active = key != nullptr;
    side.FieldCount = fieldCount;
    side.Length = length;
    side.Inclusive = inclusive;
    side.WholeKey = fieldCount == 0 && length == 0;
    // A key in key form is copied now. A side given as a record keeps the caller's pointer, and
    // ApplyRange extracts its key right below.
    if (keyItself)
      fillKeySide(side, key);
    else
      side.Key = key;
  };
  fill(lowRange_, lowFieldCount, lowLength, lowKey, lowInclusive);
  fill(highRange_, highFieldCount, highLength, highKey, highInclusive);
  ApplyRange(lowRange_.Active, highRange_.Active);
}

// Each key field of the copy is converted as the driver converts a stored value; one that comes
// out blank does not bound the range.
void TBaseTable::fillKeySide(RangeSide& side, const void* key) {
  // At most 256 bytes are copied: a key size of 300 copies 256. Without a key nothing is copied
  // and the copy stays zeroed.
  const size_t keySize = std::min<size_t>(key_.KeySize, RangeSide::KeyCopySize);
  if (key) std::memcpy(side.KeyCopy, key, keySize);
  side.Key = side.KeyCopy;
  // A field count the caller states is kept as it is; only an unstated count is derived from blank
  // fields.
  if (side.FieldCount != 0) return;
  const uint16_t fieldCount = std::min<uint16_t>(key_.FieldCount, KeyDescription::MaxFields);
  side.FieldCount = fieldCount;
  size_t position = 0;
  for (uint16_t field = 0; field < fieldCount; ++field) {
    TFieldCacheItem* item = fieldCache_->GetFieldItem(key_.FieldNumbers[field]);
    const KeySegment& segment = key_.Segments[field];
    // The key is walked field by field, each at the substitute length when overridden. With sizes
    // 4 and 8, the second field is read from offset 4.
    const size_t size = segment.Override ? segment.SubstituteLength : item->LocalSize();
    std::vector<uint8_t> value(std::max<size_t>(size, item->FieldLength()), 0);
    // A field that runs past the 256-byte copy is converted from a partly zeroed value. At
    // position 250 with size 10, 6 bytes are copied.
    if (position < RangeSide::KeyCopySize)
      std::memcpy(value.data(), side.KeyCopy + position, std::min(size, RangeSide::KeyCopySize - position));
    std::vector<uint8_t> local(std::max<size_t>({kScratchFieldSize, item->FieldLength() + 1u, item->LocalSize()}));
    bool blank = false;
    NativeToLocal(item->LocalType(), item->LocalSize(), blank, local.data(), value.data(), item->FieldLength(),
                  item->FieldUnits2());
    // Each blank field lowers the count by one, whichever field it is: a 3-field key with one
    // blank field bounds over 2 fields.
    if (blank) --side.FieldCount;
    position += size;
  }
  if (side.FieldCount == 0) side.Active = false;
}

void TBaseTable::ResetRange() {
  lowRange_.Active = false;
  highRange_.Active = false;
  rangeKeySide_ = nullptr;
}

void TBaseTable::ApplyRange(bool lowActive, bool highActive) {
  lowRange_.Active = lowActive;
  highRange_.Active = highActive;
  for (RangeSide* side : {&lowRange_, &highRange_}) {
    if (!side->Active || side->KeyItself) continue;
    // Only an engine error makes a side inactive; any other exception passes on.
    try {
      uint16_t keyLength = 0;
      ExtractKeyFields(side->Key, side->KeyCopy, keyLength, side->Length, side->FieldCount);
    } catch (const EKorvoEngineError&) {
      side->Active = false;
    }
  }
  rangeKeySide_ = nullptr;
  // When both sides are active, the side whose key starts with the other's is chosen. With low
  // over 2 fields and high over 1, low is chosen, and one extraction serves both comparisons.
  if (lowRange_.Active && highRange_.Active) rangeKeySide_ = startsWith(highRange_, lowRange_) ? &highRange_ : &lowRange_;
}

// A side's key holds its field count's fields, the last cut to its length; no field count: the whole key.
bool TBaseTable::startsWith(const RangeSide& wide, const RangeSide& narrow) {
  // A field count of 0 means the whole key, which is the widest. With equal counts, a last-field
  // length of 0 is whole: lengths 5 against 3 give true, and narrow 0 gives false.
  if (wide.FieldCount == 0) return true;
  if (narrow.FieldCount == 0) return false;
  if (wide.FieldCount != narrow.FieldCount) return wide.FieldCount > narrow.FieldCount;
  return wide.Length == 0 || (narrow.Length != 0 && narrow.Length <= wide.Length);
}

void TBaseTable::CheckRange(const void* record) {
  if (!lowRange_.Active && !highRange_.Active) return;
  CheckParam(record);
  uint8_t key[RangeSide::KeyCopySize] = {};
  uint16_t keyLength = 0;
  int result = 0;
  // A single extraction at the wider side's shape suffices, because CompareKeys cuts the key to
  // each side's own field count and length.
  if (rangeKeySide_) ExtractKeyFields(record, key, keyLength, rangeKeySide_->Length, rangeKeySide_->FieldCount);
  if (lowRange_.Active) {
    if (!rangeKeySide_) ExtractKeyFields(record, key, keyLength, lowRange_.Length, lowRange_.FieldCount);
    CompareKeys(key, lowRange_.KeyCopy, result, lowRange_.Length, lowRange_.FieldCount);
    // A key below the low bound, or equal to it when the low bound is exclusive, counts as before
    // the range.
    if (result < 0 || (result == 0 && !lowRange_.Inclusive)) RaiseEngineBOF();
  }
  if (highRange_.Active) {
    if (!rangeKeySide_) ExtractKeyFields(record, key, keyLength, highRange_.Length, highRange_.FieldCount);
    CompareKeys(key, highRange_.KeyCopy, result, highRange_.Length, highRange_.FieldCount);
    // The mirror test: a key above the high bound, or equal to an exclusive high bound, counts as
    // after the range.
    if (result > 0 || (result == 0 && !highRange_.Inclusive)) RaiseEngineEOF();
  }
}
