/*
 * Stores a configuration record's descriptors together with a value buffer sized from them. Values
 * are read back as NUL-terminated text only when they fit inside that buffer.
 */
#include "recordmgr/engine/BaseCfgrecord.h"

#include <algorithm>
#include <cstring>

void TBaseCfgrecord::SetData(int count, const FieldDescriptor* descriptors, const void* values) {
  descriptors_.clear();
  values_.clear();
  // The old data is cleared first, so a count below 1 or null descriptors leaves the record empty.
  if (count < 1 || descriptors == nullptr) return;
  descriptors_.assign(descriptors, descriptors + count);
  size_t size = 0;
  for (const FieldDescriptor& field : descriptors_) size += field.FieldLength;
  // The buffer is sized as the sum of the FieldLength values; lengths 6 and 10 give 16 bytes, all
  // copied from values.
  values_.assign(size, '\0');
  if (values && size > 0) std::memcpy(values_.data(), values, size);
}

const char* TBaseCfgrecord::FindValue(std::initializer_list<const char*> names) const {
  for (size_t i = 0; i < descriptors_.size(); ++i) {
    const bool named = std::any_of(names.begin(), names.end(), [&](const char* name) {
      return std::strncmp(descriptors_[i].FieldName, name, FieldDescriptor::NameSize) == 0;
    });
    if (named) return ValueAt(static_cast<int>(i));
  }
  return nullptr;
}

const char* TBaseCfgrecord::ValueAt(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= descriptors_.size()) return nullptr;
  const FieldDescriptor& field = descriptors_[index];
  // A value must end inside the buffer, or reading it as text would run past it.
  const size_t end = size_t{field.Offset} + field.FieldLength;
  // For example, Offset 10 with FieldLength 6 needs 16 bytes, with byte 15 a NUL; a zero length
  // has no value.
  if (field.FieldLength == 0 || end > values_.size() || values_[end - 1] != '\0') return nullptr;
  return values_.data() + field.Offset;
}
