/*
 * Converts between TDateTime values and the native storage of date and time fields: a day number
 * offset by DateDelta plus milliseconds in the day, or one millisecond stamp. On these it builds
 * the date, time and date-time fields, whose typed access, text parsing and display formatting
 * choose the stored form by the field's data type.
 */
#include "framework/db/DateTimeFields.h"

#include <cmath>
#include <cstdint>

#include "framework/base/DateFormat.h"
#include "framework/base/DateParse.h"
#include "framework/base/Locale.h"

void DateTimeToNative(TDateTime value, int32_t& day, int32_t& msec) {
  // The fraction is taken as an absolute value, so -1.25 gives whole -1 and 0.25 of MSecsPerDay as
  // milliseconds; NativeToDateTime subtracts the time again when the day part is negative.
  double whole = std::trunc(value);
  int64_t ms = std::llround(std::fabs(value - whole) * MSecsPerDay);
  if (ms >= static_cast<int64_t>(MSecsPerDay)) {  // rounded up into the next day
    ms = 0;
    // For example 2.9999999999 becomes day part 3 with 0 ms; a negative value moves one day
    // further from zero.
    whole += value < 0 ? -1 : 1;
  }
  day = static_cast<int32_t>(whole) + DateDelta;
  msec = static_cast<int32_t>(ms);
}

TDateTime NativeToDateTime(int32_t day, int32_t msec) {
  double whole = static_cast<double>(day) - DateDelta;
  double time = msec / MSecsPerDay;
  return whole < 0 ? whole - time : whole + time;
}

double DateTimeToStamp(TDateTime value) {
  int32_t day, ms;
  DateTimeToNative(value, day, ms);
  return static_cast<double>(day) * MSecsPerDay + ms;
}

TDateTime StampToDateTime(double stamp) {
  // The stamp is rounded to whole milliseconds, then integer division and remainder split it into
  // day number and millisecond of day.
  int64_t total = std::llround(stamp);
  auto perDay = static_cast<int64_t>(MSecsPerDay);
  return NativeToDateTime(static_cast<int32_t>(total / perDay),
                          static_cast<int32_t>(total % perDay));
}

void TDateTimeField::PublishProperties(PropertyPublisher<TDateTimeField>& publish) {
  publish.String("DisplayFormat", &TDateTimeField::DisplayFormat,
                 &TDateTimeField::SetDisplayFormat);
}

TDateTimeField::TDateTimeField(TComponent* owner) : TDateTimeField(owner, ftDateTime) {}

TDateTimeField::TDateTimeField(TComponent* owner, TFieldType type) : TField(owner) {
  SetDataType(type);
}

TDateField::TDateField(TComponent* owner) : TDateTimeField(owner, ftDate) {}
TTimeField::TTimeField(TComponent* owner) : TDateTimeField(owner, ftTime) {}

void TDateTimeField::SetDisplayFormat(const AnsiString& v) {
  displayFormat_ = v;
  PropertyChanged(false);
}

int TDateTimeField::GetDefaultWidth() const {
  // Measures the default format on a sample whose day, month, hour, minute and second all have two
  // digits.
  return static_cast<int>(FormatDateTime(DefaultFormat(), EncodeDate(2000, 12, 31) +
                                                             EncodeTime(23, 59, 59, 0))
                              .size());
}

double TDateTimeField::AsDateTime() const {
  switch (DataType()) {
    case ftDate: {
      int32_t day = 0;
      return GetData(&day) ? NativeToDateTime(day, 0) : 0;
    }
    case ftTime: {
      int32_t ms = 0;
      // A time field keeps only milliseconds, read as a time on day DateDelta, which
      // NativeToDateTime maps to whole 0; a null value reads as 0.
      return GetData(&ms) ? NativeToDateTime(DateDelta, ms) : 0;
    }
    default: {
      double stamp = 0;
      return GetData(&stamp) ? StampToDateTime(stamp) : 0;
    }
  }
}

void TDateTimeField::SetAsDateTime(double v) {
  int32_t day, ms;
  DateTimeToNative(v, day, ms);
  switch (DataType()) {
    case ftDate: SetData(&day); break;
    case ftTime: SetData(&ms); break;
    default: {
      double stamp = DateTimeToStamp(v);
      SetData(&stamp);
    }
  }
}

void TDateTimeField::SetAsString(const AnsiString& v) {
  // Empty text clears the field; other text goes through the type's own parser, TextToValue.
  if (v.empty())
    Clear();
  else
    SetAsDateTime(TextToValue(v));
}

Variant TDateTimeField::AsVariant() const {
  if (IsNull()) return {};
  return Variant::FromDateTime(AsDateTime());
}

AnsiString TDateTimeField::GetText(bool displayText) const {
  if (IsNull()) return {};
  const TDateTime value = AsDateTime();
  // A damaged stored value shows as what it is, not as a day of an impossible year.
  if (!IsValidDate(value)) return InvalidDateText;
  const AnsiString& format =
      displayText && !displayFormat_.empty() ? displayFormat_ : DefaultFormat();
  return FormatDateTime(format, value);
}

TDateTime TDateTimeField::TextToValue(const AnsiString& text) const { return StrToDateTime(text); }
TDateTime TDateField::TextToValue(const AnsiString& text) const { return StrToDate(text); }
TDateTime TTimeField::TextToValue(const AnsiString& text) const { return StrToTime(text); }
AnsiString TDateField::DefaultFormat() const { return Locale().ShortDateFormat; }
AnsiString TTimeField::DefaultFormat() const { return Locale().LongTimeFormat; }
