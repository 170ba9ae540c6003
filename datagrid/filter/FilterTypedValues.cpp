/*
 * Maps field types to the value kinds the filter compares and reads a search text as such a value,
 * with each number, date and time kind checked by its own text test before conversion.
 */
#include "datagrid/filter/FilterTypedValues.h"

#include <cerrno>
#include <cstdlib>

#include "datagrid/DateTextHelpers.h"
#include "framework/base/FloatText.h"
#include "framework/base/StringUtils.h"

FilterValueKind FilterValueKindOf(TFieldType FieldType) {
  switch (FieldType) {
    case ftSmallint: case ftInteger: case ftWord: case ftAutoInc: case ftLargeint:
      return FilterValueKind::Integer;
    case ftFloat: case ftCurrency: case ftBCD:
      return FilterValueKind::Float;
    case ftDate: return FilterValueKind::Date;
    case ftTime: return FilterValueKind::Time;
    case ftDateTime: return FilterValueKind::DateTime;
    case ftBoolean: return FilterValueKind::Boolean;
    // Only these three types are Text; every type not listed is Other.
    case ftString: case ftFixedChar: case ftWideString:
      return FilterValueKind::Text;
    default:
      return FilterValueKind::Other;
  }
}

bool ReadFilterValue(FilterValueKind Kind, const AnsiString& Text, double& Value) {
  const AnsiString text = Trim(Text);
  if (text.empty()) return false;
  switch (Kind) {
    case FilterValueKind::Integer: {
      if (!IsIntegerText(text)) return false;
      // errno is cleared first so an earlier ERANGE is not mistaken for an overflow here; a
      // 20-digit number overflows long long and reads as false.
      errno = 0;
      const long long number = std::strtoll(text.c_str(), nullptr, 10);
      if (errno == ERANGE) return false;
      Value = static_cast<double>(number);
      return true;
    }
    case FilterValueKind::Float:
      return TryStrToFloat(text, Value);
    case FilterValueKind::Date:
      if (!IsDateText(text)) return false;
      Value = DateTextToValue(text);
      return true;
    case FilterValueKind::Time:
      if (!IsTimeText(text)) return false;
      Value = TimeTextToValue(text);
      return true;
    case FilterValueKind::DateTime:
      if (IsDateTimeText(text)) {
        Value = DateTimeTextToValue(text);
        return true;
      }
      if (!IsDateText(text)) return false;
      Value = DateTextToValue(text);
      return true;
    // Text, Boolean and Other kinds are never read here and return false.
    default:
      return false;
  }
}
