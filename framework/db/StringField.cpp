/*
 * Implements the text field: values are copied into a zero-filled record buffer of Size + 1 bytes
 * and read back up to their first NUL, with blanks trimmed for fixed-char fields. The number,
 * boolean and date accessors all convert through AsString and SetAsString, so they share its null
 * and length rules. ReadValueInto lets callers that read many records reuse a single string.
 */
#include "framework/db/StringField.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "framework/base/DateFormat.h"
#include "framework/base/DateParse.h"
#include "framework/base/FloatText.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/DatabaseError.h"

TStringField::TStringField(TComponent* owner) : TField(owner) {
  SetDataType(ftString);
  SetSize(20);
}

void TStringField::CheckSize(int size) const {
  if (size < 1 || size > 8192) DatabaseError(Format("Invalid field size %d", {size}), this);
}

AnsiString TStringField::AsString() const {
  AnsiString text;
  ReadValueInto(text);
  return text;
}

bool TStringField::ReadValueInto(AnsiString& text) const {
  // The room is sized to the whole stored value, including the terminator byte, before GetData
  // writes into it.
  text.assign(static_cast<size_t>(DataSize()), '\0');
  if (!GetData(text.data())) {
    text.clear();
    return false;
  }
  TrimReadValue(text);
  return true;
}

void TStringField::TrimReadValue(AnsiString& raw) const {
  // strnlen stops at Size, so a value stored without a NUL still ends at Size characters.
  raw.resize(strnlen(raw.data(), static_cast<size_t>(Size())));
  if (FixedChar()) raw = TrimRight(std::move(raw));
}

void TStringField::SetAsString(const AnsiString& v) {
  if (v.empty()) {
    // Empty text is written as null data, not as a zero-length string.
    SetData(nullptr);
    return;
  }
  std::vector<char> buffer(DataSize(), '\0');
  // Text longer than Size is cut: with Size 20, a 25-character value keeps its first 20 bytes, and
  // the zero-filled buffer supplies the terminator.
  std::memcpy(buffer.data(), v.data(), std::min<size_t>(v.size(), Size()));
  SetData(buffer.data());
}

int32_t TStringField::AsInteger() const { return StrToInt(AsString()); }
void TStringField::SetAsInteger(int32_t v) { SetAsString(IntToStr(v)); }
double TStringField::AsFloat() const { return StrToFloat(AsString()); }
void TStringField::SetAsFloat(double v) { SetAsString(FloatToStr(v)); }

bool TStringField::AsBoolean() const {
  AnsiString s = AsString();
  // Only the first character counts: "yes" and "True" are true, while "no", "1" and the empty
  // string are false.
  return !s.empty() && (s[0] == 'T' || s[0] == 't' || s[0] == 'Y' || s[0] == 'y');
}

void TStringField::SetAsBoolean(bool v) { SetAsString(v ? "T" : "F"); }
double TStringField::AsDateTime() const { return StrToDateTime(AsString()); }
void TStringField::SetAsDateTime(double v) { SetAsString(DateTimeToStr(v)); }

// One read tells both whether the field is blank and its text: a filter asks for the value of
// every record it tests.
Variant TStringField::AsVariant() const {
  AnsiString text;
  if (!ReadValueInto(text)) return {};
  return text;
}
