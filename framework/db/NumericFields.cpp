/*
 * Implements the number fields: integer fields that hold values as int64_t in memory and write
 * them at their native width, and floating-point fields that reach the record only through the
 * virtual ReadFloat/StoreFloat pair, which the BCD field overrides with its own encoding. The
 * integer setters store through StoreValue, which checks the value against
 * LowestValue/HighestValue first. The integer getters read through ReadValue, which gives 0 for a
 * null field. GetText chooses the format mask for display or edit text. The format, currency and
 * precision setters all end with PropertyChanged(false).
 */
#include "framework/db/NumericFields.h"

#include <cmath>
#include <limits>

#include "framework/base/FloatText.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/NumberFormat.h"
#include "framework/base/ValueBytes.h"
#include "framework/db/DatabaseError.h"

namespace {

// Builds the set of characters a field accepts from a NUL-terminated list; the cast to unsigned
// char keeps bytes above 127 from indexing the set with a negative position.
TFieldChars CharsOf(const char* chars) {
  TFieldChars set;
  for (const char* c = chars; *c; ++c) set.set(static_cast<unsigned char>(*c));
  return set;
}

}  // namespace

// ---------------------------------------------------------------- TNumericField

void TNumericField::PublishProperties(PropertyPublisher<TNumericField>& publish) {
  publish.String("DisplayFormat", &TNumericField::DisplayFormat, &TNumericField::SetDisplayFormat);
  publish.String("EditFormat", &TNumericField::EditFormat, &TNumericField::SetEditFormat);
}

void TFloatField::PublishProperties(PropertyPublisher<TFloatField>& publish) {
  publish.Boolean("Currency", &TFloatField::Currency, &TFloatField::SetCurrency);
  publish.Integer("Precision", &TFloatField::Precision, &TFloatField::SetPrecision);
}

// Every numeric field starts right-justified; the descendants only add their type, size and valid
// characters.
TNumericField::TNumericField(TComponent* owner) : TField(owner) {
  SetAlignment(taRightJustify);
}

void TNumericField::SetDisplayFormat(const AnsiString& v) {
  displayFormat_ = v;
  PropertyChanged(false);
}

void TNumericField::SetEditFormat(const AnsiString& v) {
  editFormat_ = v;
  PropertyChanged(false);
}

// ---------------------------------------------------------------- the integers

TIntegerField::TIntegerField(TComponent* owner)
    : TIntegerField(owner, ftInteger, std::numeric_limits<int32_t>::min(),
                    std::numeric_limits<int32_t>::max()) {}

// The protected constructor used by each integer descendant: `low` and `high` are the native
// type's bounds, and the byte width follows the type (Smallint and Word 2, Largeint 8, anything
// else 4).
TIntegerField::TIntegerField(TComponent* owner, TFieldType type, int64_t low, int64_t high)
    : TNumericField(owner), low_(low), high_(high) {
  SetDataType(type);
  dataSize_ = type == ftSmallint || type == ftWord ? 2 : type == ftLargeint ? 8 : 4;
  SetValidChars(CharsOf("+-0123456789"));
}

TSmallintField::TSmallintField(TComponent* owner)
    : TIntegerField(owner, ftSmallint, std::numeric_limits<int16_t>::min(),
                    std::numeric_limits<int16_t>::max()) {}

TWordField::TWordField(TComponent* owner)
    : TIntegerField(owner, ftWord, 0, std::numeric_limits<uint16_t>::max()) {}

// Built as a 32-bit integer first, so it keeps the 4-byte size and int32 range and only changes
// its type; ReadValue and StoreValue reach it through their default branch.
TAutoIncField::TAutoIncField(TComponent* owner) : TIntegerField(owner) {
  SetDataType(ftAutoInc);
}

TLargeintField::TLargeintField(TComponent* owner)
    : TIntegerField(owner, ftLargeint, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max()) {}

// No check that minValue is at most maxValue; passing 0 and 0 brings back the native range.
void TIntegerField::SetRange(int64_t minValue, int64_t maxValue) {
  minValue_ = minValue;
  maxValue_ = maxValue;
}

// The zeroed 8-byte buffer fits the widest type, and GetData reporting no data (null) gives 0. The
// value is widened by type, so a Word reads as unsigned: bytes FF FF give 65535, not -1.
int64_t TIntegerField::ReadValue() const {
  unsigned char buffer[8] = {};
  if (!GetData(buffer)) return 0;
  switch (DataType()) {
    case ftSmallint: return FromBytes<int16_t>(buffer);
    case ftWord: return FromBytes<uint16_t>(buffer);
    case ftLargeint: return FromBytes<int64_t>(buffer);
    default: return FromBytes<int32_t>(buffer);
  }
}

// Any nonzero bound switches both limits to the set range. SetRange(1, 100) gives 1..100, but
// SetRange(0, 0) on a TWordField falls back to 0..65535.
int64_t TIntegerField::LowestValue() const { return minValue_ != 0 || maxValue_ != 0 ? minValue_ : low_; }
int64_t TIntegerField::HighestValue() const { return minValue_ != 0 || maxValue_ != 0 ? maxValue_ : high_; }

void TIntegerField::StoreValue(int64_t v) {
  // Checked before narrowing, so the casts below never wrap: a Smallint given 40000 fails here
  // (limit 32767) instead of being stored as a negative number.
  const int64_t low = LowestValue(), high = HighestValue();
  if (v < low || v > high)
    DatabaseError(Format(dbtext::kOutOfRange,
                         {IntToStr(v), DisplayName(), IntToStr(low), IntToStr(high)}));
  unsigned char buffer[8] = {};
  switch (DataType()) {
    case ftSmallint: ToBytes(buffer, static_cast<int16_t>(v)); break;
    case ftWord: ToBytes(buffer, static_cast<uint16_t>(v)); break;
    case ftLargeint: ToBytes(buffer, v); break;
    default: ToBytes(buffer, static_cast<int32_t>(v)); break;
  }
  SetData(buffer);
}

AnsiString TIntegerField::AsString() const {
  return IsNull() ? AnsiString() : IntToStr(ReadValue());
}

// Empty text clears the field to null instead of storing 0.
void TIntegerField::SetAsString(const AnsiString& v) {
  if (v.empty())
    Clear();
  else
    StoreValue(StrToInt64(v));
}

void TIntegerField::SetAsFloat(double v) {
  // llround rounds halves away from zero: 2.5 is stored as 3 and -2.5 as -3, and the result is
  // then range-checked like any other value.
  StoreValue(static_cast<int64_t>(std::llround(v)));
}

Variant TIntegerField::AsVariant() const {
  if (IsNull()) return {};
  return ReadValue();
}

void TIntegerField::SetAsVariant(const Variant& v) {
  // Only integer variants are stored directly; all other kinds are handed to the base field's
  // conversion.
  if (v.VarType() == Variant::vkInteger)
    StoreValue(v.AsInteger());
  else
    TField::SetAsVariant(v);
}

AnsiString TIntegerField::GetText(bool displayText) const {
  if (IsNull()) return {};
  // Display text always uses DisplayFormat, and edit text falls back to it when EditFormat is
  // empty. If the chosen mask is empty the plain decimal is used; otherwise the integer is
  // formatted as a double through the mask.
  const AnsiString& format = displayText || EditFormat().empty() ? DisplayFormat() : EditFormat();
  if (format.empty()) return IntToStr(ReadValue());
  return FormatFloat(format, static_cast<double>(ReadValue()));
}

// ---------------------------------------------------------------- floating point

TFloatField::TFloatField(TComponent* owner) : TNumericField(owner) {
  SetDataType(ftFloat);
  AnsiString chars = "+-0123456789Ee";
  // The locale's separator is read once, when the field is built, so it joins the digits, signs
  // and exponent letters accepted.
  chars += Locale().DecimalSeparator;
  SetValidChars(CharsOf(chars.c_str()));
}

TCurrencyField::TCurrencyField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftCurrency);
  SetCurrency(true);
}

TBCDField::TBCDField(TComponent* owner) : TFloatField(owner) {
  SetDataType(ftBCD);
  // The BCD field defaults to 4 decimals and 32 digits in all, which are CheckSize's and the usual
  // maximum.
  SetSize(4);
  SetPrecision(32);
}

void TFloatField::SetCurrency(bool v) {
  currency_ = v;
  PropertyChanged(false);
}

void TFloatField::SetPrecision(int v) {
  // Clamped from below: SetPrecision(0) or SetPrecision(1) stores 2.
  precision_ = v < 2 ? 2 : v;
  PropertyChanged(false);
}

bool TFloatField::ReadFloat(double& value) const {
  return GetData(&value);
}

void TFloatField::StoreFloat(double value) {
  SetData(&value);
}

double TFloatField::AsFloat() const {
  double v = 0;
  // A null field reads as 0 here; AsVariant is the way to tell null from zero.
  return ReadFloat(v) ? v : 0;
}

void TFloatField::SetAsFloat(double v) {
  StoreFloat(v);
}

int32_t TFloatField::AsInteger() const {
  return static_cast<int32_t>(std::llround(AsFloat()));
}

void TFloatField::SetAsString(const AnsiString& v) {
  if (v.empty())
    Clear();
  else
    SetAsFloat(StrToFloat(v));
}

Variant TFloatField::AsVariant() const {
  double v = 0;
  if (!ReadFloat(v)) return {};
  return v;
}

AnsiString TFloatField::GetText(bool displayText) const {
  double v = 0;
  if (!ReadFloat(v)) return {};
  // At most 15 significant digits, so a BCD field's precision of 32 still shows 15. A non-empty
  // mask wins over the currency flag. Currency display text uses the currency format, while edit
  // text uses plain fixed notation with the locale's currency decimals, leaving out the money
  // symbol.
  int digits = precision_ > 15 ? 15 : precision_;
  if (displayText) {
    if (!DisplayFormat().empty()) return FormatFloat(DisplayFormat(), v);
    if (currency_) return FloatToStrF(v, ffCurrency, digits, Locale().CurrencyDecimals);
    return FloatToStrF(v, ffGeneral, digits, 0);
  }
  if (!EditFormat().empty()) return FormatFloat(EditFormat(), v);
  if (currency_) return FloatToStrF(v, ffFixed, digits, Locale().CurrencyDecimals);
  return FloatToStrF(v, ffGeneral, digits, 0);
}

void TBCDField::CheckSize(int size) const {
  // Allows 0 to 32 decimals; anything else is reported with the field attached.
  if (size < 0 || size > 32) DatabaseError(Format("Invalid field size %d", {size}), this);
}

bool TBCDField::ReadFloat(double& value) const {
  BcdValue bcd;
  if (!GetData(&bcd)) return false;
  // Null is reported through the false return before any conversion; a non-null BCD is widened to
  // a double.
  value = BcdToDouble(bcd);
  return true;
}

void TBCDField::StoreFloat(double value) {
  // The double is converted to BCD using the field's digit count (Precision) and decimal count
  // (Size).
  BcdValue bcd = DoubleToBcd(value, Precision(), Size());
  SetData(&bcd);
}
