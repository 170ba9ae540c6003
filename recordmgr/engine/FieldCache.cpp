/*
 * Caches a cursor's field descriptors in field-number order and asks the cursor for missing ones
 * on demand. Each cached item reads and writes its field's null indicator and changed flag in the
 * record it points at. The flag writers act only through the pointer that SetRecord computes, so a
 * record must be set before its flags are used.
 */
#include "recordmgr/engine/FieldCache.h"

#include <algorithm>
#include <cstring>

#include "framework/base/TextCompare.h"
#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"

namespace {

constexpr int16_t kIndicatorClear = 0;
// The changed flag lies this far behind the null indicator.
constexpr size_t kChangedFlagDistance = 4;

// The copy goes through memcpy because the place in a packed record may be unaligned. The changed
// flag is written with the same -1 and 0 as the indicator.
void writeIndicator(uint8_t* place, bool set) {
  const int16_t value = set ? TFieldCacheItem::kIndicatorSet : kIndicatorClear;
  std::memcpy(place, &value, sizeof value);
}

}  // namespace

// The number, type and size given replace those of the copied descriptor.
TFieldCacheItem::TFieldCacheItem(TCollection* cache, uint16_t localSize, uint16_t localType, uint16_t fieldNumber,
                                 const FieldDescriptor& descriptor)
    : TCollectionItem(cache), descriptor_(descriptor) {
  descriptor_.FieldNumber = fieldNumber;
  descriptor_.LocalType = localType;
  descriptor_.LocalSize = localSize;
}

void TFieldCacheItem::PublishProperties(PropertyPublisher<TFieldCacheItem>& publish) {
  using Self = TFieldCacheItem;
  publish.Integer("FieldNumber", &Self::FieldNumber, &Self::SetFieldNumber)
      .String("FieldName", &Self::FieldName, &Self::SetFieldName)
      .Integer("FieldType", &Self::FieldType, &Self::SetFieldType)
      .Integer("FieldSubType", &Self::FieldSubType, &Self::SetFieldSubType)
      .Integer("FieldUnits1", &Self::FieldUnits1, &Self::SetFieldUnits1)
      .Integer("FieldUnits2", &Self::FieldUnits2, &Self::SetFieldUnits2)
      .Integer("FieldLength", &Self::FieldLength, &Self::SetFieldLength)
      .Integer("LocalType", &Self::LocalType, &Self::SetLocalType)
      .Integer("LocalSize", &Self::LocalSize, &Self::SetLocalSize);
}

AnsiString TFieldCacheItem::FieldName() const {
  // The strnlen bound of 32 ends a name that fills the whole array with no zero.
  return AnsiString(descriptor_.FieldName, strnlen(descriptor_.FieldName, FieldDescriptor::NameSize));
}

void TFieldCacheItem::SetFieldName(const AnsiString& value) {
  // Clearing first leaves no tail of a longer old name and keeps the last byte zero.
  std::memset(descriptor_.FieldName, 0, FieldDescriptor::NameSize);
  std::memcpy(descriptor_.FieldName, value.data(), std::min(value.size(), FieldDescriptor::NameSize - 1));
}

void TFieldCacheItem::SetBlank(bool blank) {
  if (nullIndicator_) writeIndicator(nullIndicator_, blank);
}

void TFieldCacheItem::SetChanged(bool changed) {
  if (nullIndicator_) writeIndicator(nullIndicator_ + kChangedFlagDistance, changed);
}

TKorvoFieldCache::TKorvoFieldCache(TBaseTable* cursor)
    : TCollection(nullptr, [](TCollection* cache) -> TCollectionItem* {
        // Items the collection makes itself are numbered one past the current count and start from
        // a zeroed descriptor.
        return new TFieldCacheItem(cache, 0, 0, static_cast<uint16_t>(cache->Count() + 1), FieldDescriptor{});
      }),
      cursor_(cursor) {}

TFieldCacheItem* TKorvoFieldCache::describeUpTo(int fieldNumber) {
  if (fieldNumber <= 0) RaiseEngineError(DBIERR_INVALIDRECSTRUCT);
  if (fieldNumber > Count() && !cursor_) RaiseEngineError(DBIERR_INVALIDRECSTRUCT);
  // Example: with 2 fields cached and field 5 asked for, fields 3, 4 and 5 are described and added
  // in turn, and item 4 is returned.
  while (Count() < fieldNumber) {
    const auto number = static_cast<uint16_t>(Count() + 1);
    uint16_t localSize = 0;
    uint16_t localType = 0;
    FieldDescriptor descriptor{};
    cursor_->DescribeField(number, 0, localSize, localType, descriptor);
    new TFieldCacheItem(this, localSize, localType, number, descriptor);
  }
  return Item(fieldNumber - 1);
}

void TKorvoFieldCache::SetRecordPointers(void* record) {
  for (int i = 0; i < Count(); ++i) {
    TFieldCacheItem* item = Item(i);
    item->SetRecord(record);
    // SetRecord comes first because both flag writes go through the indicator pointer it sets.
    item->SetChanged(false);
    item->SetBlank(true);
  }
}

uint16_t TKorvoFieldCache::FieldNumberByName(const AnsiString& name) const {
  // Only cached fields are searched, so a field not yet described gives 0.
  for (int i = 0; i < Count(); ++i)
    if (SameText(Item(i)->FieldName(), name)) return Item(i)->FieldNumber();
  return 0;
}
