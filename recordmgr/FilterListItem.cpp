#include "recordmgr/FilterListItem.h"

#include <algorithm>
#include <cstring>
#include <exception>

#include "framework/db/FilterEvaluator.h"
#include "framework/db/FilterExpression.h"
#include "recordmgr/engine/BaseTable.h"
#include "recordmgr/EngineError.h"

namespace {

constexpr size_t kScratchFieldSize = 256;

// The block's size from its own header; a block that cannot even say its size, or that does not
// hold together, is refused before anything is copied past its end or tested against it.
filterexpr::PreparedFilter copyCheckedBlock(const void* expression) {
  if (!expression) return {};
  const auto* bytes = static_cast<const uint8_t*>(expression);
  std::vector<uint8_t> header(bytes, bytes + filterexpr::kTotalSizeAt + 2);
  const uint16_t totalSize = filterexpr::ReadWord(header, filterexpr::kTotalSizeAt);
  if (totalSize < filterexpr::kHeaderSize) RaiseEngineError(DBIERR_INVALIDPARAM);
  filterexpr::PreparedFilter block(std::vector<uint8_t>(bytes, bytes + totalSize));
  if (!block.Sound()) RaiseEngineError(DBIERR_INVALIDPARAM);
  return block;
}

// The bytes of a field's value as the cursor delivers it: numbers of a fixed width whatever their
// stored width (a packed decimal of six bytes is read as a double of eight), the rest as stored.
size_t valueSize(const TFieldCacheItem& item) {
  switch (item.FieldType()) {
    case LogicalFieldType::Float:
    case LogicalFieldType::Timestamp: return 8;
    case LogicalFieldType::Int32:
    case LogicalFieldType::UInt32: return 4;
    default: return item.FieldLength();
  }
}

// The filter's current record as the evaluator reads it: fields by name through the cursor's
// field cache, comparisons by the cursor's own typed comparison.
class CursorFilterRecord : public filterexpr::FilterRecord {
 public:
  CursorFilterRecord(TBaseTable& cursor, void* record, TFilterListItem::Scratch& scratch)
      : cursor_(cursor), record_(record), scratch_(scratch) {}

  // An engine error reading the field passes on: the evaluator then rejects the record, even
  // under a "not".
  bool FieldValue(const AnsiString& name, filterexpr::TypedValue& into) override {
    const uint16_t number = numberOf(name);
    if (number == 0) return false;
    TFieldCacheItem* item = cursor_.FieldCache()->GetFieldItem(number);
    std::vector<char>& value = scratch_.value;
    const size_t room = std::max<size_t>({kScratchFieldSize, item->FieldLength() + 1u, item->LocalSize()});
    if (value.size() < room) value.resize(room);
    // Only the bytes handed on are cleared: a blank field writes none of them, a text only up to
    // its zero.
    const size_t size = valueSize(*item);
    std::memset(value.data(), 0, size);
    bool blank = false;
    cursor_.GetFieldValue(item, record_, blank, value.data());
    into.type = item->FieldType();
    into.bytes.assign(value.data(), size);
    return true;
  }

  // The sign of a against b, over the partial length when given, else over a's length; the
  // shorter value counts as zero-filled up to that length.
  int CompareField(uint16_t type, const std::string& a, const std::string& b, bool caseInsensitive,
                   int length) override {
    const size_t over = length > 0 ? static_cast<size_t>(length) : a.size();
    const auto cursorLength = static_cast<uint16_t>(std::min<size_t>(over, UINT16_MAX));
    // The cursor reads the first "over" bytes of each: values at least that long are compared
    // where they lie (a field's with a constant of its own size, a typed prefix), without copies.
    if (a.size() >= over && b.size() >= over)
      return cursor_.CompareField(type, nullptr, b.data(), a.data(), caseInsensitive, cursorLength);
    std::vector<char>& left = scratch_.left;
    std::vector<char>& right = scratch_.right;
    left.assign(std::max({over, a.size(), b.size()}) + 1, '\0');
    right.assign(left.size(), '\0');
    std::memcpy(left.data(), a.data(), a.size());
    std::memcpy(right.data(), b.data(), b.size());
    // The cursor answers the second value against the first.
    return cursor_.CompareField(type, nullptr, right.data(), left.data(), caseInsensitive, cursorLength);
  }

 private:
  // The expression names the same fields for every record: each is looked up once.
  uint16_t numberOf(const AnsiString& name) {
    for (const auto& [known, number] : scratch_.fieldNumbers)
      if (known == name) return number;
    const uint16_t number = cursor_.FieldCache()->FieldNumberByName(name);
    scratch_.fieldNumbers.emplace_back(name, number);
    return number;
  }

  TBaseTable& cursor_;
  void* record_;
  TFilterListItem::Scratch& scratch_;
};

}  // namespace

TFilterListItem::TFilterListItem(TBaseTable* cursor, uintptr_t clientData, uint16_t priority, bool canAbort,
                                 const void* expression, FilterCallback callback)
    : cursor_(cursor),
      clientData_(clientData),
      priority_(priority),
      canAbort_(canAbort),
      expression_(copyCheckedBlock(expression)),
      callback_(callback) {}

bool TFilterListItem::Accepts(void* record) {
  if (!active_) return true;
  currentRecord_ = record;
  if (callback_ && !acceptedByCallback(record)) return false;
  if (expression_.Empty()) return true;
  return acceptedByExpression();
}

bool TFilterListItem::acceptedByCallback(void* record) const {
  try {
    return callback_(clientData_, record, 0) != 0;
  } catch (...) {
    return false;
  }
}

bool TFilterListItem::acceptedByExpression() {
  CursorFilterRecord record(*cursor_, currentRecord_, scratch_);
  // The block was checked and read as it was copied in, and it never changes.
  return expression_.Accepts(record);
}
