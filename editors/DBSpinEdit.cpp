/*
 * A spin edit bound to a field steps its value with the arrow buttons or the Up and Down keys.
 * Integer and decimal fields keep to the range they can hold, and date and time content steps the
 * part under the caret. `Value` parses the text according to the field's type and `SetValue`
 * formats a number back into text, so every step is a parse, an adjustment and a reformat.
 * `MinValue`/`MaxValue` limit values through `CheckValue` unless both are zero. `KeyPress` refuses
 * a key whose resulting text would fall outside the field's range.
 */
#include "editors/DBSpinEdit.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "datagrid/DateTextHelpers.h"
#include "datagrid/DateTimeParts.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateFormat.h"
#include "framework/base/FloatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/Field.h"
#include "framework/db/NumericFields.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// Registers the class when the unit starts, so it can be created by name.
UnitRegistration unit("editors/DBSpinEdit", {}, [] { RegisterClass<TdcDBSpinEdit>(); });

// The first run of digits and thousands separators, the separators left out, with the minus
// standing right before it.
AnsiString firstDigitRun(const AnsiString& text) {
  // Skips to the first digit and keeps a minus only when it stands right before that digit. For
  // example, with ',' as separator, "abc -1,234.5" gives "-1234": the run stops at the decimal
  // point.
  const char thousands = Locale().ThousandSeparator;
  AnsiString run;
  size_t i = 0;
  while (i < text.size() && !std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
  if (i > 0 && text[i - 1] == '-') run += '-';
  for (; i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == thousands); ++i)
    if (text[i] != thousands) run += text[i];
  return run;
}

// The values of the integer field the edit is bound to; false when it is bound to none.
bool integerRange(TField* field, int64_t& low, int64_t& high) {
  // The range comes from the integer field type itself, so any `TIntegerField` subclass reports
  // its own bounds.
  auto* integer = dynamic_cast<TIntegerField*>(field);
  if (!integer) return false;
  low = integer->LowestValue();
  high = integer->HighestValue();
  return true;
}

// The values the decimal field the edit is bound to can hold, by its digits in all and its
// decimals: three packed bytes hold five whole digits; false when it is bound to none.
bool decimalRange(TField* field, double& low, double& high) {
  auto* decimal = dynamic_cast<TBCDField*>(field);
  if (!decimal) return false;
  // The decimals are clamped to 0..precision. For precision 5 with 2 decimals, high = 10^3 − 10^−2
  // = 999.99, and low is its negative.
  const int places = std::clamp(decimal->Size(), 0, decimal->Precision());
  high = std::pow(10.0, decimal->Precision() - places) - std::pow(10.0, -places);
  low = -high;
  return true;
}

// A whole integer text whose value lies outside low..high (any count of digits).
bool integerTextBeyond(const AnsiString& text, int64_t low, int64_t high) {
  // Builds the magnitude in 128 bits so a text of any length is judged correctly. Once the
  // magnitude passes 2^64 it lies beyond any 64-bit range and the answer is already true.
  if (text.empty() || !IsIntegerText(text)) return false;
  const bool negative = text[0] == '-';
  __int128 magnitude = 0;
  for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > (static_cast<__int128>(1) << 64)) return true;
  }
  const __int128 value = negative ? -magnitude : magnitude;
  return value < low || value > high;
}

}  // namespace

// Publishes the spin properties. `Value` goes through the parsing getter and the clamping setter,
// not a stored field.
void TdcDBSpinEdit::PublishProperties(PropertyPublisher<TdcDBSpinEdit>& publish) {
  publish.Boolean("EditorEnabled", &TdcDBSpinEdit::EditorEnabled, &TdcDBSpinEdit::SetEditorEnabled);
  publish.Float("Increment", &TdcDBSpinEdit::Increment, &TdcDBSpinEdit::SetIncrement);
  publish.Float("MaxValue", &TdcDBSpinEdit::MaxValue, &TdcDBSpinEdit::SetMaxValue);
  publish.Float("MinValue", &TdcDBSpinEdit::MinValue, &TdcDBSpinEdit::SetMinValue);
  publish.Float("Value", [](TdcDBSpinEdit& e) { return e.Value(); },
                [](TdcDBSpinEdit& e, double v) { e.SetValue(v); });
}

// The spin button is a child of the edit, and its up and down clicks step the value. The text
// starts as "0".
TdcDBSpinEdit::TdcDBSpinEdit(TComponent* AOwner) : TdcDBCustomEdit(AOwner), button_(new TdcSpinButton(this)) {
  button_->SetBounds(0, 0, 15, 17);
  button_->SetParent(this);
  button_->OnUpClick = [this](TObject*) { UpClick(); };
  button_->OnDownClick = [this](TObject*) { DownClick(); };
  SetText("0");
  layoutButton();
}

// An unbound date or time edit should not show the constructor's "0", so that text is cleared once
// loading ends.
void TdcDBSpinEdit::Loaded() {
  TdcDBCustomEdit::Loaded();
  DateTimeContent content;
  if (!Field() && HasDateTimeContent(content) && Text() == "0") SetText("");
}

// Both limits zero means no limit. Otherwise, with MinValue 1 and MaxValue 10, 0 gives 1, 12 gives
// 10 and 5 stays 5.
double TdcDBSpinEdit::CheckValue(double Value) const {
  if (minValue_ == 0 && maxValue_ == 0) return Value;
  if (Value < minValue_) return minValue_;
  if (Value > maxValue_) return maxValue_;
  return Value;
}

// An empty text, or one that cannot be read, counts as MinValue.
double TdcDBSpinEdit::Value() {
  const AnsiString text = Text();
  if (text.empty()) return minValue_;
  TField* field = Field();
  DateTimeContent content;
  if (dynamic_cast<TFloatField*>(field) || dynamic_cast<TIntegerField*>(field)) {
    const bool integer = dynamic_cast<TIntegerField*>(field) != nullptr;
    double value;
    // A well-formed number converts directly. Otherwise the first digit run is read, so "abc12"
    // gives 12.
    if (integer ? IsIntegerText(text) : IsFloatText(text)) {
      if (TryStrToFloat(text, value)) return value;
    }
    const AnsiString run = firstDigitRun(text);
    return !run.empty() && TryStrToFloat(run, value) ? value : minValue_;
  }
  if (HasDateTimeContent(content)) {
    switch (content) {
      case DateTimeContent::date:
        return IsDateText(text) ? DateTextToValue(text) : minValue_;
      case DateTimeContent::time:
        return IsTimeText(text) ? TimeTextToValue(text) : minValue_;
      // A date-time text is read first as a bare date, then as a full date and time, and finally
      // by scanning a date from the first character.
      case DateTimeContent::dateTime: {
        if (IsDateText(text)) return DateTextToValue(text);
        if (IsDateTimeText(text)) return DateTimeTextToValue(text);
        int pos = 1;
        TDateTime date;
        return ScanDateText(text, pos, date) ? date : minValue_;
      }
    }
  }
  double value;
  return IsFloatText(text) && TryStrToFloat(text, value) ? value : minValue_;
}

// Clamps to MinValue/MaxValue first, then formats for the field's type. An integer field's value
// is truncated and held to the field's range. A date-time holds date, time or both, and an unbound
// whole date is written with a midnight time. A decimal field is clamped to what its digits can
// show.
void TdcDBSpinEdit::SetValue(double Value) {
  Value = CheckValue(Value);
  TField* field = Field();
  DateTimeContent content;
  AnsiString text;
  int64_t low, high;
  if (integerRange(field, low, high)) {
    // A step from a value beyond the field's range lands on its nearest end.
    const double whole = std::trunc(Value);
    text = std::to_string(whole <= static_cast<double>(low)    ? low
                          : whole >= static_cast<double>(high) ? high
                                                               : static_cast<int64_t>(whole));
  } else if (!dynamic_cast<TFloatField*>(field) && HasDateTimeContent(content)) {
    const double timeOfDay = Value - std::floor(Value);
    if (content == DateTimeContent::date) text = DateToStr(Value);
    else if (content == DateTimeContent::time) text = TimeToStr(Value);
    else if (!field && timeOfDay == 0) text = DateToStr(Value) + " " + TimeToStr(0);
    else text = DateTimeToStr(Value);
  } else {
    double low, high;
    // A step from a value beyond the field's digits lands on its nearest end, which it can show.
    if (decimalRange(field, low, high)) Value = std::clamp(Value, low, high);
    text = FloatToStr(Value);
  }
  SetText(text);
}

void TdcDBSpinEdit::UpClick() { step(1); }
void TdcDBSpinEdit::DownClick() { step(-1); }

void TdcDBSpinEdit::step(int Direction) {
  // Focus comes first so the caret position is current. A read-only edit or field beeps and does
  // not step.
  if (CanFocus()) SetFocus();
  if (!EditCanModify() || ReadOnly() || (Field() && Field()->ReadOnly())) {
    Beep();
    return;
  }
  DateTimeContent content;
  if (!HasDateTimeContent(content)) {
    // Plain numbers step by Increment. The result is reformatted through `SetValue`, and the text
    // is marked as modified by the user.
    SetValue(Value() + Direction * increment_);
    MarkModified();
    return;
  }
  const bool timeOnly = content == DateTimeContent::time;
  const int part = GetDateTimePartAtCaret(SelStart(), Text(), timeOnly);
  const double value = Value();
  const double date = std::floor(value);
  const double timeOfDay = value - date;
  int year, month, day, hour, minute, second, msec;
  DecodeDate(value, year, month, day);
  DecodeTime(value, hour, minute, second, msec);
  // Parts up to `dtpYear` are date parts, and the rest are time parts.
  if (part <= dtpYear) {
    if (part == dtpDay) day = Direction > 0 ? NextDayOfMonth(year, month, day) : PrevDayOfMonth(year, month, day);
    else if (part == dtpMonth) month = Direction > 0 ? month % 12 + 1 : (month + 10) % 12 + 1;
    else year += Direction;
    TDateTime stepped = 0;
    bool valid = TryEncodeDateParts(year, month, day, stepped);
    while (!valid && day > 28) valid = TryEncodeDateParts(year, month, --day, stepped);
    // Outside the years 1 to 9999 there is no date to step to.
    if (!valid) {
      Beep();
      return;
    }
    SetValue(ComposeDateTime(stepped, timeOfDay));
  } else {
    // Time parts wrap within their own range without carrying: 23 hours + 1 gives 0. Any other
    // part moves the hour by twelve.
    if (part == dtpHour) hour = (hour + Direction + 24) % 24;
    else if (part == dtpMinute) minute = (minute + Direction + 60) % 60;
    else if (part == dtpSecond) second = (second + Direction + 60) % 60;
    else hour = (hour + 12) % 24;
    TDateTime time;
    if (!TryEncodeTimeParts(hour, minute, second, msec, time)) return;
    SetValue(timeOnly ? time : ComposeDateTime(date, time));
  }
  // The stepped part is selected again, so repeated steps keep working on the same part.
  SelectDateTimePart(part, *this, timeOnly);
  MarkModified();
}

bool TdcDBSpinEdit::IsValidChar(char Key) {
  const unsigned char code = static_cast<unsigned char>(Key);
  // With the editor disabled, neither backspace nor any printable key is taken. Date and time
  // content takes any key, leaving the check to the text itself.
  if (!editorEnabled_ && (Key == '\b' || code >= 32)) return false;
  DateTimeContent content;
  if (HasDateTimeContent(content)) return true;
  return code < 32 || Key == '+' || Key == '-' || std::isdigit(code) || Key == Locale().DecimalSeparator;
}

void TdcDBSpinEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Up and Down step the value. Inside a grid with the whole text selected they go to the base
  // edit, unless Alt is held.
  if (Key == VK_UP || Key == VK_DOWN) {
    const int length = static_cast<int>(Text().size());
    const bool allSelected = SelStart() == 0 && SelLength() >= length;
    if (!ParentGrid() || !allSelected || Shift.Contains(ssAlt)) {
      if (Key == VK_UP) UpClick();
      else DownClick();
      Key = 0;
      return;
    }
  }
  if (Key == VK_DELETE && !editorEnabled_) {
    Key = 0;
    Beep();
    return;
  }
  TdcDBCustomEdit::KeyDown(Key, Shift);
}

void TdcDBSpinEdit::KeyPress(char& Key) {
  if (Key != 0 && !IsValidChar(Key)) {
    Key = 0;
    Beep();
    return;
  }
  if (Key != 0 && static_cast<unsigned char>(Key) >= 32) {
    // Builds the text as it would read after the key, replacing the selection with it.
    AnsiString typed = Text();
    const int start = std::min<int>(SelStart(), static_cast<int>(typed.size()));
    typed.replace(start, std::min<int>(SelLength(), static_cast<int>(typed.size()) - start), 1, Key);
    // A number the field cannot hold is refused as it is typed, not turned into another one.
    int64_t low, high;
    double lowest, highest, value;
    // The range test depends on the field: an integer field compares exactly at any length, and a
    // decimal field compares the parsed number with its digits' range.
    const bool beyond = integerRange(Field(), low, high)
                            ? integerTextBeyond(typed, low, high)
                            : decimalRange(Field(), lowest, highest) && IsFloatText(typed) &&
                                  TryStrToFloat(typed, value) && (value < lowest || value > highest);
    if (beyond) {
      Key = 0;
      Beep();
      return;
    }
  }
  TdcDBCustomEdit::KeyPress(Key);
}

// Cut and paste do nothing while the editor is disabled or read-only.
void TdcDBSpinEdit::CutToClipboard() {
  if (editorEnabled_ && !ReadOnly()) TdcDBCustomEdit::CutToClipboard();
}

void TdcDBSpinEdit::PasteFromClipboard() {
  if (editorEnabled_ && !ReadOnly()) TdcDBCustomEdit::PasteFromClipboard();
}

void TdcDBSpinEdit::DoExit() {
  const double value = Value();
  // Only a changed text is limited: a stored value the focus merely passed over stays as it is.
  if (CheckValue(value) != value && (Modified() || !Field())) {
    SetValue(value);
    MarkModified();
  }
  TdcDBCustomEdit::DoExit();
}

void TdcDBSpinEdit::SetEditRect() {
  // A borderless edit gets a 2-pixel margin, and the text always ends clear of the spin button.
  const int m = BorderStyle() == bsNone ? 2 : 0;
  setEditRect({m, m, ClientWidth() - GetButtonWidth() - 2, ClientHeight()});
}

void TdcDBSpinEdit::BoundsChanged() {
  TdcDBCustomEdit::BoundsChanged();
  layoutButton();
}

void TdcDBSpinEdit::BorderChanged() {
  TdcDBCustomEdit::BorderChanged();
  layoutButton();
}

void TdcDBSpinEdit::layoutButton() {
  // Guards calls made before the button exists.
  if (!button_) return;
  const int width = button_->Width();
  // A 3D border places the button 4 pixels in from the right and 3 pixels shorter. Otherwise the
  // button takes the full right edge, with a 1-pixel top gap outside a grid.
  if (BorderStyle() != bsNone && Ctl3D()) {
    button_->SetBounds(Width() - width - 4, 0, width, Height() - 3);
  } else {
    const int top = ParentGrid() ? 0 : 1;
    button_->SetBounds(Width() - width, top, width, Height() - top);
  }
}
