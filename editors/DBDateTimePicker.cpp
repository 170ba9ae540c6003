/*
 * An edit that shows a TDateTime as text split into sections, with a drop-down button in a panel
 * on its right and a popup calendar, either bound to a field through a data link or standing
 * alone. value_ holds the value: storeValue and the setters write it, redisplay turns it into text
 * through textOf and effectiveFormat while splicing in digits still being typed, and selectSection
 * then selects the current section. The link's callbacks run dataChange to read the field and
 * updateData to write it back, keeping only the date or time part that kind() says the picker
 * shows. DropDown builds the calendar once per focus, copies calendarOptions_ into it and saves
 * the value, and CloseUp either takes the calendar's date or restores the saved one.
 * TdcCalendarOptions carries the calendar's settings and TdcDateComboButton draws the button.
 */
#include "editors/DBDateTimePicker.h"

#include <cmath>
#include <utility>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "datagrid/DrawingHelpers.h"
#include "datagrid/FieldTextTests.h"
#include "datagrid/Intl.h"
#include "editors/DateTimeError.h"
#include "editors/PopupCalendar.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateParse.h"
#include "framework/base/Locale.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/DateTimeFields.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/Clipboard.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/DropDownWindow.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/ScreenFacts.h"

const EnumerationType kdcDTEditDataTypeType{"TdcDTEditDataType", {"dcDTEdtDateTime", "dcDTEdtDate", "dcDTEdtTime"}};
const EnumerationType kDTDateFormatType{"TDTDateFormat", {"dfShort", "dfLong"}};
const EnumerationType kdcDTCalAlignmentType{"TdcDTCalAlignment", {"dcdtaLeft", "dcdtaRight", "dcdtaCenter"}};

namespace {

// Registers the class when the unit is initialised, so it can be created by its name.
UnitRegistration unit("editors/DBDateTimePicker", {}, [] { RegisterClass<TdcDBDateTimePicker>(); });

// wholeDays truncates toward zero and timeOfDay takes the absolute fraction, so -1.25 gives -1
// days and 0.25 of a day.
TDateTime wholeDays(TDateTime Value) { return std::trunc(Value); }
TDateTime timeOfDay(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

bool insideDBGrid(const TControl* control) {
  return control->Parent() && ClassInheritsFromName(control->Parent()->ClassInfo(), "TdcDBGrid");
}

bool insideFocusedDBGrid(const TControl* control) { return insideDBGrid(control) && control->Parent()->Focused(); }

}  // namespace

// ---- the options and the button ----

void TdcCalendarOptions::PublishProperties(PropertyPublisher<TdcCalendarOptions>& publish) {
  using Self = TdcCalendarOptions;
  publish.Enumeration("Alignment", kdcDTCalAlignmentType, &Self::Alignment, &Self::Alignment);
  publish.Object("Colors", [](Self& o) { return o.Colors(); },
                 [](Self& o, TdcDateTimeColors* v) { o.Colors()->Assign(v); });
  publish.Object("Font", [](Self& o) { return o.Font(); }, [](Self& o, TFont* v) { o.Font()->Assign(v); });
  publish.Set("Options", kdcMonthOptionType, &Self::Options, &Self::Options);
  publish.Object("PopupYearOptions", [](Self& o) { return o.PopupYearOptions(); },
                 [](Self& o, TdcPopupYearOptions* v) { o.PopupYearOptions()->Assign(v); });
  publish.Enumeration("FirstDayOfWeek", kdcCalDayOfWeekType, &Self::FirstDayOfWeek, &Self::FirstDayOfWeek);
}

TdcCalendarOptions::TdcCalendarOptions() = default;

void TdcCalendarOptions::Assign(TPersistent* Source) {
  // A source of another type goes to the base Assign. The nested colors, font and year options are
  // copied through their own Assign, not shared.
  auto* source = dynamic_cast<TdcCalendarOptions*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  Alignment = source->Alignment;
  Options = source->Options;
  FirstDayOfWeek = source->FirstDayOfWeek;
  Width = source->Width;
  Height = source->Height;
  colors_.Assign(&source->colors_);
  font_.Assign(&source->font_);
  yearOptions_.Assign(&source->yearOptions_);
}

void TdcDateComboButton::Paint() {
  // Drawn pressed while the button is down. It uses the owning picker's control state when the
  // owner is a control, and the button's own state otherwise.
  auto* picker = dynamic_cast<TControl*>(Owner());
  DrawDropDownButton(canvas(), ClientRect(), State() == bsDown, picker ? picker->ControlState() : ControlState(),
                     Enabled());
}

// ---- the picker ----

void TdcDBCustomDateTimePicker::PublishProperties(PropertyPublisher<TdcDBCustomDateTimePicker>& publish) {
  using Self = TdcDBCustomDateTimePicker;
  publish.Object("DataSource", &Self::DataSource, &Self::SetDataSource);
  publish.String("DataField", &Self::DataField, &Self::SetDataField);
  publish.Boolean("ReadOnly", &Self::ReadOnly, &Self::SetReadOnly);
  publish.Integer("Epoch", &Self::Epoch, &Self::SetEpoch);
  publish.Boolean("ShowButton", &Self::ShowButton, &Self::SetShowButton);
  publish.Float("Date", [](Self& p) { return p.Date(); }, [](Self& p, double v) { p.SetDate(v); });
  publish.Float("Time", [](Self& p) { return p.Time(); }, [](Self& p, double v) { p.SetTime(v); });
  publish.Float("MinDate", &Self::MinDate, &Self::SetMinDate);
  publish.Float("MaxDate", &Self::MaxDate, &Self::SetMaxDate);
  publish.String("DisplayFormat", &Self::DisplayFormat, &Self::SetDisplayFormat);
  publish.Enumeration("DateFormat", kDTDateFormatType, &Self::DateFormat, &Self::SetDateFormat);
  publish.Enumeration("UnboundDataType", kdcDTEditDataTypeType, &Self::UnboundDataType, &Self::SetUnboundDataType);
  publish.Object("CalendarAttributes", [](Self& p) { return p.CalendarAttributes(); },
                 [](Self& p, TdcCalendarOptions* v) { p.CalendarAttributes()->Assign(v); });
  publish.Boolean("Intavo", &Self::Intavo);
  publish.Event("OnDropDown", &Self::OnDropDown, &Self::OnDropDown);
  publish.Event("OnCloseUp", &Self::OnCloseUp, &Self::OnCloseUp);
}

void TdcDBDateTimePicker::PublishProperties(PropertyPublisher<TdcDBDateTimePicker>&) {}

TdcDBCustomDateTimePicker::TdcDBCustomDateTimePicker(TComponent* AOwner)
    : TCustomEdit(AOwner),
      epoch_(dcIntlDefaults->DefaultEpochYear),
      panel_(new TWinControl(this)),
      button_(new TdcDateComboButton(this)) {
  link_.SetControl(this);
  // The link drives the picker: a record change reloads the value, an update writes it back, and a
  // change of editing state sets the window's read-only state.
  link_.OnDataChange = [this] { dataChange(); };
  link_.OnUpdateData = [this] { updateData(); };
  link_.OnEditingChange = [this] { SetReadOnlyWindow(!CanEditValue()); };
  const int scrollWidth = qn::ui::screenFacts().verticalScrollBarWidth;
  // The panel is four pixels wider than a vertical scroll bar but at least 17 wide. The button is
  // as wide as the scroll bar but at least 15.
  panel_->SetBounds(0, 0, std::max(scrollWidth + 4, 17), 17);
  panel_->SetParent(this);
  panel_->SetTabStop(false);
  button_->SetBounds(0, 0, std::max(scrollWidth, 15), 17);
  button_->SetParent(panel_);
  button_->OnClick = [this](TObject*) { buttonClick(); };
  // A press on the button moves no focus: it ends the typing, whether or not a click follows.
  button_->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { applyPendingDigits(); };
  SetPaintHandler([this](Canvas& c) { return paintSelf(c); });
  layoutButton();
}

TdcDBCustomDateTimePicker::~TdcDBCustomDateTimePicker() {
  dropDown_.reset();
  link_.SetDataSource(nullptr);
}

void TdcDBCustomDateTimePicker::SetDataSource(TDataSource* Value) {
  link_.SetDataSource(Value);
  // Removing the source reloads at once, which for a picker with no field sets value_ to 0.
  if (!Value) dataChange();
}

void TdcDBCustomDateTimePicker::SetDataField(const AnsiString& Value) {
  // An empty field name resets the unbound data type to date and time. When no field is found, the
  // value is reloaded at once.
  if (Value.empty()) unboundDataType_ = dcDTEdtDateTime;
  link_.SetFieldName(Value);
  if (!link_.Field()) dataChange();
  layoutButton();
}

void TdcDBCustomDateTimePicker::SetReadOnly(bool Value) {
  link_.SetReadOnly(Value);
  SetReadOnlyWindow(!CanEditValue());
}

void TdcDBCustomDateTimePicker::SetReadOnlyWindow(bool Value) { TCustomEdit::SetReadOnly(Value); }

void TdcDBCustomDateTimePicker::SetDateFormat(TDTDateFormat Value) {
  if (dateFormat_ == Value) return;
  dateFormat_ = Value;
  redisplay();
}

void TdcDBCustomDateTimePicker::SetDisplayFormat(const AnsiString& Value) {
  if (displayFormat_ == Value) return;
  displayFormat_ = Value;
  redisplay();
}

void TdcDBCustomDateTimePicker::SetUnboundDataType(TdcDTEditDataType Value) {
  if (unboundDataType_ == Value) return;
  unboundDataType_ = Value;
  layoutButton();
  redisplay();
}

// ---- what kind of picker, and its texts ----

TdcDBCustomDateTimePicker::Kind TdcDBCustomDateTimePicker::kind() {
  // Field types come first. A date-time field whose explicit format yields no date sections counts
  // as a time. Any other field is a date-time, and an unbound picker follows unboundDataType_.
  TField* field = link_.Field();
  if (dynamic_cast<TTimeField*>(field)) return Kind::time;
  if (dynamic_cast<TDateField*>(field)) return Kind::date;
  if (dynamic_cast<TDateTimeField*>(field)) {
    if (hasExplicitFormat()) {
      const AnsiString format = ExpandDateTimeFormat(effectiveFormat());
      if (DateTimeDisplaySections(format, 0, true, false).empty()) return Kind::time;
    }
    return Kind::dateTime;
  }
  if (field) return Kind::dateTime;
  switch (unboundDataType_) {
    case dcDTEdtDate: return Kind::date;
    case dcDTEdtTime: return Kind::time;
    default: return Kind::dateTime;
  }
}

bool TdcDBCustomDateTimePicker::hasExplicitFormat() {
  if (!displayFormat_.empty()) return true;
  auto* field = dynamic_cast<TDateTimeField*>(link_.Field());
  return field && !field->DisplayFormat().empty();
}

AnsiString TdcDBCustomDateTimePicker::effectiveFormat() {
  // The order of precedence is the picker's DisplayFormat, then the field's, then the locale
  // chosen by kind and DateFormat. A short date-time uses the format c.
  if (!displayFormat_.empty()) return displayFormat_;
  if (auto* field = dynamic_cast<TDateTimeField*>(link_.Field()); field && !field->DisplayFormat().empty())
    return field->DisplayFormat();
  const LocaleSettings& locale = Locale();
  const bool longForm = dateFormat_ == dfLong;
  switch (kind()) {
    case Kind::time: return longForm ? locale.LongTimeFormat : locale.ShortTimeFormat;
    case Kind::date: return longForm ? locale.LongDateFormat : locale.ShortDateFormat;
    default: return longForm ? locale.LongDateFormat + " " + locale.LongTimeFormat : AnsiString("c");
  }
}

bool TdcDBCustomDateTimePicker::defaultCFormat() { return kind() == Kind::dateTime && effectiveFormat() == "c"; }

AnsiString TdcDBCustomDateTimePicker::textOf(TDateTime Value) {
  // A value with no whole days shows as empty unless the picker is time-only, so 0.5 is blank in a
  // date picker but is formatted in a time picker. The long form without an explicit format drops
  // the time at exact midnight.
  if (wholeDays(Value) == 0 && !isTimeOnly()) return "";
  if (!hasExplicitFormat() && dateFormat_ == dfLong && timeOfDay(Value) == 0)
    return FormatDateTime(Locale().LongDateFormat, Value);
  return FormatDateTime(effectiveFormat(), Value);
}

std::vector<DateTimeSection> TdcDBCustomDateTimePicker::Sections() {
  const Kind k = kind();
  // Date sections are asked for unless the kind is time, and time sections unless it is date.
  return DateTimeDisplaySections(sectionFormat(), value_, k != Kind::time, k != Kind::date);
}

// Counts the sections that start inside the shown text. With a text of length 10 and starts at 0,
// 3, 6 and 11, three are shown.
int TdcDBCustomDateTimePicker::shownSectionCount() {
  const std::vector<DateTimeSection> sections = Sections();
  const int length = static_cast<int>(textOf(value_).size());
  int count = 0;
  for (const DateTimeSection& s : sections)
    if (s.start < length) ++count;
  return count;
}

TDateTime TdcDBCustomDateTimePicker::effectiveMin() const {
  // A min or max with zero whole days means no limit and becomes 31 Dec 1899 or 31 Dec 9999.
  return wholeDays(minDate_) == 0 ? EncodeDate(1899, 12, 31) : minDate_;
}

TDateTime TdcDBCustomDateTimePicker::effectiveMax() const {
  return wholeDays(maxDate_) == 0 ? EncodeDate(9999, 12, 31) : maxDate_;
}

TDateTime TdcDBCustomDateTimePicker::fieldValue() const {
  TField* field = link_.Field();
  return field && !field->IsNull() ? field->AsDateTime() : 0;
}

bool TdcDBCustomDateTimePicker::required() const { return link_.Field() && link_.Field()->Required(); }

// ---- the value ----

TDateTime TdcDBCustomDateTimePicker::Date() {
  // Digits typed but not yet applied are applied first, so the caller sees them.
  applyPendingDigits();
  return isTimeOnly() ? 0 : value_;
}

void TdcDBCustomDateTimePicker::SetDate(TDateTime Value) {
  if (isTimeOnly()) return;
  if (!link_.Field() && Value == 0) {
    storeValue(0);
    return;
  }
  // A new day keeps the current time: value_ 45000.75 and Value 45010.2 give 45010.75. On the same
  // day value_ is kept as it is, and Value's time is dropped. A value outside the limits
  // redisplays the old text and rethrows without storing.
  const TDateTime next = wholeDays(Value) != wholeDays(value_) ? wholeDays(Value) + timeOfDay(value_) : value_;
  if (next != 0) {
    try {
      CheckDateWithinLimits(next, minDate_, maxDate_);
    } catch (...) {
      redisplay();
      throw;
    }
  }
  storeValue(next);
}

TDateTime TdcDBCustomDateTimePicker::Time() {
  applyPendingDigits();
  return isDateOnly() ? 0 : value_;
}

void TdcDBCustomDateTimePicker::SetTime(TDateTime Value) {
  if (isDateOnly()) return;
  if (!link_.Field() && Value == 0) {
    storeValue(0);
    return;
  }
  // Equal times do nothing. Otherwise the day of value_ is kept and the time replaced.
  if (timeOfDay(Value) == timeOfDay(value_)) return;
  storeValue(wholeDays(value_) + timeOfDay(Value));
}

void TdcDBCustomDateTimePicker::SetMaxDate(TDateTime Value) {
  // Zero on either side means no limit, so only two set dates are compared.
  if (minDate_ != 0 && Value != 0 && DayBefore(Value, minDate_)) RaiseDateBelowMinimum(minDate_);
  maxDate_ = Value;
}

void TdcDBCustomDateTimePicker::SetMinDate(TDateTime Value) {
  if (maxDate_ != 0 && Value != 0 && DayAfter(Value, maxDate_)) RaiseDateAboveMaximum(maxDate_);
  minDate_ = Value;
}

void TdcDBCustomDateTimePicker::storeValue(TDateTime Value) {
  TField* field = link_.Field();
  // An unchanged value returns early, except 0 in an unbound picker, which always stores and
  // resets cleared_ so the text is drawn again from value_.
  if ((field || Value != 0) && Value == value_) return;
  if (!field && Value == 0) cleared_ = false;
  // The limits are checked only for a value with whole days that is not on a calculated field. A
  // refused value is still stored and shown before the error is rethrown, so the caller meets the
  // error with the new text already in place.
  const bool check = (Value != 0 || isTimeOnly()) && !(field && field->Calculated()) && wholeDays(Value) != 0;
  std::exception_ptr refused;
  if (check) {
    try {
      CheckDateWithinLimits(Value, minDate_, maxDate_);
    } catch (...) {
      refused = std::current_exception();
    }
  }
  value_ = Value;
  redisplay();
  if (refused) std::rethrow_exception(refused);
}

void TdcDBCustomDateTimePicker::storeParts(int Year, int Month, int Day, int Hour, int Minute, int Second, int Msec) {
  // The day is clamped to the month, so 31 February 2023 becomes 28. An invalid or out-of-range
  // date redisplays the old text. A time-only picker always keeps value_'s days and takes just the
  // time.
  Day = std::min(Day, DaysInAMonth(Year, Month));
  TDateTime date;
  TDateTime time = EncodeTime(Hour, Minute, Second, Msec);
  if (!TryEncodeDate(Year, Month, Day, date) || DayAfter(date, effectiveMax()) || DayBefore(date, effectiveMin())) {
    if (!isTimeOnly()) {
      redisplay();
      return;
    }
  }
  storeValue(isTimeOnly() ? wholeDays(value_) + time : date + time);
}

void TdcDBCustomDateTimePicker::redisplay() {
  AnsiString text;
  TField* field = link_.Field();
  // A null field shows empty while value_ is 0 and no calendar is open. An unbound picker shows
  // empty at 0 only after being cleared.
  if (field && field->IsNull() && value_ == 0 && !IsDroppedDown()) text = "";
  else if (!field && value_ == 0 && cleared_) text = "";
  else text = textOf(value_);
  if (typing_) {
    const std::vector<DateTimeSection> sections = Sections();
    // For example, the text 12/05/2024 with section 2 starting at 3 with length 2, and pending 0,
    // becomes 12/0/2024.
    if (section_ >= 1 && section_ <= static_cast<int>(sections.size())) {
      const DateTimeSection& s = sections[section_ - 1];
      // The section shows the digits typed so far in place of its value.
      if (s.start <= static_cast<int>(text.size()))
        text = text.substr(0, s.start) + pending_ + text.substr(std::min<size_t>(text.size(), s.start + s.length));
    }
  }
  if (text != Text()) {
    // Modified is saved around SetText, so a redisplay alone never changes it.
    const bool modified = Modified();
    SetText(text);
    SetModified(modified);
  }
  if (Focused()) selectSection();
  Invalidate();
}

void TdcDBCustomDateTimePicker::selectSection() {
  // The selection shows the section: the caret shows only in an empty picker or among typed digits.
  SetCaretShown(Text().empty() || typing_);
  if (IsDroppedDown()) {
    SetSelLength(0);
    return;
  }
  if (!CanEditValue()) {
    SelectAll();
    return;
  }
  const std::vector<DateTimeSection> sections = Sections();
  if (sections.empty() || Text().empty()) {
    SetSelStart(0);
    SetSelLength(0);
    return;
  }
  // section_ is clamped to the shown sections, so 5 with three shown becomes 3. While typing, only
  // the typed digits are selected.
  section_ = std::clamp(section_, 1, std::max(1, shownSectionCount()));
  const DateTimeSection& s = sections[section_ - 1];
  const int length = typing_ ? static_cast<int>(pending_.size()) : s.length;
  SetSelStart(s.start);
  SetSelLength(length);
}

void TdcDBCustomDateTimePicker::markModified() {
  SetModified(true);
  // Marks both the edit and the data link; updateData writes back only a modified picker.
  link_.Modified();
}

// ---- the record ----

bool TdcDBCustomDateTimePicker::BeginFieldEdit() {
  link_.Edit();
  return link_.Editing();
}

bool TdcDBCustomDateTimePicker::CanEditValue() {
  // Unbound and not ReadOnly is editable. Bound, it needs a field in a writable dataset, and with
  // a source without AutoEdit it is editable only while the link is already editing.
  if (ReadOnly()) return false;
  TField* field = link_.Field();
  TDataSource* source = link_.DataSource();
  if (!source) return true;
  if (!field) return false;
  if (field->ReadOnly() || !field->DataSet() || !field->DataSet()->CanModify()) return false;
  if (!source->AutoEdit() && !link_.Editing()) return false;
  return true;
}

void TdcDBCustomDateTimePicker::dataChange() {
  TField* field = link_.Field();
  // Any half-typed digits are dropped. Alignment follows the field, or is left with no field.
  typing_ = false;
  pending_.clear();
  if (!field) {
    alignment_ = taLeftJustify;
    value_ = 0;
    redisplay();
    return;
  }
  alignment_ = field->Alignment();
  value_ = fieldValue();
  redisplay();
}

void TdcDBCustomDateTimePicker::updateData() {
  TField* field = link_.Field();
  // Writes only when modified and not ReadOnly, and only while editing or for a calculated or
  // lookup field.
  if (!field || ReadOnly() || !Modified()) return;
  if (!link_.Editing() && !IsCalculatedOrLookupField(field)) return;
  TDateTime value = value_;
  const TDateTime old = fieldValue();
  // A date-only picker keeps the field's old time, and a time-only one on a non-time field keeps
  // its old day: old 45000.25 and value 0.5 give 45000.5. Zero is written as a Clear only when
  // cleared_ is set, and otherwise not at all.
  if (isDateOnly() && value != 0) value = wholeDays(value) + timeOfDay(old);
  else if (isTimeOnly() && !dynamic_cast<TTimeField*>(field)) value = wholeDays(old) + timeOfDay(value);
  if (value != 0) field->SetAsDateTime(value);
  else if (cleared_) field->Clear();
}

// ---- focus ----

void TdcDBCustomDateTimePicker::DoEnter() {
  focused_ = true;
  movedOnByItself_ = false;
  if (link_.Field()) dataChange();
  // Inside a grid, entry starts at the first section. AutoSelect is turned off around the base
  // DoEnter so a select-all does not replace the section selection.
  if (insideDBGrid(this)) section_ = 1;
  entryValue_ = value_;
  const bool autoSelect = AutoSelect();
  SetAutoSelect(false);
  TCustomEdit::DoEnter();
  SetAutoSelect(autoSelect);
  redisplay();
  selectSection();
}

void TdcDBCustomDateTimePicker::DoExit() {
  applyPendingDigits();
  if (Modified()) {
    const bool modified = Modified();
    // When the record refuses the value, the section is selected again, focus is taken back and
    // Modified is restored before rethrowing.
    try {
      link_.UpdateRecord();
    } catch (...) {
      selectSection();
      SetFocus();
      SetModified(modified);
      throw;
    }
  }
  TCustomEdit::DoExit();
  focused_ = false;
  if (IsDroppedDown()) CloseUp(true);
  // Made again at the next drop-down, with the options as they are then.
  delete std::exchange(calendar_, nullptr);
  dropDown_.reset();
  Invalidate();
}

void TdcDBCustomDateTimePicker::Change() {
  if (Text().empty()) {
    // An emptied text drops the date and keeps the time of day. In a time-only picker it keeps the
    // day and drops the time.
    value_ = isTimeOnly() ? wholeDays(value_) : timeOfDay(value_);
    // Emptied unbound, it stays empty when it is drawn again: an empty time is no midnight.
    if (!link_.Field()) cleared_ = true;
  }
  // While the drop-down is offering today, no change is reported.
  if (offeringToday_) return;
  if (Modified()) link_.Modified();
  TCustomEdit::Change();
}

// ---- clipboard ----

void TdcDBCustomDateTimePicker::CutToClipboard() {
  // Copies the whole text, then empties the picker and marks it cleared so it stays blank.
  if (!CanEditValue() || !BeginFieldEditIfBound()) return;
  Clipboard::SetAsText(Text());
  value_ = 0;
  cleared_ = true;
  typing_ = false;
  pending_.clear();
  redisplay();
  markModified();
}

void TdcDBCustomDateTimePicker::PasteFromClipboard() {
  if (!CanEditValue()) return;
  const AnsiString text = Clipboard::AsText();
  TDateTime value;
  // A time-only picker parses a time; others try a date and time, then a date. Text that does not
  // convert redisplays the old value.
  bool converts = isTimeOnly() ? TryStrToTime(text, value) : TryStrToDateTime(text, value) || TryStrToDate(text, value);
  if (!converts || !BeginFieldEditIfBound()) {
    redisplay();
    return;
  }
  typing_ = false;
  pending_.clear();
  storeValue(value);
  markModified();
}

bool TdcDBCustomDateTimePicker::BeginFieldEditIfBound() { return !link_.DataSource() || BeginFieldEdit(); }

// ---- mouse ----

void TdcDBCustomDateTimePicker::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomEdit::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || Text().empty() || !Focused()) return;
  applyPendingDigits();
  const AnsiString text = Text();
  const std::vector<DateTimeSection> sections = Sections();
  TRect rect;
  GetEditRect(rect);
  const int x = X - rect.Left;
  const int shown = shownSectionCount();
  int chosen = 1;
  // The last shown section whose left edge, the pixel width of the text before it, is at or left
  // of the click is chosen. With starts at 0, 24 and 48 pixels, a click at 30 picks section 2.
  for (int i = 0; i < shown; ++i) {
    const int left = MeasuredTextWidth(Font(), text.substr(0, sections[i].start));
    if (x >= left) chosen = i + 1;
  }
  section_ = chosen;
  movedOnByItself_ = false;
  selectSection();
}

void TdcDBCustomDateTimePicker::DblClick() {
  TCustomEdit::DblClick();
  SelectAll();
}

// ---- the button and the edit rectangle ----

void TdcDBCustomDateTimePicker::SetShowButton(bool Value) {
  showButton_ = Value;
  layoutButton();
}

void TdcDBCustomDateTimePicker::layoutButton() {
  if (!panel_ || !button_) return;
  // The panel shows only with ShowButton on and a picker that is not time-only. Its width is kept,
  // and it moves four pixels further in for a 3D border.
  panel_->SetVisible(showButton_ && !isTimeOnly());
  const int width = panel_->Width();
  const bool bordered = BorderStyle() != bsNone;
  // The program runs with new-style controls.
  const int left = bordered && Ctl3D() ? Width() - width - 4 : Width() - width;
  panel_->SetBounds(left, 0, width, ClientHeight());
  if (bordered) button_->SetBounds(0, 0, button_->Width(), panel_->Height());
  else button_->SetBounds(0, -1, button_->Width(), panel_->Height() + 1);
  SetEditRect();
}

void TdcDBCustomDateTimePicker::GetEditRect(TRect& Rect) {
  const int m = BorderStyle() != bsNone ? 0 : insideDBGrid(this) ? 2 : 1;
  // The text area stops two pixels before the panel, or before the client's right edge when the
  // panel is hidden.
  const int right = panel_->Visible() ? panel_->Left() - 2 : ClientWidth() - 2;
  Rect = {m, m, right, ClientHeight() + 1};
}

void TdcDBCustomDateTimePicker::SetEditRect() {
  TRect rect;
  GetEditRect(rect);
  setEditRect(rect);
}

void TdcDBCustomDateTimePicker::BoundsChanged() {
  TCustomEdit::BoundsChanged();
  layoutButton();
}

void TdcDBCustomDateTimePicker::BorderChanged() {
  TCustomEdit::BorderChanged();
  layoutButton();
}

void TdcDBCustomDateTimePicker::EnabledChanged() {
  TCustomEdit::EnabledChanged();
  button_->SetEnabled(Enabled());
}

void TdcDBCustomDateTimePicker::FontChanged() {
  TCustomEdit::FontChanged();
  SetEditRect();
}

void TdcDBCustomDateTimePicker::Loaded() {
  TCustomEdit::Loaded();
  layoutButton();
  redisplay();
}

// ---- painting ----

bool TdcDBCustomDateTimePicker::paintSelf(Canvas& ACanvas) {
  const bool copy = IsPaintCopyState();
  const bool focusedGrid = insideFocusedDBGrid(this);
  // Returns false to let the edit paint itself when it is focused with a caret, outside a focused
  // grid and not painting a copy.
  if (Focused() && CaretAllowed() && !focusedGrid && !copy) return false;
  ACanvas.SetFont(Font());
  if (!Enabled() && Color() != clInactiveCaption) ACanvas.Font()->SetColor(clInactiveCaption);
  const TRect client = ClientRect();
  ACanvas.Brush = {Color(), BrushStyle::solid};
  ACanvas.fillRect(client);
  TField* field = link_.Field();
  AnsiString text;
  // A copy shows the field's value. A modified or unbound picker shows the typed text. Otherwise
  // the field's value is shown, or textOf(0) for a non-null field while value_ is 0.
  if (copy) text = field && !field->IsNull() ? textOf(field->AsDateTime()) : AnsiString();
  else if (Modified() || !field) text = Text();
  else if (field->IsNull() || value_ != 0) text = field->IsNull() ? AnsiString() : textOf(field->AsDateTime());
  else text = textOf(0);
  const bool border = BorderStyle() != bsNone;
  const bool highlight = !copy && (focusedGrid || (Focused() && !CaretAllowed()));
  TRect editRect;
  GetEditRect(editRect);
  if (highlight) {
    const int inset = border ? 1 : 0;
    const TRect marked{editRect.Left + inset, editRect.Top + inset, editRect.Right, editRect.Bottom - 1 - inset};
    ACanvas.Brush = {clHighlight, BrushStyle::solid};
    ACanvas.Font()->SetColor(clHighlightText);
    ACanvas.fillRect(marked);
    ACanvas.DrawFocusRect(marked);
  }
  // With this Tag, only the background and highlight are painted.
  if (Tag() == 99999999) return true;
  const int margin = border ? 3 : focusedGrid ? 2 : 1;
  int left = margin + (insideDBGrid(this) ? 1 : 0) - (copy ? 1 : 0);
  const int right = panel_->Visible() ? GetButtonLeft() - margin : Width() - margin;
  const int width = ACanvas.textWidth(text);
  // Right-aligned text ends at right. Centred text is centred in the width left of the button: a
  // width of 100, a button of 17 and text of 40 give a left of 21.
  if (alignment_ == taRightJustify) left = right - width;
  else if (alignment_ == taCenter) left = (Width() - (panel_->Visible() ? GetButtonWidth() : 0) - width) / 2;
  ACanvas.drawTextClipped({0, 0, right, Height()}, left, border ? 3 : 1, text);
  return true;
}

// ---- the drop-down ----

bool TdcDBCustomDateTimePicker::IsDroppedDown() { return dropDown_ && dropDown_->isOpen(); }

void TdcDBCustomDateTimePicker::DropDown() {
  if (IsDroppedDown() || !CanEditValue()) return;
  applyPendingDigits();
  // The value and Modified at this point are kept so a cancelled close can restore them.
  dropValue_ = value_;
  modifiedAtDrop_ = Modified();
  // The calendar and its window are made once and kept until DoExit.
  if (!calendar_) {
    calendar_ = new TdcPopupCalendar(this);
    dropDown_ = std::make_unique<DropDownWindow>(this, calendar_);
    // A press outside while the year menu is open is the menu's; the calendar's menus take the
    // activation while they show, which is no leaving of the picker.
    dropDown_->OnPressOutside = [this](TPoint) {
      if (!(calendar_->YearMenu() && calendar_->YearMenu()->Showing())) CloseUp(true);
    };
    // The focus comes back from the menu: a later leaving must still close the calendar.
    dropDown_->OnCancelMode = [this] {
      if (calendar_->MenuShowing()) dropDown_->rearmCancelMode();
      else CloseUp(true);
    };
  }
  TdcCalendarOptions& o = calendarOptions_;
  calendar_->CalColors()->Assign(o.Colors());
  calendar_->OnCalcBoldDay = OnCalcBoldDay;
  calendar_->SetOptions(o.Options);
  // The minimum is cleared first, so the maximum is set while no minimum is in place.
  calendar_->SetMinDate(0);
  calendar_->SetMaxDate(maxDate_);
  calendar_->SetMinDate(minDate_);
  calendar_->Font()->Assign(o.Font());
  calendar_->PopupYearOptions()->Assign(o.PopupYearOptions());
  calendar_->SetFirstDayOfWeek(o.FirstDayOfWeek);
  // An empty picker offers today's date. offeringToday_ keeps Change quiet and tells CloseUp that
  // the day was offered.
  if (value_ == 0 && Text().empty()) {
    cleared_ = false;
    offeringToday_ = true;
    storeValue(wholeDays(Now()));
  }
  calendar_->SetDate(value_);
  calendar_->SetTime(value_);
  if (OnDropDown) OnDropDown(this);
  savedShowHint_ = ShowHint();
  SetShowHint(false);
  const TPoint least = calendar_->FittedSize();
  const int width = std::max(least.X, o.Width);
  const int height = std::max(least.Y, o.Height);
  const TPoint corner = ClientToScreen({0, 0});
  int left = corner.X;
  // Right alignment ends the calendar at the panel's left edge, or at the picker's right edge with
  // no button. A calendar that would pass the work area's right edge is aligned to the picker's
  // right edge instead.
  if (o.Alignment == dcdtaRight) left = corner.X + (panel_->Visible() ? panel_->Left() : Width()) - width;
  else if (o.Alignment == dcdtaCenter) left = corner.X + (Width() - width) / 2;
  if (left + width > Screen->workArea().Right) left = corner.X + Width() - width;
  dropDown_->open(width, height, left);
  selectSection();
}

void TdcDBCustomDateTimePicker::calendarChanged() {
  if (!CanEditValue() || !BeginFieldEditIfBound()) return;
  offeringToday_ = false;
  markModified();
  SetDate(calendar_->Date());
}

void TdcDBCustomDateTimePicker::CloseUp(bool Accept) {
  // closingUp_ stops a second close from running within the first.
  if (!IsDroppedDown() || closingUp_) return;
  closingUp_ = true;
  dropDown_->close();
  const bool offered = std::exchange(offeringToday_, false);
  if (Accept) {
    const TDateTime chosen = calendar_->Date();
    // An accepted date is written only if the picker is editable and either the day changed or
    // today was offered. A cancel restores the value and Modified from the drop, with
    // offeringToday_ set again during the redisplay so no change is reported.
    if (CanEditValue() && (offered || wholeDays(chosen) != wholeDays(value_)) && BeginFieldEditIfBound()) {
      markModified();
      // Set after the edit began, which read a bound picker's field again.
      const AnsiString shown = Text();
      SetDate(chosen);
      // Today taken as offered is the user's date: a picker that showed it already tells it now.
      if (offered && Text() == shown) Change();
    }
  } else {
    offeringToday_ = offered;
    value_ = dropValue_;
    redisplay();
    offeringToday_ = false;
    SetModified(modifiedAtDrop_);
  }
  if (OnCloseUp) OnCloseUp(this);
  SetShowHint(savedShowHint_);
  selectSection();
  closingUp_ = false;
}

void TdcDBCustomDateTimePicker::buttonClick() {
  // The button closes an open calendar. Otherwise it takes focus and drops down only once focus
  // has arrived.
  if (IsDroppedDown()) {
    CloseUp(true);
    return;
  }
  if (CanFocus() && !Focused()) SetFocus();
  if (Focused()) DropDown();
}
