/*
 * Adapts the generic table to the record manager's stored formats. Field values go through the
 * field converters in both directions. Comparisons use converted values for the numeric and day
 * types, and run text through the current collating table. When the last field is a memo, it holds
 * a zero-terminated text of varying length. The blob methods all check and bind the field through
 * memoField, and PutBlob reports the text's new used length through UpdateTailLength.
 */
#include "recordmgr/btrieve/BtrBaseTable.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "recordmgr/btrieve/DictionaryFieldType.h"
#include "recordmgr/EngineError.h"
#include "recordmgr/convert/FieldConverters.h"
#include "recordmgr/engine/ValueOrder.h"

namespace {

// The translation table of a collating sequence follows its signature byte and 8-byte name.
constexpr size_t kCollationTableAt = 9;

// Stored types (the record manager's numbering) whose bytes do not sort as their values.
enum class ValueForm { Bytes, Number, Day };

// The listed stored types are compared by converted value, and every other type is compared byte
// by byte.
ValueForm valueFormOf(uint16_t storedType, uint16_t size) {
  switch (storedType) {
    case 2: return size == 4 ? ValueForm::Number : ValueForm::Bytes;  // 8-byte floats compare as doubles already
    case 5:
    case 6:
    case 8:
    case 9:
    case 17:
    case 18:
    case 19: return ValueForm::Number;
    case 3:
    case 4: return ValueForm::Day;
    default: return ValueForm::Bytes;
  }
}

// The value of a stored field, none when it reads as null (a damaged amount among them); false
// when the converters cannot read it at all.
template <typename T>
bool storedValue(const TFieldCacheItem& field, const void* stored, std::optional<T>& value) {
  // A converter error gives false, so CompareField falls back to the base byte comparison.
  try {
    bool blank = false;
    T read{};
    GetStoredField(field.LocalType(), field.LocalSize(), static_cast<uint16_t>(field.FieldUnits2()), blank, &read,
                   stored, field.FieldLength());
    value = blank ? std::nullopt : std::optional<T>(read);
    return true;
  } catch (const EKorvoEngineError&) {
    return false;
  }
}

// b against a as CompareField answers, a null before every value and equal to another null.
template <typename T>
int compareStored(const std::optional<T>& a, const std::optional<T>& b) {
  // When either side is null, the has_value flags are compared, so a null ranks before any value,
  // and two nulls are equal.
  if (!a || !b) return CompareOrder(b.has_value(), a.has_value());
  return CompareOrder(*b, *a);
}

// The bytes of a stored text translated through a collating table: a length-prefixed text keeps
// its length byte, a zero-terminated one stops at its zero.
std::vector<uint8_t> translated(const uint8_t* table, uint16_t storedType, const void* value, uint16_t length) {
  // For example, type 10 with bytes 3,a,b,c,d and length 5 translates a, b and c, keeping the
  // length byte and d. Type 11 stops at the first zero, and other types translate the whole
  // length.
  const auto* bytes = static_cast<const uint8_t*>(value);
  std::vector<uint8_t> result(bytes, bytes + length);
  size_t from = 0;
  size_t to = length;
  if (storedType == 10 && length > 0) {
    from = 1;
    to = std::min<size_t>(length, size_t{bytes[0]} + 1);
  } else if (storedType == 11) {
    to = strnlen(reinterpret_cast<const char*>(bytes), length);
  }
  for (size_t i = from; i < to; ++i) result[i] = table[bytes[i]];
  return result;
}

}  // namespace

TBtrBaseTable::TBtrBaseTable(TBapiListItem* database, uint32_t shareMode, uint32_t openMode, const char* creationText,
                             const char* tableName, TKorvoCollection* list, const uint8_t* clientId)
    : TBaseTable(database, shareMode, openMode, creationText, tableName, list), clientId_(clientId) {}

bool TBtrBaseTable::HasVariableTail() const {
  const int count = FieldCache()->Count();
  return count > 0 && FieldCache()->Item(count - 1)->FieldSubType() == MemoSubType;
}

void TBtrBaseTable::SetTableName(const char* name) {
  if (const std::optional<AnsiString> plain = options_.SetTableName(name)) TBaseTable::SetTableName(plain->c_str());
}

void TBtrBaseTable::NativeToLocal(uint16_t localType, uint16_t localSize, bool& blank, void* destination,
                                  const void* source, uint16_t fieldLength, int16_t units2) {
  GetStoredField(localType, localSize, static_cast<uint16_t>(units2), blank, destination, source, fieldLength);
}

void TBtrBaseTable::LocalToNative(uint16_t localType, uint16_t localSize, void* field, const void* source,
                                  uint16_t fieldLength, int16_t units2) {
  if (source == nullptr) {
    std::memset(field, 0, localSize);
    return;
  }
  PutStoredField(localType, localSize, static_cast<uint16_t>(units2), source, field, fieldLength);
}

int TBtrBaseTable::CompareField(uint16_t type, TFieldCacheItem* field, const void* a, const void* b,
                                bool caseInsensitive, uint16_t length) {
  const uint8_t* collation = CurrentCollation();
  // Translation happens only with a current collation, a text type and a known field; the base
  // comparison then runs on the translated copies.
  if (collation && type == LogicalFieldType::Text && field) {
    const std::vector<uint8_t> textA = translated(collation + kCollationTableAt, field->LocalType(), a, length);
    const std::vector<uint8_t> textB = translated(collation + kCollationTableAt, field->LocalType(), b, length);
    return TBaseTable::CompareField(type, field, textA.data(), textB.data(), caseInsensitive, length);
  }
  // Values are compared only when the full local size is given, so a shorter key length compares
  // bytes.
  if (field && length == field->LocalSize()) {
    switch (valueFormOf(field->LocalType(), length)) {
      case ValueForm::Number: {
        std::optional<double> valueA, valueB;
        // When either side cannot be read, control falls through to the base comparison.
        if (storedValue(*field, a, valueA) && storedValue(*field, b, valueB)) return compareStored(valueA, valueB);
        break;
      }
      case ValueForm::Day: {
        std::optional<int32_t> valueA, valueB;
        if (storedValue(*field, a, valueA) && storedValue(*field, b, valueB)) return compareStored(valueA, valueB);
        break;
      }
      case ValueForm::Bytes: break;
    }
  }
  return TBaseTable::CompareField(type, field, a, b, caseInsensitive, length);
}

void TBtrBaseTable::AddDictionaryField(const DictionaryFieldRecord& field, uint16_t fieldNumber) {
  FieldDescriptor descriptor;
  MapDictionaryType(field, fieldNumber, descriptor);
  new TFieldCacheItem(FieldCache(), field.Size, field.DataType, fieldNumber, descriptor);
}

// A field that is not a memo, or has length 0, raises the caller's error code, so FieldLength() -
// 1 below is never taken from zero.
TFieldCacheItem* TBtrBaseTable::memoField(void* record, uint16_t fieldNumber, uint16_t failure) {
  CheckParam(record);
  TFieldCacheItem* field = FieldCache()->GetFieldItem(fieldNumber);
  if (field->FieldSubType() != MemoSubType || field->FieldLength() == 0) RaiseEngineError(failure);
  field->SetRecord(record);
  return field;
}

void TBtrBaseTable::OpenBlob(void* record, uint16_t fieldNumber, uint32_t) {
  memoField(record, fieldNumber, DBIERR_NOTABLOB);
}

void TBtrBaseTable::GetBlobSize(void* record, uint16_t fieldNumber, uint32_t& size) {
  TFieldCacheItem* field = memoField(record, fieldNumber, DBIERR_INVALIDPARAM);
  // The text length stops at the first zero and is at most FieldLength - 1, so "abc" in a 10-byte
  // field gives 3.
  size = static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(field->FieldData()), field->FieldLength() - 1u));
}

void TBtrBaseTable::GetBlob(void* record, uint16_t fieldNumber, uint32_t offset, uint32_t length, void* destination,
                            uint32_t& delivered) {
  TFieldCacheItem* field = memoField(record, fieldNumber, DBIERR_INVALIDPARAM);
  delivered = 0;
  // An offset inside the field but past the text delivers nothing.
  if (offset >= field->FieldLength()) RaiseEngineError(DBIERR_INVALIDBLOBOFFSET);
  uint32_t size = 0;
  GetBlobSize(record, fieldNumber, size);
  const uint32_t available = offset < size ? size - offset : 0;
  delivered = std::min(length, available);
  if (delivered > 0) std::memcpy(CheckParam(destination), field->FieldData() + offset, delivered);
  // delivered is set before raising, so a caller can use a partial read. For example, a 5-byte
  // text read at offset 3 for 4 bytes delivers 2 and then raises.
  if (delivered < length) RaiseEngineError(DBIERR_ENDOFBLOB);
}

void TBtrBaseTable::PutBlob(void* record, uint16_t fieldNumber, uint32_t offset, uint32_t length, const void* source) {
  TFieldCacheItem* field = memoField(record, fieldNumber, DBIERR_INVALIDPARAM);
  const uint32_t room = field->FieldLength() - 1u;  // one byte stays for the terminating zero
  if (offset > room) RaiseEngineError(DBIERR_INVALIDBLOBOFFSET);
  // Example: field 10, offset 7, length 5 gives room 9 and written 2, the zero goes at byte 9, and
  // the used length is 7 + 2 + 1 = 10.
  const uint32_t written = std::min(length, room - offset);
  uint8_t* text = field->FieldData() + offset;
  if (source)
    std::memcpy(text, source, written);
  else
    std::memset(text, 0, written);
  text[written] = 0;
  UpdateTailLength(record, field, offset + written + (written > 0 ? 1 : 0));
}

uint16_t TBtrBaseTable::TailDataLength(void* record) {
  // Takes the last field to be the memo, so HasVariableTail should hold.
  TFieldCacheItem* memo = FieldCache()->Item(FieldCache()->Count() - 1);
  uint32_t size = 0;
  GetBlobSize(record, memo->FieldNumber(), size);
  // The text goes with its terminating zero; an empty one takes no byte.
  return static_cast<uint16_t>(GetRecordSize() - memo->FieldLength() + size + (size > 0 ? 1 : 0));
}
