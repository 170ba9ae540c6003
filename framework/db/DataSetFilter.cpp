/*
 * Gives the filter parser and evaluator the dataset's view of its fields. FilterFieldInfo maps a
 * field type to a logical filter type and a converter that turns a constant's text into native
 * bytes. FilterFieldsOf wraps that mapping as a name resolver. DataSetFilterRecord reads a named
 * field of the readable record in byte form, so a parsed constant and a record value meet in
 * matching layouts.
 */
#include "framework/db/DataSetFilter.h"

#include <utility>
#include <vector>

#include "framework/base/DateParse.h"
#include "framework/base/FloatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/ValueBytes.h"
#include "framework/db/Bcd.h"
#include "framework/db/DataSet.h"
#include "framework/db/DateTimeFields.h"
#include "framework/db/Field.h"
#include "framework/db/FilterExpression.h"

using namespace filterexpr;

namespace {

// A number the field's type cannot hold does not read as one, so it is compared as text
// rather than cut to a value the field may well have.
template <typename T>
std::optional<std::string> Integer(const AnsiString& text) {
  int64_t v;
  // For int16_t, the text 70000 parses as an int64 but fails in_range, so it gives nullopt rather
  // than a wrapped value.
  if (!TryStrToInt64(text, v) || !std::in_range<T>(v)) return std::nullopt;
  return BytesOf(static_cast<T>(v));
}

std::optional<std::string> Float(const AnsiString& text) {
  double v;
  if (!TryStrToFloat(text, v)) return std::nullopt;
  return BytesOf(v);
}

}  // namespace

std::optional<FieldInfo> FilterFieldInfo(const TField& field) {
  switch (field.DataType()) {
    case ftString:
    case ftFixedChar: return FieldInfo{ltText, nullptr};
    case ftSmallint: return FieldInfo{ltInteger, Integer<int16_t>};
    case ftWord: return FieldInfo{ltWord, Integer<uint16_t>};
    case ftInteger:
    case ftAutoInc: return FieldInfo{ltLongInt, Integer<int32_t>};
    case ftLargeint:
    case ftFloat:
    case ftCurrency:
    // Largeint and BCD are compared as doubles; their stored bytes are not doubles, which is why
    // FieldValue converts them through AsFloat.
    case ftBCD: return FieldInfo{ltFloat, Float};
    case ftBoolean:
      return FieldInfo{ltBoolean, [](const AnsiString& t) -> std::optional<std::string> {
                         if (t.empty()) return std::nullopt;
                         // Text starting with T or t becomes -1, any other nonempty text becomes
                         // 0, stored as int16; empty text gives no constant.
                         return BytesOf<int16_t>(t[0] == 'T' || t[0] == 't' ? -1 : 0);
                       }};
    case ftDate:
      return FieldInfo{ltDate, [](const AnsiString& t) -> std::optional<std::string> {
                         TDateTime v;
                         if (!TryStrToDate(t, v)) return std::nullopt;
                         int32_t day, ms;
                         DateTimeToNative(v, day, ms);
                         // The day number alone is kept as the native form of a date field.
                         return BytesOf(day);
                       }};
    case ftTime:
      return FieldInfo{ltTime, [](const AnsiString& t) -> std::optional<std::string> {
                         TDateTime v;
                         if (!TryStrToTime(t, v)) return std::nullopt;
                         int32_t day, ms;
                         DateTimeToNative(v, day, ms);
                         // Only the milliseconds of the day are kept, as a time field stores them.
                         return BytesOf(ms);
                       }};
    case ftDateTime:
      return FieldInfo{ltTimeStamp, [](const AnsiString& t) -> std::optional<std::string> {
                         TDateTime v;
                         if (!TryStrToDateTime(t, v)) return std::nullopt;
                         return BytesOf(DateTimeToStamp(v));
                       }};
    case ftBytes:
    case ftVarBytes: return FieldInfo{ltBytes, nullptr};
    default: return std::nullopt;
  }
}

FieldResolver FilterFieldsOf(const TDataSet& dataSet) {
  // The resolver holds dataSet by reference, so it must not be called after the dataset is gone.
  return [&dataSet](const AnsiString& name) -> std::optional<FieldInfo> {
    TField* field = dataSet.FindField(name);
    if (!field) return std::nullopt;
    return FilterFieldInfo(*field);
  };
}

bool DataSetFilterRecord::FieldValue(const AnsiString& name, TypedValue& value) {
  TField* field = dataSet_.FindField(name);
  if (!field) return false;
  std::optional<FieldInfo> info = FilterFieldInfo(*field);
  if (!info) return false;
  value.type = info->type;
  // One byte past DataSize, zeroed, so string data read into it ends in a terminator even when it
  // fills the whole field.
  std::vector<char> data(field->DataSize() + 1, '\0');
  bool present = field->GetData(data.data());
  switch (field->DataType()) {
    case ftString:
    // A null string reads as empty text, so in a comparison it matches an empty string.
    case ftFixedChar: value.bytes = present ? AnsiString(data.data()) : AnsiString(); break;
    case ftLargeint:
    case ftBCD: value.bytes = BytesOf(present ? field->AsFloat() : 0.0); break;
    // Other types pass their DataSize bytes as stored, to be compared with the constants the
    // converters above produce.
    default: value.bytes.assign(data.data(), field->DataSize()); break;
  }
  return true;
}
