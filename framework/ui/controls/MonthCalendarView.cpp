/*
 * Keeps the calendar's state (the selection as an anchor and an active end, the first shown month,
 * the limits and the bold-day masks) and builds a fresh MonthCalendarLayout from it whenever it
 * paints, hit-tests or locates a day. Presses and keys go first to takePress and takeKey, then
 * move the selection through moveTo, which clamps to the limits and calls showDay so the chosen
 * day comes into view. Changes to the shown months or the font, and resizes that change how many
 * months fit, run shownMonthsChanged, which asks OnDayState again and repaints.
 */
#include "framework/ui/controls/MonthCalendarView.h"

#include <QFontMetrics>
#include <cmath>
#include <memory>

#include "framework/base/DateFormat.h"
#include "framework/base/Locale.h"
#include "framework/ui/painting/CodePageFont.h"
#include "framework/ui/kernel/HandlerCall.h"
#include "framework/ui/kernel/Screen.h"
#include "framework/ui/kernel/VirtualKeys.h"

using qn::ui::CalendarHit;
using qn::ui::CalendarPart;
using qn::ui::MonthCalendarLayout;

namespace {

constexpr int weeks = 6;

// Drops the time of day, since TDateTime counts days in its whole part: 45000.75 becomes 45000.
TDateTime wholeDay(TDateTime value) { return std::floor(value); }

int yearOf(TDateTime day) {
  int year = 0;
  int month = 0;
  int dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  return year;
}

// The ISO week of a shown week, judged by its middle day whichever day the row starts with.
int weekNumber(TDateTime rowStart) {
  // middle - weekdayIndex(middle) is the Monday of the middle day's week, so thursday is that
  // week's Thursday, and the ISO week belongs to the year holding it. For example, a Thursday on 8
  // January lies 7 days past 1 January, giving 7 / 7 + 1 = 2, while one on 7 January gives 6 / 7 +
  // 1 = 1.
  TDateTime middle = rowStart + 3;
  TDateTime thursday = middle - qn::ui::weekdayIndex(middle) + 3;
  TDateTime firstOfYear = EncodeDate(yearOf(thursday), 1, 1);
  return static_cast<int>(thursday - firstOfYear) / 7 + 1;
}

}  // namespace

MonthCalendarView::MonthCalendarView(TComponent* AOwner)
    : SelfPaintedControl(AOwner),
      colors_{clWindowText, clActiveCaption, clWhite, clWhite, clInactiveCaptionText} {
  // Starts with today selected as a single day, and today's month shown first.
  anchor_ = active_ = wholeDay(Date());
  int day = 0;
  DecodeDate(anchor_, shownYear_, shownMonth_, day);
  SetTabStop(true);
  SetColor(clWindow);
  // Sized to hold one month and the today line in the current font.
  TPoint size = minimumSize();
  SetBounds(Left(), Top(), size.X, size.Y);
}

qn::ui::CalendarLayoutSettings MonthCalendarView::layoutSettings() const {
  const std::shared_ptr<const qn::ui::CodePageFont> font = qn::ui::CodePageFont::of(*Font(), Screen->PixelsPerInch());
  const QFontMetrics& metrics = font->metrics();
  // The lambda holds its own share of the font, so textWidth stays usable after this function
  // returns.
  auto width = [font](const AnsiString& text) { return font->width(QString::fromStdString(qn::ansiToUtf8(text))); };
  // Cells fit the widest of two digits and the short day names, plus 6 pixels of padding.
  int cellWidth = width("00");
  for (const AnsiString& name : Locale().ShortDayNames) cellWidth = std::max(cellWidth, width(name));
  qn::ui::CalendarLayoutSettings settings;
  settings.cellWidth = cellWidth + 6;
  settings.cellHeight = metrics.height() + 3;
  settings.firstDayOfWeek = firstDayOfWeek_;
  settings.weekNumbers = weekNumbers_;
  settings.showToday = showToday_;
  settings.textWidth = width;
  return settings;
}

MonthCalendarLayout MonthCalendarView::layout() const {
  // Built anew on each call from the current size, settings and first shown month, so no stored
  // layout can go stale.
  return MonthCalendarLayout(layoutSettings(), Width(), Height(), shownYear_, shownMonth_);
}

TPoint MonthCalendarView::minimumSize() const { return MonthCalendarLayout::minimumSize(layoutSettings()); }

CalendarHit MonthCalendarView::hitTest(TPoint point) const { return layout().hitTest(point); }

int MonthCalendarView::shownMonthCount() const { return layout().monthCount(); }

bool MonthCalendarView::withinRange(TDateTime day) const {
  // Whole days are compared, so a limit with a time part still admits its own day: maxDate 10.75
  // admits day 10.5. Zero on either side means no limit on that side.
  day = wholeDay(day);
  return (minDate_ == 0 || day >= wholeDay(minDate_)) && (maxDate_ == 0 || day <= wholeDay(maxDate_));
}

TDateTime MonthCalendarView::clampToRange(TDateTime day) const {
  day = wholeDay(day);
  if (minDate_ != 0) day = std::max(day, wholeDay(minDate_));
  if (maxDate_ != 0) day = std::min(day, wholeDay(maxDate_));
  return day;
}

void MonthCalendarView::setSelection(TDateTime start, TDateTime end) {
  start = clampToRange(start);
  // Without multi-select the end is ignored. The span is then cut from start: with MaxSelectCount
  // 7, start 100 and end 120 become 100..106.
  end = multiSelect_ ? clampToRange(end) : start;
  if (end < start) std::swap(start, end);
  end = std::min(end, start + maxSelectCount_ - 1);
  applySelection(start, end, false);
  showDay(start);
}

void MonthCalendarView::applySelection(TDateTime anchor, TDateTime active, bool byUser) {
  // Setting the same days again neither repaints nor calls the handler.
  if (anchor == anchor_ && active == active_) return;
  anchor_ = anchor;
  active_ = active;
  Invalidate();
  if (byUser) qn::ui::callHandler(OnSelectionChange, this);
}

void MonthCalendarView::moveTo(TDateTime day, bool extend) {
  day = clampToRange(day);
  if (!extend || !multiSelect_) {
    applySelection(day, day, true);
  } else {
    // The range may hold MaxSelectCount days at most; the moving end stops there.
    TDateTime limit = maxSelectCount_ - 1;
    // For example, anchor 100 with MaxSelectCount 7 keeps the active end within 94..106. The day
    // was clamped to the limits first and the anchor lies inside them, so the result stays inside
    // too.
    day = std::clamp(day, anchor_ - limit, anchor_ + limit);
    applySelection(anchor_, day, true);
  }
  // showDay brings the moved end into view, so keys that leave the shown months move the calendar
  // along.
  showDay(day);
}

void MonthCalendarView::setMultiSelect(bool value) {
  multiSelect_ = value;
  // Switching off collapses the selection onto the anchor, without telling OnSelectionChange.
  if (!value) applySelection(anchor_, anchor_, false);
}

void MonthCalendarView::SetMaxSelectCount(int value) {
  // Values below one are raised to one.
  maxSelectCount_ = std::max(1, value);
  // end - start is one less than the day count: 10 selected days (span 9) under a new count of 7
  // are cut back to the first 7.
  if (selectionEnd() - selectionStart() >= maxSelectCount_) setSelection(selectionStart(), selectionEnd());
}

void MonthCalendarView::setRange(TDateTime minDate, TDateTime maxDate) {
  minDate_ = minDate;
  maxDate_ = maxDate;
  // setSelection clamps both ends into the new limits; a selection already inside them is left
  // alone.
  if (!withinRange(anchor_) || !withinRange(active_)) setSelection(selectionStart(), selectionEnd());
  Invalidate();
}

void MonthCalendarView::setDayStates(bool value) {
  dayStates_ = value;
  refreshDayStates();
}

void MonthCalendarView::refreshDayStates() {
  boldDays_.clear();
  // Recorded even when nothing is asked, so BoundsChanged can tell when the number of shown months
  // differs from the last refresh.
  askedCount_ = shownMonthCount();
  if (dayStates_ && OnDayState) {
    MonthCalendarLayout shown = layout();
    for (int index = 0; index < shown.monthCount(); ++index) {
      int year = 0;
      int month = 0;
      shown.monthAt(index, year, month);
      // Masks are pushed in month-index order, so boldDays_[i] belongs to the month at layout
      // index i.
      boldDays_.push_back(OnDayState(year, month));
    }
  }
  Invalidate();
}

bool MonthCalendarView::isBold(TDateTime day) const {
  int index = 0;
  int row = 0;
  int column = 0;
  MonthCalendarLayout shown = layout();
  // A day that is not shown, or whose month has no mask (day states off), is never bold.
  if (!shown.findDay(wholeDay(day), index, row, column) || index >= static_cast<int>(boldDays_.size())) return false;
  int year = 0;
  int month = 0;
  int dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  // Day d reads bit d - 1, so the 5th tests 0x10.
  return (boldDays_[index] >> (dayOfMonth - 1)) & 1;
}

void MonthCalendarView::setWeekNumbers(bool value) {
  weekNumbers_ = value;
  shownMonthsChanged();
}

void MonthCalendarView::setShowToday(bool value) {
  showToday_ = value;
  shownMonthsChanged();
}

void MonthCalendarView::setTodayCircle(bool value) {
  todayCircle_ = value;
  Invalidate();
}

void MonthCalendarView::setFirstDayOfWeek(int value) {
  // Values outside 0..6 are pinned to the nearest end.
  firstDayOfWeek_ = std::clamp(value, 0, 6);
  Invalidate();
}

void MonthCalendarView::setColor(CalendarColor part, TColor value) {
  colors_[static_cast<size_t>(part)] = value;
  Invalidate();
}

void MonthCalendarView::setShownMonth(int year, int month) {
  // Month overflow folds into the year: (2024, 13) gives 2025 * 12, so January 2025, and (2024, 0)
  // gives December 2023. The early return compares the values as passed.
  int months = year * 12 + month - 1;
  if (year == shownYear_ && month == shownMonth_) return;
  shownYear_ = months / 12;
  shownMonth_ = months % 12 + 1;
  shownMonthsChanged();
}

void MonthCalendarView::showDay(TDateTime day) {
  int index = 0;
  int row = 0;
  int column = 0;
  // Nothing moves while the day is already shown.
  if (layout().findDay(day, index, row, column)) return;
  int year = 0;
  int month = 0;
  int dayOfMonth = 0;
  DecodeDate(day, year, month, dayOfMonth);
  // A day before the first shown month makes its month the first one.
  if (year * 12 + month < shownYear_ * 12 + shownMonth_) {
    setShownMonth(year, month);
  } else {
    // A later day's month becomes the last shown month: with three months shown, a day in June
    // makes April the first.
    int months = year * 12 + month - 1 - (shownMonthCount() - 1);
    setShownMonth(months / 12, months % 12 + 1);
  }
}

void MonthCalendarView::shownMonthsChanged() {
  refreshDayStates();
}

void MonthCalendarView::BoundsChanged() {
  SelfPaintedControl::BoundsChanged();
  // Only a resize that changes how many months fit asks OnDayState again.
  if (shownMonthCount() != askedCount_) shownMonthsChanged();
}

void MonthCalendarView::FontChanged() {
  SelfPaintedControl::FontChanged();
  // A new font changes the cell size, and with it possibly the number of months, so the bold days
  // are always asked again.
  shownMonthsChanged();
}

// Asks for the arrow keys, which KeyDown uses to move the selection.
TWantedKeys MonthCalendarView::WantedKeys() const { return {wkArrows}; }

// By default nothing is taken, so the control handles every press and key.
bool MonthCalendarView::takePress(const CalendarHit&, TMouseButton, TShiftState, TPoint) { return false; }

bool MonthCalendarView::takeKey(WORD&, TShiftState) { return false; }

void MonthCalendarView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  SelfPaintedControl::MouseDown(Button, Shift, X, Y);
  CalendarHit hit = hitTest(Point(X, Y));
  // takePress sees presses of every button; after it, only left presses are handled here.
  if (takePress(hit, Button, Shift, Point(X, Y)) || Button != mbLeft) return;
  switch (hit.part) {
    case CalendarPart::previousButton:
    case CalendarPart::nextButton: {
      int step = hit.part == CalendarPart::nextButton ? monthStep_ : -monthStep_;
      // Counts months since year 0: from January 2024, a step of -1 gives 2023 * 12 + 11, which is
      // December 2023.
      int months = shownYear_ * 12 + shownMonth_ - 1 + step;
      setShownMonth(months / 12, months % 12 + 1);
      break;
    }
    // A click on a day cell or the today line moves the selection there, and Shift extends it from
    // the anchor.
    case CalendarPart::day:
    case CalendarPart::today:
      // Days outside the limits cannot be chosen.
      if (withinRange(hit.date())) moveTo(hit.date(), Shift.Contains(ssShift));
      break;
    default:
      break;
  }
}

void MonthCalendarView::KeyDown(WORD& Key, TShiftState Shift) {
  SelfPaintedControl::KeyDown(Key, Shift);
  // Key 0 means the base class or a subclass has already consumed the key.
  if (Key == 0 || takeKey(Key, Shift)) return;
  // Moves start from the active end, so with Shift the range grows or shrinks while the anchor
  // stays.
  TDateTime day = active_;
  switch (Key) {
    case VK_LEFT: day -= 1; break;
    case VK_RIGHT: day += 1; break;
    case VK_UP: day -= 7; break;
    case VK_DOWN: day += 7; break;
    // Page Up and Page Down move by a month; Home and End go to the first and last day of the
    // active day's month.
    case VK_PRIOR: day = IncMonth(day, -1); break;
    case VK_NEXT: day = IncMonth(day, 1); break;
    case VK_HOME: {
      int year = 0;
      int month = 0;
      int dayOfMonth = 0;
      DecodeDate(day, year, month, dayOfMonth);
      day = EncodeDate(year, month, 1);
      break;
    }
    case VK_END: {
      int year = 0;
      int month = 0;
      int dayOfMonth = 0;
      DecodeDate(day, year, month, dayOfMonth);
      day = EncodeDate(year, month, DaysInAMonth(year, month));
      break;
    }
    default:
      // Other keys return with Key untouched.
      return;
  }
  // Marks the key as handled.
  Key = 0;
  moveTo(day, Shift.Contains(ssShift));
}

void MonthCalendarView::Paint() {
  Canvas& c = canvas();
  c.SetFont(Font());
  c.Brush.Style = BrushStyle::solid;
  c.Brush.Color = Color();
  // The client area takes the control colour before the months paint over it.
  c.fillRect(ClientRect());
  MonthCalendarLayout shown = layout();
  for (int index = 0; index < shown.monthCount(); ++index) paintMonth(c, shown, index);

  // Draws a filled triangle one pixel column at a time: half = height / 4 + 1 columns, with column
  // i spanning 2 * (half - i) + 1 pixels about the middle. A 16-pixel button thus gets columns of
  // 11, 9, 7, 5 and 3 pixels, and pointsRight decides on which side the short columns lie.
  auto arrow = [&c](const TRect& r, bool pointsRight) {
    // fillRect paints with the brush, so the brush takes the pen colour set before each call.
    c.Brush.Color = c.Pen.Color;
    int middle = (r.Top + r.Bottom) / 2;
    int half = r.Height() / 4 + 1;
    for (int i = 0; i < half; ++i) {
      int x = pointsRight ? r.Left + r.Width() / 2 - half / 2 + i : r.Left + r.Width() / 2 + half / 2 - i;
      c.fillRect(Rect(x, middle - (half - i), x + 1, middle + (half - i) + 1));
    }
  };
  // The arrows are drawn after the months so that the title fills cannot cover them.
  c.Pen.Color = color(CalendarColor::titleText);
  arrow(shown.previousButton(), false);
  arrow(shown.nextButton(), true);

  TRect todayLine = shown.todayRect();
  if (!todayLine.IsEmpty()) {
    // A clear brush leaves the background behind the text untouched.
    c.Brush.Style = BrushStyle::clear;
    c.Font()->SetColor(color(CalendarColor::text));
    int markWidth = 0;
    if (todayCircle_) {
      // The mark is as wide as the line is high, and the text starts after it.
      markWidth = todayLine.Height();
      c.Pen.Color = clRed;
      c.drawRectangle(Rect(todayLine.Left, todayLine.Top + 2, todayLine.Left + markWidth - 4, todayLine.Bottom - 2));
    }
    c.drawText(todayLine.Left + markWidth, todayLine.Top + 2, "Today: " + FormatDateTime("ddddd", Date()));
  }
  SelfPaintedControl::Paint();
}

void MonthCalendarView::paintMonth(Canvas& c, const MonthCalendarLayout& shown, int index) {
  int year = 0;
  int month = 0;
  shown.monthAt(index, year, month);
  c.Brush.Style = BrushStyle::solid;
  c.Brush.Color = color(CalendarColor::monthBackground);
  c.fillRect(shown.monthRect(index));
  c.Brush.Color = color(CalendarColor::titleBackground);
  c.fillRect(shown.titleRect(index));

  c.Brush.Style = BrushStyle::clear;
  c.Font()->SetColor(color(CalendarColor::titleText));
  TRect name = shown.monthNameRect(index);
  // LongMonthNames counts from 0, so month 1 takes entry 0.
  c.drawText(name.Left, name.Top, Locale().LongMonthNames[month - 1]);
  TRect yearText = shown.yearRect(index);
  c.drawText(yearText.Left, yearText.Top, std::to_string(year));

  TRect names = shown.dayNamesRect(index);
  // Day names use the title background colour as their text colour.
  c.Font()->SetColor(color(CalendarColor::titleBackground));
  for (int column = 0; column < 7; ++column) {
    // firstDayOfWeek counts from Monday, and the + 1 shifts it into the name list's order: with
    // Sunday (6) first, column 0 takes name 0; with Monday (0) first, it takes name 1.
    const AnsiString& dayName = Locale().ShortDayNames[(firstDayOfWeek_ + column + 1) % 7];
    // Each column edge is computed from the full width, so rounding does not add up: a 170-pixel
    // strip splits at 24, 48, 72, 97, 121, 145 and 170.
    TRect cell = Rect(names.Left + column * names.Width() / 7, names.Top, names.Left + (column + 1) * names.Width() / 7, names.Bottom);
    c.drawText(cell, dayName, textCentre | textSingleLine | textVerticalCentre);
  }
  c.Pen.Color = color(CalendarColor::titleBackground);
  c.moveTo(names.Left, names.Bottom);
  c.drawLineTo(names.Right, names.Bottom);

  // Taken once, so every cell of this month compares against the same day.
  TDateTime today = wholeDay(Date());
  for (int row = 0; row < weeks; ++row) {
    TDateTime first = 0;
    TDateTime last = 0;
    // A single | runs both lookups, and a row gets a week number when either end cell holds a day.
    bool rowShown = shown.dayInCell(index, row, 0, first) | shown.dayInCell(index, row, 6, last);
    if (weekNumbers_ && rowShown) {
      TRect cell = shown.weekNumberCell(index, row);
      c.Font()->SetColor(color(CalendarColor::titleBackground));
      c.drawText(cell, std::to_string(weekNumber(first)), textCentre | textSingleLine | textVerticalCentre);
    }
    for (int column = 0; column < 7; ++column) {
      TDateTime day = 0;
      // Blank cells, meaning neighbouring months' days that are not trailing days, are skipped.
      if (!shown.dayInCell(index, row, column, day)) continue;
      int dayYear = 0;
      int dayMonth = 0;
      int dayOfMonth = 0;
      DecodeDate(day, dayYear, dayMonth, dayOfMonth);
      TRect cell = shown.dayCell(index, row, column);
      // Both ends of the selection are inclusive.
      bool selected = day >= selectionStart() && day <= selectionEnd();
      if (selected) {
        c.Brush.Style = BrushStyle::solid;
        c.Brush.Color = color(CalendarColor::titleBackground);
        c.fillRect(cell);
      }
      c.Brush.Style = BrushStyle::clear;
      bool trailing = dayMonth != month;
      // Selected days take the month background colour, so they show against the title-coloured
      // fill; trailing days take their own colour.
      c.Font()->SetColor(selected ? color(CalendarColor::monthBackground)
                         : trailing ? color(CalendarColor::trailingText)
                                    : color(CalendarColor::text));
      // Only the month's own days can be bold, since the mask belongs to this month.
      c.Font()->SetStyle(!trailing && isBold(day) ? TFontStyles{fsBold} : TFontStyles{});
      c.drawText(cell, std::to_string(dayOfMonth), textCentre | textSingleLine | textVerticalCentre);
      if (day == today && todayCircle_) {
        c.Pen.Color = clRed;
        c.drawRectangle(cell);
      }
    }
  }
  // Resets the style so later text, such as the today line, is not drawn bold.
  c.Font()->SetStyle({});
}
