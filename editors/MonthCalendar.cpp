/*
 * Implements TdcMonthCalendar over MonthCalendarView. It keeps its own value_ (date and time), a
 * selected range rangeStart_ to rangeEnd_, and MinDate/MaxDate limits where 0 means no limit; it
 * shows the day in the view through setDate. Each programmatic change of value goes through
 * showValue, which clamps to the limits and collapses the range to one day. User actions such as
 * keys, navigation buttons, menus, the year box and presses on days outside the limits then raise
 * OnChange. The view reports selections back through selectionChanged and asks for bold days
 * through dayState. The month menu is made once; the year menu is rebuilt from PopupYearOptions on
 * every opening.
 */
#include "editors/MonthCalendar.h"

#include <algorithm>
#include <cmath>

#include "datagrid/Intl.h"
#include "editors/DateTimeError.h"
#include "framework/base/ClassRegistry.h"
#include "framework/base/DateFormat.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/UnitLifecycle.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/dialogs/InputBox.h"
#include "framework/ui/menus/MenuItem.h"
#include "framework/ui/kernel/VirtualKeys.h"

using qn::ui::CalendarHit;
using qn::ui::CalendarPart;

namespace {

// Registers the class by name when this unit is initialised.
UnitRegistration unit("editors/MonthCalendar", {}, [] { RegisterClass<TdcMonthCalendar>(); });

TDateTime wholeDays(TDateTime Value) { return std::trunc(Value); }
// std::trunc rounds toward zero and fabs makes the fraction positive, so -1.25 gives -1 whole days
// and 0.25 of a day.
TDateTime timeOfDay(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

// Colour indexes 1 to 5 map to the view's parts 0 to 4; index 0 is the control's own Color.
CalendarColor partOf(int index) { return static_cast<CalendarColor>(index - 1); }

}  // namespace

void TdcMonthCalendar::PublishProperties(PropertyPublisher<TdcMonthCalendar>& publish) {
  using Self = TdcMonthCalendar;
  publish.Float("Date", &Self::Date, &Self::SetDate);
  publish.Float("Time", &Self::Time, &Self::SetTime);
  publish.Float("MinDate", &Self::MinDate, &Self::SetMinDate);
  publish.Float("MaxDate", &Self::MaxDate, &Self::SetMaxDate);
  publish.Integer("MaxSelectCount", &Self::MaxSelectCount, &Self::SetMaxSelectCount);
  publish.Set("Options", kdcMonthOptionType, &Self::Options, &Self::SetOptions);
  publish.Enumeration("FirstDayOfWeek", kdcCalDayOfWeekType, &Self::FirstDayOfWeek, &Self::SetFirstDayOfWeek);
  // Both object setters copy into the owned object with Assign rather than replacing it.
  publish.Object("CalColors", [](Self& c) { return c.CalColors(); },
                 [](Self& c, TdcDateTimeColors* v) { c.CalColors()->Assign(v); });
  publish.Object("PopupYearOptions", [](Self& c) { return c.PopupYearOptions(); },
                 [](Self& c, TdcPopupYearOptions* v) { c.PopupYearOptions()->Assign(v); });
  publish.Event("OnChange", &Self::OnChange, &Self::OnChange);
  publish.Event("OnCalcBoldDay", &Self::OnCalcBoldDay, &Self::OnCalcBoldDay);
}

TdcMonthCalendar::TdcMonthCalendar(TComponent* AOwner)
    : MonthCalendarView(AOwner), value_(Now()), monthMenu_(new TCalendarPopupMenu(this)) {
  SetColor(clWindow);
  SetTabStop(true);
  SetMaxSelectCount(31);
  // Later changes in CalColors reach the control or the view through this callback.
  colors_.OnColorChange = [this](int index, TColor value) {
    if (index == 0) SetColor(value);
    else setColor(partOf(index), value);
  };
  // Pushes the initial part colours, which the callback only sends on change.
  for (int i = 1; i <= 5; ++i) setColor(partOf(i), colors_.Color(i));
  OnDayState = [this](int year, int month) { return dayState(year, month); };
  OnSelectionChange = [this](TObject*) { selectionChanged(); };
  // Applies the default option flags to the view and shows value_.
  SetOptions(options_);
  for (int month = 1; month <= 12; ++month) {
    auto* item = new TMenuItem(monthMenu_);
    item->SetCaption(Locale().LongMonthNames[month - 1]);
    // A month item keeps the shown year, and withYearMonth clamps the day to the chosen month.
    item->OnClick = [this, month](TObject*) {
      showValue(withYearMonth(shownYear(), month));
      qn::ui::callChangeHandler(OnChange, this);
    };
    monthMenu_->Items()->Add(item);
  }
  // The height starts at the view's minimum; the width is 155.
  SetBounds(0, 0, 155, minimumSize().Y);
  showValue(value_);
}

TPoint TdcMonthCalendar::FittedSize() const {
  // A single border adds 2 pixels to each dimension.
  const int border = BorderStyle() == bsSingle ? 2 : 0;
  const TPoint least = minimumSize();
  return {least.X + border, least.Y + border};
}

void TdcMonthCalendar::fitSize() {
  const TPoint least = FittedSize();
  // Only grows the control; a size already large enough is kept.
  SetBounds(Left(), Top(), std::max(Width(), least.X), std::max(Height(), least.Y));
}

void TdcMonthCalendar::BorderChanged() {
  // The size is fitted before the base class reacts to the border change.
  fitSize();
  MonthCalendarView::BorderChanged();
}

void TdcMonthCalendar::FontChanged() {
  fitSize();
  MonthCalendarView::FontChanged();
}

void TdcMonthCalendar::Paint() {
  MonthCalendarView::Paint();
  // Only a single border gets a frame, drawn in the window-frame colour around the client area.
  if (BorderStyle() != bsSingle) return;
  Canvas& c = canvas();
  c.Brush.Style = BrushStyle::solid;
  c.Brush.Color = clWindowFrame;
  c.frameRect(ClientRect());
}

void TdcMonthCalendar::SetOptions(TdcMonthOptions Value) {
  options_ = Value;
  setDayStates(Value.Contains(mdoDayState));
  setWeekNumbers(Value.Contains(mdoWeekNumbers));
  // The No options are inverted: mdoNoToday set means setShowToday(false).
  setShowToday(!Value.Contains(mdoNoToday));
  setTodayCircle(!Value.Contains(mdoNoTodayCircle));
  setMultiSelect(Value.Contains(mdoMultiSelect));
  // The control made again takes back the range the user had selected.
  if (multiSelect() && rangeEnd_ > rangeStart_) setSelection(rangeStart_, rangeEnd_);
  else showValue(value_);
}

void TdcMonthCalendar::SetFirstDayOfWeek(TdcCalDayOfWeek Value) {
  firstDay_ = Value;
  // The locale default is passed as 6; any other value passes its enumerator number unchanged.
  setFirstDayOfWeek(Value == dcdowLocaleDefault ? 6 : static_cast<int>(Value));
}

bool TdcMonthCalendar::outsideLimits(TDateTime Day) const {
  // A zero limit is ignored, and comparison is by whole days.
  return (MaxDate() != 0 && DayAfter(Day, MaxDate())) || (MinDate() != 0 && DayBefore(Day, MinDate()));
}

TDateTime TdcMonthCalendar::clampDay(TDateTime Value) const {
  // The time of day is kept: with MaxDate 45000.0, a value of 45010.75 becomes 45000.75.
  if (MaxDate() != 0 && DayAfter(Value, MaxDate())) return wholeDays(MaxDate()) + timeOfDay(Value);
  if (MinDate() != 0 && DayBefore(Value, MinDate())) return wholeDays(MinDate()) + timeOfDay(Value);
  // With no MinDate, any negative value becomes that fixed date, with the same time of day.
  if (MinDate() == 0 && Value < 0) return EncodeDate(1899, 12, 31) + timeOfDay(Value);
  return Value;
}

void TdcMonthCalendar::showValue(TDateTime Value) {
  value_ = clampDay(Value);
  // The range collapses to the value's day and is marked as not changed by the user.
  rangeStart_ = rangeEnd_ = wholeDays(value_);
  rangeChanged_ = false;
  setDate(rangeStart_);
}

void TdcMonthCalendar::SetDate(TDateTime Value) {
  // The day comes from Value and the time from the current value: 45000.5 and 45003.2 give
  // 45003.5.
  const TDateTime next = wholeDays(Value) + timeOfDay(value_);
  // Only a new, non-zero value is checked against the limits; showValue clamps it in every case.
  if (next != value_ && next != 0) CheckDateWithinLimits(next, MinDate(), MaxDate());
  showValue(next);
}

// Replaces only the time part; the day and the range stay as they are.
void TdcMonthCalendar::SetTime(TDateTime Value) { value_ = wholeDays(value_) + timeOfDay(Value); }

void TdcMonthCalendar::SetMaxDate(TDateTime Value) {
  // The order check runs before the equality test, and only when both limits are set.
  if (Value != 0 && MinDate() != 0 && DayBefore(Value, MinDate())) RaiseDateBelowMinimum(MinDate());
  if (Value == MaxDate()) return;
  setRange(MinDate(), Value);
  // Showing the value again clamps it into the new range.
  showValue(value_);
}

void TdcMonthCalendar::SetMinDate(TDateTime Value) {
  if (Value != 0 && MaxDate() != 0 && DayAfter(Value, MaxDate())) RaiseDateAboveMaximum(MaxDate());
  if (Value == MinDate()) return;
  setRange(Value, MaxDate());
  showValue(value_);
}

void TdcMonthCalendar::selectionChanged() {
  // Days before MinDate are raised to MinDate's day; the view's selection is not checked against
  // MaxDate here.
  auto raised = [this](TDateTime day) {
    return MinDate() != 0 && DayBefore(day, MinDate()) ? wholeDays(MinDate()) : day;
  };
  const TDateTime start = raised(selectionStart());
  const TDateTime end = multiSelect() ? raised(selectionEnd()) : start;
  // rangeChanged_ is set only in multi-select mode, and only when the range differs from the
  // stored one.
  if (start != rangeStart_ || end != rangeEnd_) rangeChanged_ = multiSelect();
  rangeStart_ = start;
  rangeEnd_ = end;
  // A one-day selection becomes the value, keeping its time of day.
  if (start == end) value_ = start + timeOfDay(value_);
  // In multi-select mode, OnChange is not raised here.
  if (!multiSelect()) qn::ui::callChangeHandler(OnChange, this);
}

std::uint32_t TdcMonthCalendar::dayState(int Year, int Month) {
  std::uint32_t mask = 0;
  // The mask is empty without a handler or without mdoDayState.
  if (!OnCalcBoldDay || !options_.Contains(mdoDayState)) return mask;
  for (int day = 1; day <= DaysInAMonth(Year, Month); ++day) {
    bool accept = false;
    OnCalcBoldDay(this, EncodeDate(Year, Month, day), Month, day, Year, accept);
    // Day d sets bit d-1, so accepting days 1 and 3 gives 5.
    if (accept) mask |= std::uint32_t{1} << (day - 1);
  }
  return mask;
}

TDateTime TdcMonthCalendar::withYearMonth(int Year, int Month) const {
  int year, month, day;
  DecodeDate(value_, year, month, day);
  // The day is clamped to the month's length: 31 January moved to February 2023 becomes the 28th,
  // with the time kept.
  return EncodeDate(Year, Month, std::min(day, DaysInAMonth(Year, Month))) + timeOfDay(value_);
}

void TdcMonthCalendar::moveByMonths(int Months) {
  TDateTime next = IncMonth(value_, Months);
  // A move past a limit lands on the limit and beeps; OnChange is raised either way.
  if (outsideLimits(next)) {
    next = clampDay(next);
    Beep();
  }
  showValue(next);
  qn::ui::callChangeHandler(OnChange, this);
}

// ---- the mouse ----

bool TdcMonthCalendar::takePress(const CalendarHit& hit, TMouseButton Button, TShiftState Shift, TPoint point) {
  // Cleared on every press so that only this press can make MouseUp skip the view.
  pressOutside_ = false;
  if (Button != mbLeft) return false;
  switch (hit.part) {
    case CalendarPart::day: {
      const TDateTime day = hit.date();
      // Days inside the limits are left to the view; a day outside them is clamped by showValue
      // and marked so that the release is swallowed.
      if (!outsideLimits(day)) return false;
      pressOutside_ = true;
      showValue(day);
      qn::ui::callChangeHandler(OnChange, this);
      return true;
    }
    case CalendarPart::nextButton:
    case CalendarPart::previousButton:
      moveByMonths(hit.part == CalendarPart::nextButton ? monthStep() : -monthStep());
      return true;
    case CalendarPart::titleMonth: {
      BuildMonthMenu();
      const TPoint at = ClientToScreen(point);
      monthMenu_->Popup(at.X, at.Y);
      return true;
    }
    case CalendarPart::titleYear: {
      BuildYearMenu();
      const TPoint at = ClientToScreen(point);
      yearMenu_->Popup(at.X, at.Y);
      return true;
    }
    default: return false;
  }
}

void TdcMonthCalendar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  MonthCalendarView::MouseDown(Button, Shift, X, Y);
  const CalendarHit hit = hitTest({X, Y});
  // The event gets the hit's date parts after the view has handled the press.
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y, hit.month, hit.day, hit.year);
}

void TdcMonthCalendar::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const CalendarHit hit = hitTest({X, Y});
  // The event fires before the view sees the release, including after a press outside the limits.
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y, hit.month, hit.day, hit.year);
  if (pressOutside_) {
    pressOutside_ = false;
    return;
  }
  MonthCalendarView::MouseUp(Button, Shift, X, Y);
}

void TdcMonthCalendar::MouseMove(TShiftState Shift, int X, int Y) {
  MonthCalendarView::MouseMove(Shift, X, Y);
  const CalendarHit hit = hitTest({X, Y});
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y, hit.month, hit.day, hit.year);
}

void TdcMonthCalendar::FocusWhenVisible() {
  if (Visible() && CanFocus()) SetFocus();
}

// ---- the menus ----

void TdcMonthCalendar::BuildMonthMenu() {
  int year, month, day;
  DecodeDate(value_, year, month, day);
  for (int m = 1; m <= 12; ++m) {
    TMenuItem* item = monthMenu_->Items()->Items(m - 1);
    // The check follows the view's shown month, while enabling tests that month with value_'s day
    // and time.
    item->SetChecked(m == shownMonth());
    item->Enabled = !outsideLimits(withYearMonth(shownYear(), m));
  }
}

void TdcMonthCalendar::BuildYearMenu() {
  // Made anew each time: the options may have changed.
  delete yearMenu_;
  yearMenu_ = new TCalendarPopupMenu(this);
  TMenuItem* root = yearMenu_->Items();
  int year, month, day;
  DecodeDate(value_, year, month, day);
  const TdcPopupYearOptions& o = yearOptions_;
  if (o.ShowEditYear) {
    auto* edit = new TMenuItem(yearMenu_);
    edit->SetCaption(dcIntlDefaults->MonthCalendar()->PopupYearLabel);
    edit->OnClick = [this](TObject*) { EditYear(); };
    root->Add(edit);
    auto* line = new TMenuItem(yearMenu_);
    line->SetCaption("-");
    root->Add(line);
  }
  // For example, 3 columns of 5 years give 15 items starting at StartYear.
  const int count = o.NumberColumns * o.YearsPerColumn;
  for (int i = 0; i < count; ++i) {
    const int y = o.StartYear + i;
    auto* item = new TMenuItem(yearMenu_);
    item->SetCaption(std::to_string(y));
    // With 5 years per column, items 5 and 10 start columns; with the edit entry shown, the first
    // year also starts a column unless columns hold one year.
    item->StartsColumn = (i > 0 && o.YearsPerColumn > 0 && i % o.YearsPerColumn == 0) ||
                         (i == 0 && o.ShowEditYear && o.YearsPerColumn != 1);
    item->SetChecked(y == year);
    // An item is disabled when the year with value_'s month and day would fall outside the limits.
    item->Enabled = !outsideLimits(withYearMonth(y, month));
    item->OnClick = [this, y](TObject*) {
      int yy, mm, dd;
      // The month is read when the item is clicked, not when the menu was built.
      DecodeDate(value_, yy, mm, dd);
      showValue(withYearMonth(y, mm));
      qn::ui::callChangeHandler(OnChange, this);
    };
    root->Add(item);
  }
}

void TdcMonthCalendar::EditYear() {
  int year, month, day;
  DecodeDate(value_, year, month, day);
  // The lowest and highest years that give a date within the limits with the shown month and day.
  int low = 1, high = 9999;
  const bool hasLow = MinDate() != 0, hasHigh = MaxDate() != 0;
  if (hasLow) {
    int y, m, d;
    DecodeDate(MinDate(), y, m, d);
    low = y + ((month < m || (month == m && day < d)) ? 1 : 0);
  }
  if (hasHigh) {
    int y, m, d;
    DecodeDate(MaxDate(), y, m, d);
    high = y - ((month > m || (month == m && day > d)) ? 1 : 0);
  }
  AnsiString caption = dcIntlDefaults->MonthCalendar()->EnterYearPrompt;
  AnsiString prompt = "Enter New Year:";
  if (hasLow && hasHigh) caption += " (" + std::to_string(low) + "-" + std::to_string(high) + ")";
  else if (hasLow) caption += " (>=" + std::to_string(low) + ")";
  else if (hasHigh) caption += " (<=" + std::to_string(high) + ")";
  else prompt = "";
  AnsiString shown = std::to_string(year);
  for (;;) {
    const std::optional<AnsiString> answer = qn::ui::showInputBox({caption, prompt, shown});
    // Cancelling the box leaves the value unchanged.
    if (!answer) return;
    int typed = 0;
    // Text that is not a number asks again with the previous suggestion.
    if (!TryStrToInt(*answer, typed)) continue;
    // A year out of range asks again, suggesting the nearest bound.
    if (typed < low) {
      shown = std::to_string(low);
      continue;
    }
    if (typed > high) {
      shown = std::to_string(high);
      continue;
    }
    showValue(withYearMonth(typed, month));
    qn::ui::callChangeHandler(OnChange, this);
    return;
  }
}

// ---- the keys ----

bool TdcMonthCalendar::takeKey(WORD& Key, TShiftState Shift) {
  TDateTime next;
  switch (Key) {
    case VK_PRIOR: next = IncMonth(value_, -1); break;
    case VK_NEXT: next = IncMonth(value_, 1); break;
    // Arrow keys move by whole days, so the time of day is kept.
    case VK_LEFT: next = value_ - 1; break;
    case VK_RIGHT: next = value_ + 1; break;
    case VK_UP: next = value_ - 7; break;
    case VK_DOWN: next = value_ + 7; break;
    default: return false;
  }
  // A range grows or shrinks by the view's own handling.
  if (multiSelect() && Shift.Contains(ssShift)) return false;
  // The key is zeroed so the view does not move the date a second time.
  Key = 0;
  SetDate(next);
  qn::ui::callChangeHandler(OnChange, this);
  return true;
}
