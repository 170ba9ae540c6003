#pragma once
// Tests one record against a filter expression block (FilterExpression.h). The record is
// reached through FilterRecord, so a cursor of any kind can be tested. Any failure while
// evaluating rejects the record; nothing propagates.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/AnsiString.h"

namespace filterexpr {

// A typed value: a logical type, the bytes of the value, and whether it is blank.
struct TypedValue {
  uint16_t type = 0;
  std::string bytes;
};

class FilterRecord {
 public:
  virtual ~FilterRecord() = default;
  // The value of the field of that name in the record under test, written over value (a walk
  // over many records hands the same one in again, so its room is reused); false, value left as
  // it was, when there is no such field (the name then stands for itself as a text).
  virtual bool FieldValue(const AnsiString& name, TypedValue& value) = 0;
  // Compares two values of the same logical type: the sign of a - b. length, when not 0,
  // limits a text comparison to that many bytes.
  virtual int CompareField(uint16_t type, const std::string& a, const std::string& b,
                           bool caseInsensitive, int length);
};

// Raises EDatabaseError naming the damage when block is not a whole expression block: its
// header disagrees with its size, or a node or literal it names lies outside its area, is of
// no known class, or is reached twice.
void CheckFilterBlock(const std::vector<uint8_t>& block);

// The value of the block's root node for record; false for a damaged block, which is refused
// before the record is consulted.
bool EvaluateFilter(const std::vector<uint8_t>& block, FilterRecord& record);

// A block checked and read once, for a filter that tests every record a walk reads: the forms the
// lookups and searches set (comparisons of a field with a constant, alone or joined by "and") are
// tested without walking the block again, any other form as EvaluateFilter walks it. Either way
// each record gets EvaluateFilter's answer.
class PreparedFilter {
 public:
  PreparedFilter() = default;
  explicit PreparedFilter(std::vector<uint8_t> block);

  bool Empty() const { return block_.empty(); }
  // Whether the block passed CheckFilterBlock; a damaged block accepts no record.
  bool Sound() const { return sound_; }
  // Whether the block is of the forms tested without a walk.
  bool Simple() const { return simple_; }
  const std::vector<uint8_t>& Block() const { return block_; }
  // One record at a time: the fields' values are read into room the filter keeps.
  bool Accepts(FilterRecord& record) const;

 private:
  struct Operand {
    bool isField = false;
    AnsiString name;      // a field's
    TypedValue constant;  // otherwise
  };
  struct Comparison {
    uint32_t op;
    bool caseInsensitive;
    int partial;
    Operand left, right;
  };
  std::vector<uint8_t> block_;
  bool sound_ = false;
  bool simple_ = false;
  std::vector<Comparison> conjunction_;  // the comparisons that must all hold, when Simple
  // The room each comparison's two operands are read into when they are fields, kept from record
  // to record so that testing one allocates nothing.
  mutable std::vector<TypedValue> fieldValues_;
};

// The text form a value takes when compared with a value of another type.
AnsiString TextOfValue(const TypedValue& value);

}  // namespace filterexpr
