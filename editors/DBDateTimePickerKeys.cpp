// The date-time picker's keys: moving between sections, stepping a section, Home and End on it,
// typing digits and letters into it, deleting, and the keys a picker inside the library's grid
// hands to the grid.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DateTimeError.h"
#include "editors/PopupCalendar.h"
#include "framework/base/Locale.h"
#include "framework/db/DateTimeFields.h"
#include "framework/ui/Beep.h"
#include "framework/ui/kernel/KeyboardState.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// Each section editor changes one of these fields and hands all seven back to storeParts, which
// puts them together again.
struct Parts {
  int year, month, day, hour, minute, second, msec;
  explicit Parts(TDateTime value) {
    DecodeDate(value, year, month, day);
    DecodeTime(value, hour, minute, second, msec);
  }
};

// trunc goes toward zero, so the fraction of a negative value is negative; fabs makes it a
// positive time. For example, -1.25 gives the day -1 and the time 0.25.
TDateTime wholeDays(TDateTime Value) { return std::trunc(Value); }
TDateTime timeOfDay(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

// An empty name never matches. The cast to unsigned char keeps toupper defined for characters
// above 127.
bool startsWithLetter(const AnsiString& name, char letter) {
  return !name.empty() && std::toupper(static_cast<unsigned char>(name[0])) == std::toupper(static_cast<unsigned char>(letter));
}

// 0 Sunday .. 6 Saturday, as DayOfWeek - 1.
int weekdayIndex(TDateTime date) { return DayOfWeek(date) - 1; }

// The upper-case letters that choose the morning and the afternoon in an AM/PM section: A and P,
// or with the "ampm" token the first letters of the locale's strings.
std::pair<char, char> amPmLetters(const DateTimeSection& Section) {
  const LocaleSettings& locale = Locale();
  // Only the four-character token reads the locale, and only when both strings are non-empty,
  // because an empty string has no first letter to take.
  if (Section.token.size() == 4 && !locale.TimeAMString.empty() && !locale.TimePMString.empty())
    return {static_cast<char>(std::toupper(static_cast<unsigned char>(locale.TimeAMString[0]))),
            static_cast<char>(std::toupper(static_cast<unsigned char>(locale.TimePMString[0])))};
  return {'A', 'P'};
}

// Whether the letter acts in the AM/PM section: one of its two, or any when both start alike.
bool isAmPmLetter(const DateTimeSection& Section, char Letter) {
  const auto [am, pm] = amPmLetters(Section);
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
  // When both letters are the same, no letter could choose a half, so typeLetter treats every
  // letter as a toggle.
  return am == pm || upper == am || upper == pm;
}

// The keys an editable picker acts on itself: moving between its sections, stepping them, and
// deleting. Every other key is the form's (Tab, Enter, Escape, F1 for help, the menu key).
bool isPickersOwnKey(WORD Key) {
  // KeyDown zeroes these keys only on a picker that cannot be edited, so they never reach the form
  // while they would do nothing.
  switch (Key) {
    case VK_SPACE: case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
    case VK_HOME: case VK_END: case VK_DELETE: case VK_BACK:
      return true;
    default:
      return false;
  }
}

}  // namespace

TdcCustomDBGrid* TdcDBCustomDateTimePicker::parentDBGrid() const {
  // The class-name check runs first, so the cast is tried only on a grid. A picker with no parent,
  // or with any other parent, gets null.
  return ClassInheritsFromName(Parent() ? Parent()->ClassInfo() : nullptr, "TdcDBGrid")
             ? dynamic_cast<TdcCustomDBGrid*>(Parent())
             : nullptr;
}

TWantedKeys TdcDBCustomDateTimePicker::WantedKeys() const {
  // Arrows are always the picker's. Escape and Return are asked for only while there is something
  // for them to close, take back or apply. Inside the grid, Return is always asked for, and Tab
  // too when the grid moves between cells with it.
  TWantedKeys keys = TCustomEdit::WantedKeys();
  keys.Include(wkArrows);
  auto* self = const_cast<TdcDBCustomDateTimePicker*>(this);
  if (self->IsDroppedDown() || Modified() || typing_) keys.Include(wkEscape);
  if (self->IsDroppedDown() || typing_) keys.Include(wkReturn);
  if (const TdcCustomDBGrid* grid = self->parentDBGrid()) {
    keys.Include(wkReturn);
    if (grid->DBOptions().Contains(dgTabs)) keys.Include(wkTab);
  }
  return keys;
}

// Returns true when the key went to the grid, was F2, or was dropped by the grid's own OnKeyDown
// handler. On false, KeyDown handles the key itself.
bool TdcDBCustomDateTimePicker::gridKeyDown(WORD& Key, TShiftState Shift) {
  TdcCustomDBGrid* grid = parentDBGrid();
  if (!grid) return false;
  const int length = static_cast<int>(Text().size());
  const bool ctrl = Shift.Contains(ssCtrl);
  const bool alt = Shift.Contains(ssAlt);
  const bool allSelected = SelStart() == 0 && SelLength() >= length;
  const bool atStart = SelStart() == 0 && SelLength() == 0;
  const bool atEnd = SelStart() >= length && SelLength() == 0;
  const bool alwaysEditor = grid->DBOptions().Contains(dgAlwaysShowEditor);
  const bool editable = CanEditValue();
  // Escape reaches the grid only when nothing was changed. With dgAlwaysShowEditor, Left and Right
  // leave the cell only at the caret's edge or with Ctrl. A picker that cannot be edited hands all
  // horizontal keys over.
  const bool toGrid = [&] {
    switch (Key) {
      case VK_ESCAPE: return !Modified();
      case VK_PRIOR: case VK_NEXT: return !alt;
      case VK_UP: case VK_DOWN: return ctrl || allSelected;
      case VK_LEFT: return (alwaysEditor && (ctrl || atStart)) || !editable;
      case VK_RIGHT: return (alwaysEditor && (ctrl || atEnd)) || !editable;
      case VK_HOME: return (alwaysEditor && (ctrl || (allSelected && SelStart() == 0))) || !editable;
      case VK_END: return (alwaysEditor && (ctrl || allSelected)) || !editable;
      case VK_INSERT: return !Shift.Contains(ssShift);
      case VK_DELETE: return ctrl;
      case VK_RETURN: return true;
      case VK_TAB: return grid->DBOptions().Contains(dgTabs);
      default: return false;
    }
  }();
  if (toGrid) {
    // Digits still being typed are applied first, so the value they make is kept when the cell is
    // left.
    if (Key == VK_RETURN || Key == VK_TAB) applyPendingDigits();
    grid->SetFocus();
    // The key is passed on only if focus really moved. It is zeroed either way, so the picker does
    // nothing more with it.
    if (grid->Focused()) static_cast<TWinControl*>(grid)->KeyDown(Key, Shift);
    Key = 0;
    return true;
  }
  if (grid->OnKeyDown) grid->OnKeyDown(grid, Key, Shift);
  // F2 starts the edit over at the first section.
  if (Key == VK_F2) {
    if (CaretAllowed()) SetSelLength(0);
    section_ = 1;
    selectSection();
    Key = 0;
    return true;
  }
  return Key == 0;
}

void TdcDBCustomDateTimePicker::KeyDown(WORD& Key, TShiftState Shift) {
  // The form's own handler first: it may change the key or drop it.
  TWinControl::KeyDown(Key, Shift);
  if (!Key) return;
  // GetKeyState is negative while the key is down, so a held Alt counts even when Shift does not
  // carry it.
  const bool alt = Shift.Contains(ssAlt) || GetKeyState(VK_MENU) < 0;
  const bool ctrl = Shift.Contains(ssCtrl);
  // 1: the drop-down.
  if (!alt && (Key == VK_RETURN || Key == VK_ESCAPE) && IsDroppedDown()) {
    // The Escape character that follows this key press would otherwise reach KeyPress and then the
    // form; the flag makes KeyPress drop it.
    swallowEscape_ = Key == VK_ESCAPE;
    CloseUp(Key == VK_RETURN);
    Key = 0;
    return;
  }
  // Alt+Up and Alt+Down open the calendar or accept and close it.
  if (alt && (Key == VK_UP || Key == VK_DOWN)) {
    if (IsDroppedDown()) CloseUp(true);
    else DropDown();
    Key = 0;
    return;
  }
  // Tab accepts the calendar's date before the focus moves on.
  if (Key == VK_TAB && IsDroppedDown()) CloseUp(true);
  // While the calendar is open, every other key is the calendar's. calendarChanged runs only when
  // the key really moved its date.
  if (IsDroppedDown()) {
    const TDateTime shown = calendar_->Date();
    calendar_->TakePickerKey(Key, Shift);
    Key = 0;
    if (calendar_->Date() != shown) calendarChanged();
    return;
  }
  // 2: the grid's keys.
  if (gridKeyDown(Key, Shift)) return;
  const int length = static_cast<int>(Text().size());
  const bool allSelected = length > 0 && SelStart() == 0 && SelLength() >= length;
  // With only part of the text selected, Backspace moves back one section. Only a full selection
  // lets it delete.
  if (Key == VK_BACK && !allSelected) Key = VK_LEFT;
  // Copying changes nothing.
  if (ctrl && (Key == 'C' || Key == VK_INSERT)) {
    CopyToClipboard();
    Key = 0;
    return;
  }
  const bool cut = (ctrl && Key == 'X') || (Shift.Contains(ssShift) && Key == VK_DELETE);
  const bool paste = (ctrl && Key == 'V') || (Shift.Contains(ssShift) && Key == VK_INSERT);
  if (cut || paste) {
    if (cut) CutToClipboard();
    else PasteFromClipboard();
    Key = 0;
    return;
  }
  // 3: a required field keeps its value.
  if (required() && (Key == VK_DELETE || Key == VK_BACK)) {
    // A required field keeps Backspace only when the default format shows a time that is not 0.
    // Backspace then drops just the time (see deleteValue): for example, 45000.5 becomes 45000,
    // and the field is never emptied.
    const bool dropsTime = Key == VK_BACK && defaultCFormat() && Text() == textOf(value_) && timeOfDay(value_) != 0;
    if (!dropsTime) {
      Key = 0;
      return;
    }
  }
  // 4: nothing changes a picker that cannot be edited; the keys it does not use go on to the form.
  if (!CanEditValue()) {
    // The other keys are left unchanged and go on to the form.
    SetReadOnlyWindow(true);
    if (isPickersOwnKey(Key)) Key = 0;
    return;
  }
  SetReadOnlyWindow(false);
  // Escape takes back what was typed; with nothing to take back it goes on to the form, whose
  // cancel button it presses.
  if (Key == VK_ESCAPE && (Modified() || typing_)) {
    Key = 0;
    swallowEscape_ = true;
    // A bound picker takes the field's value again; an unbound one takes the value it was entered
    // with.
    if (link_.Field()) link_.Reset();
    else value_ = entryValue_;
    typing_ = false;
    pending_.clear();
    SetModified(false);
    redisplay();
    SelectAll();
    if (TdcCustomDBGrid* grid = parentDBGrid()) grid->SetFocus();
    return;
  }
  // 5: an empty picker starts from today; an empty time from its start of the day, or from the
  // clock when Space asks for now.
  const bool fills = Key == VK_BACK || Key == VK_SPACE || Key == VK_DELETE || (Key >= '0' && Key <= '9') ||
                     (Key >= 'A' && Key <= 'Z') || (Key >= VK_NUMPAD0 && Key <= VK_DIVIDE) ||
                     (Key >= VK_OEM_1 && Key <= 0xC0) || (Key >= 0xDB && Key <= 0xDF);
  if (fills && !ctrl && !alt) fillEmpty(Key == VK_SPACE);
  // 7: the section keys.
  bool changed = true;
  switch (Key) {
    case VK_SPACE:
      // Space returns before markModified. A value it fills in was already marked by fillEmpty.
      separatorTyped();
      Key = 0;
      return;
    case VK_RIGHT:
      nextSection();
      // Moving between sections changes nothing, so nothing is marked.
      changed = false;
      break;
    case VK_LEFT:
      applyPendingDigits();
      // Left stops at the first section.
      section_ = std::max(1, section_ - 1);
      changed = false;
      break;
    case VK_UP:
    case VK_DOWN:
      if (!BeginFieldEditIfBound()) break;
      applyPendingDigits();
      // Up steps the section by +1, Down by -1.
      stepSection(Key == VK_UP ? 1 : -1);
      break;
    case VK_HOME:
    case VK_END:
      if (!BeginFieldEditIfBound()) break;
      applyPendingDigits();
      homeEndSection(Key == VK_END);
      break;
    case VK_DELETE:
    case VK_BACK:
      if (!BeginFieldEditIfBound()) break;
      deleteValue();
      break;
    // Digits and letters are left for KeyPress, so the key is not zeroed.
    default:
      return;
  }
  // After any key handled here, the next separator moves on again.
  movedOnByItself_ = false;
  Key = 0;
  if (changed) markModified();
  selectSection();
}

bool TdcDBCustomDateTimePicker::fillEmpty(bool FromClock) {
  // Acts only on a picker with no text and a value of 0, and on a bound one only once its field
  // can be edited. Returns whether it filled.
  if (!Text().empty() || value_ != 0 || !BeginFieldEditIfBound()) return false;
  cleared_ = false;
  const TDateTime now = Now();
  // From the clock, a time picker takes only the time of now, a date picker only the day, and a
  // date-time picker both.
  if (FromClock) storeValue(isTimeOnly() ? timeOfDay(now) : isDateOnly() ? wholeDays(now) : now);
  else storeValue(isTimeOnly() ? emptyTimeStart_ : wholeDays(now));
  section_ = 1;
  markModified();
  selectSection();
  return true;
}

void TdcDBCustomDateTimePicker::KeyPress(char& Key) {
  TWinControl::KeyPress(Key);
  if (!Key) return;
  const unsigned char code = static_cast<unsigned char>(Key);
  // This is the Escape whose KeyDown closed the calendar or took back the typing. It goes no
  // further.
  if (swallowEscape_ && Key == 27) {
    swallowEscape_ = false;
    Key = 0;
    return;
  }
  swallowEscape_ = false;
  // Enter applies pending digits and types nothing.
  if (Key == '\r') {
    applyPendingDigits();
    Key = 0;
    return;
  }
  if (Key == '\t' && parentDBGrid()) {
    Key = 0;
    return;
  }
  // Control characters and DEL are dropped. Among them, Backspace was already handled in KeyDown.
  if (code < 32 || code == 127) {
    Key = 0;
    return;
  }
  const char typed = Key;
  // The edit never inserts a character by itself; the text changes only through redisplay.
  Key = 0;
  if (!CanEditValue() || IsDroppedDown() || typed == ' ') return;
  const LocaleSettings& locale = Locale();
  // Either separator moves on, so a date typed as "1/2" or a time as "9:30" fills the sections in
  // order.
  if (typed == locale.DateSeparator || typed == locale.TimeSeparator) {
    separatorTyped();
    return;
  }
  movedOnByItself_ = false;
  if (!BeginFieldEditIfBound()) return;
  // '=' shares its key with '+', so both step up, and '-' steps down.
  if (typed == '+' || typed == '=' || typed == '-') {
    applyPendingDigits();
    stepSection(typed == '-' ? -1 : 1);
  } else if (std::isdigit(code)) {
    // typeDigit marks and selects for itself, so this returns early.
    typeDigit(typed - '0');
    return;
  } else if (!std::isalpha(code) || !typeLetter(typed)) {
    return;
  }
  markModified();
  selectSection();
}

void TdcDBCustomDateTimePicker::separatorTyped() {
  // "9:30": the 9 completed the hour and moved on; the colon after it is no step further.
  if (!std::exchange(movedOnByItself_, false)) nextSection();
  selectSection();
}

void TdcDBCustomDateTimePicker::nextSection() {
  applyPendingDigits();
  const int shown = shownSectionCount();
  // This moves only among the sections the text shows. Past the last one, nothing moves unless the
  // step below brings the time in.
  if (section_ < shown) {
    ++section_;
    return;
  }
  const std::vector<DateTimeSection> sections = Sections();
  // The default format shows no time at midnight: moving on from the date brings the clock's.
  if (defaultCFormat() && section_ < static_cast<int>(sections.size()) && timeOfDay(value_) == 0 &&
      sections[section_].kind >= DateTimeSectionKind::hour) {
    const TDateTime now = Now();
    storeValue((value_ == 0 ? wholeDays(now) : wholeDays(value_)) + timeOfDay(now));
    markModified();
    ++section_;
  }
}

// ---- stepping ----

void TdcDBCustomDateTimePicker::stepSection(int Direction) {
  const std::vector<DateTimeSection> sections = Sections();
  if (section_ < 1 || section_ > static_cast<int>(sections.size())) return;
  const DateTimeSectionKind kind = sections[section_ - 1].kind;
  Parts p(value_);
  TDateTime next = value_;
  const TDateTime time = timeOfDay(value_);
  switch (kind) {
    // Whatever the direction, the AM/PM section moves the hour by 12.
    case DateTimeSectionKind::ampm: p.hour = (p.hour + 12) % 24; break;
    // Hours, minutes and seconds wrap without carrying into the next part: Down from hour 0 gives
    // (0 - 1 + 24) % 24 = 23 on the same day.
    case DateTimeSectionKind::hour: p.hour = (p.hour + Direction + 24) % 24; break;
    case DateTimeSectionKind::minute: p.minute = (p.minute + Direction + 60) % 60; break;
    case DateTimeSectionKind::second: p.second = (p.second + Direction + 60) % 60; break;
    case DateTimeSectionKind::day: {
      const int days = DaysInAMonth(p.year, p.month);
      // Days wrap within their month: Up from the 31st of January gives the 1st, Down from the 1st
      // gives the 31st.
      p.day = Direction > 0 ? (p.day >= days ? 1 : p.day + 1) : (p.day <= 1 ? days : p.day - 1);
      break;
    }
    case DateTimeSectionKind::weekday: {
      const int first = (firstWeekday() + 7) % 7;
      // The position counts from the first weekday. A step wraps inside the same week: with Sunday
      // first, Up from Saturday (position 6) goes 6 days back to Sunday.
      const int position = (weekdayIndex(value_) - first + 7) % 7;
      const int moved = (position + Direction + 7) % 7;
      next = value_ + (moved - position);
      break;
    }
    case DateTimeSectionKind::month:
    case DateTimeSectionKind::monthName:
    case DateTimeSectionKind::year: {
      const int months = kind == DateTimeSectionKind::year ? 12 * Direction : Direction;
      // Before the year 1 or after 9999 there are no dates to step to: refused as the spin edit
      // refuses a step past its range.
      const int64_t monthIndex = int64_t{p.year} * 12 + (p.month - 1) + months;
      if (monthIndex < 12 || monthIndex >= int64_t{10000} * 12) {
        Beep();
        return;
      }
      next = IncMonth(value_, months);
      break;
    }
  }
  // Time sections change nothing but the time, and storeParts checks the limits.
  if (kind >= DateTimeSectionKind::hour) {
    storeParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    return;
  }
  if (kind == DateTimeSectionKind::day) {
    TDateTime date;
    // A day that does not encode leaves next at the old value.
    if (TryEncodeDate(p.year, p.month, p.day, date)) next = date + time;
  }
  // A step past a limit stops at it.
  if (DayAfter(next, effectiveMax())) next = wholeDays(effectiveMax()) + time;
  if (DayBefore(next, effectiveMin())) next = wholeDays(effectiveMin()) + time;
  const Parts q(next);
  storeParts(q.year, q.month, q.day, q.hour, q.minute, q.second, q.msec);
}

int TdcDBCustomDateTimePicker::firstWeekday() const {
  // As DayOfWeek - 1: 0 Sunday .. 6 Saturday; the locale gives none, so Sunday.
  const TdcCalDayOfWeek first = calendarOptions_.FirstDayOfWeek;
  // The return value counts from 0 for Sunday. An option ordinal maps to ordinal + 1 mod 7, so
  // ordinal 0 gives 1 and ordinal 6 gives 0.
  return first == dcdowLocaleDefault ? 0 : (static_cast<int>(first) + 1) % 7;
}

void TdcDBCustomDateTimePicker::homeEndSection(bool End) {
  const std::vector<DateTimeSection> sections = Sections();
  if (section_ < 1 || section_ > static_cast<int>(sections.size())) return;
  const DateTimeSectionKind kind = sections[section_ - 1].kind;
  Parts p(value_);
  const Parts lo(effectiveMin());
  const Parts hi(effectiveMax());
  switch (kind) {
    case DateTimeSectionKind::hour: p.hour = End ? 23 : 0; break;
    case DateTimeSectionKind::minute: p.minute = End ? 59 : 0; break;
    case DateTimeSectionKind::second: p.second = End ? 59 : 0; break;
    case DateTimeSectionKind::ampm:
      if (End && p.hour < 12) p.hour += 12;
      if (!End && p.hour >= 12) p.hour -= 12;
      break;
    case DateTimeSectionKind::day:
      // End takes the limit's day when the value is in the highest date's month, and otherwise the
      // month's last day. Home takes the lowest date's day or the 1st.
      if (End) p.day = p.year == hi.year && p.month == hi.month ? hi.day : DaysInAMonth(p.year, p.month);
      else p.day = p.year == lo.year && p.month == lo.month ? lo.day : 1;
      break;
    case DateTimeSectionKind::month:
    case DateTimeSectionKind::monthName:
      // In the year of a limit, the month is that limit's month, moved one inward when the current
      // day would step past it. For example, with a highest date of 15 March 2030 and a value of
      // 20 January 2030, End gives February. The clamp keeps that move within 1 to 12.
      if (End) p.month = p.year == hi.year ? hi.month - (hi.day < p.day ? 1 : 0) : 12;
      else p.month = p.year == lo.year ? lo.month + (p.day < lo.day ? 1 : 0) : 1;
      p.month = std::clamp(p.month, 1, 12);
      break;
    case DateTimeSectionKind::year:
      // The year is the limit's year, moved one inward when the current month and day would fall
      // past the limit's.
      if (End) p.year = hi.year - ((p.month > hi.month || (p.month == hi.month && p.day > hi.day)) ? 1 : 0);
      else p.year = lo.year + ((p.month < lo.month || (p.month == lo.month && p.day < lo.day)) ? 1 : 0);
      break;
    case DateTimeSectionKind::weekday: {
      // Home goes to the first day of the displayed week and End to its last, both then kept
      // within the limits.
      const int position = (weekdayIndex(value_) - firstWeekday() + 7) % 7;
      TDateTime next = value_ + (End ? 6 - position : -position);
      if (DayAfter(next, effectiveMax())) next = wholeDays(effectiveMax()) + timeOfDay(value_);
      if (DayBefore(next, effectiveMin())) next = wholeDays(effectiveMin()) + timeOfDay(value_);
      p = Parts(next);
      break;
    }
  }
  storeParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
}

// ---- deleting ----

void TdcDBCustomDateTimePicker::deleteValue() {
  // While digits are pending, Delete and Backspace take back only the last one typed.
  if (typing_ && !pending_.empty()) {
    pending_.pop_back();
    redisplay();
    return;
  }
  typing_ = false;
  const bool complete = Text() == textOf(value_);
  // A time-only picker bound to a field that is not a TTimeField keeps its date and loses only the
  // time, with the text emptied. Modified is saved around SetText so that emptying the text does
  // not change it.
  if (isTimeOnly() && link_.Field() && !dynamic_cast<TTimeField*>(link_.Field())) {
    value_ = wholeDays(value_);
    cleared_ = true;
    const bool modified = Modified();
    SetText("");
    SetModified(modified);
    return;
  }
  // The "c" format with the full text shown and a time that is not 0 drops the time before the
  // date.
  if (defaultCFormat() && complete && timeOfDay(value_) != 0) {
    storeValue(wholeDays(value_));
    return;
  }
  storeValue(0);
  cleared_ = true;
  section_ = 1;
  redisplay();
}

// ---- digits and letters ----

void TdcDBCustomDateTimePicker::typeDigit(int Digit) {
  const std::vector<DateTimeSection> sections = Sections();
  if (section_ < 1 || section_ > static_cast<int>(sections.size())) return;
  const DateTimeSection& s = sections[section_ - 1];
  if (!s.isNumeric()) return;
  Parts p(value_);
  // With an AM/PM section, the hour section holds 1 to 12.
  const bool amPm = FormatHasAmPm(sectionFormat());
  const bool first = !typing_ || pending_.empty();
  auto complete = [&](int number) {
    typing_ = false;
    pending_.clear();
    switch (s.kind) {
      // A 0 for the day, month or year leaves that part as it was, since none of them can be 0.
      case DateTimeSectionKind::day: if (number) p.day = number; break;
      case DateTimeSectionKind::month: if (number) p.month = number; break;
      // The typed hour keeps the current half of the day. 12 typed in the morning gives hour 0,
      // and 3 typed in the afternoon gives 15.
      case DateTimeSectionKind::hour: p.hour = amPm ? number % 12 + (p.hour >= 12 ? 12 : 0) : number; break;
      case DateTimeSectionKind::minute: p.minute = number; break;
      case DateTimeSectionKind::second: p.second = number; break;
      case DateTimeSectionKind::year: if (number) p.year = number; break;
      default: break;
    }
    storeParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
    markModified();
    const int completed = section_;
    nextSection();
    // This is set only when nextSection really moved; from the last section it stays false.
    movedOnByItself_ = section_ != completed;
    // A section typed to the value it held changes nothing to store, yet still shows its digits.
    redisplay();
    selectSection();
  };
  auto keep = [&] {
    typing_ = true;
    pending_ += static_cast<char>('0' + Digit);
    markModified();
    redisplay();
  };
  if (s.kind == DateTimeSectionKind::year && s.fourDigitYear()) {
    // A four-digit year holds its first three digits. A new first digit starts afresh.
    if (pending_.size() < 3 || !typing_) {
      if (!typing_) pending_.clear();
      keep();
      return;
    }
    const int year = std::stoi(pending_ + static_cast<char>('0' + Digit));
    TDateTime date;
    // A fourth digit that makes a year which cannot be encoded, or one outside the limits, is
    // ignored, and the three digits stay pending.
    if (year != 0 && (!TryEncodeDate(year, p.month, std::min(p.day, DaysInAMonth(year, p.month)), date) ||
                      DayAfter(date, effectiveMax()) || DayBefore(date, effectiveMin())))
      return;
    complete(year);
    return;
  }
  if (first) {
    const int days = DaysInAMonth(p.year, p.month);
    bool completes = false;
    switch (s.kind) {
      // A first digit completes the section when no second digit could follow it. For example, 7
      // in a month gives July at once, and 6 in a minute gives 6.
      case DateTimeSectionKind::day: completes = Digit > 3 || (Digit == 3 && days < 30 && !refuseImpossibleDays_); break;
      case DateTimeSectionKind::month: completes = Digit > 1; break;
      case DateTimeSectionKind::hour: completes = amPm ? Digit > 1 : Digit > 2; break;
      case DateTimeSectionKind::minute:
      case DateTimeSectionKind::second: completes = Digit > 5; break;
      default: break;
    }
    if (completes) {
      complete(Digit);
      return;
    }
    if (s.kind == DateTimeSectionKind::year) {
      TDateTime lastOfDecade;
      // The digit names a decade of this century. When that decade ends before the lowest date,
      // the digit is ignored: in the 2000s with a lowest date in 2050, typing 3 gives a decade
      // ending in 2039, and the 3 is refused.
      const int decadeEnd = (CurrentYear() / 100) * 100 + Digit * 10 + 9;
      if (minDate_ != 0 && TryEncodeDate(decadeEnd, 12, 31, lastOfDecade) && DayBefore(lastOfDecade, minDate_)) return;
    }
    pending_.clear();
    keep();
    return;
  }
  const int firstDigit = pending_[0] - '0';
  const int number = firstDigit * 10 + Digit;
  bool valid = false;
  switch (s.kind) {
    case DateTimeSectionKind::day: valid = number <= DaysInAMonth(p.year, p.month); break;
    // Only 0 and 1 wait as a first month digit, so after a 1 the second digit may only be 0 to 2.
    case DateTimeSectionKind::month: valid = firstDigit == 0 || Digit <= 2; break;
    case DateTimeSectionKind::hour: valid = amPm ? number <= 12 : number <= 23; break;
    case DateTimeSectionKind::minute:
    case DateTimeSectionKind::second: valid = number <= 59; break;
    case DateTimeSectionKind::year: {
      // Two digits become a full year through the epoch rule. A year that is not accepted leaves
      // the first digit pending.
      const int year = DateTimeEpochRule(number, epoch_);
      TDateTime date;
      valid = TryEncodeDate(year, p.month, std::min(p.day, DaysInAMonth(year, p.month)), date) &&
              !DayAfter(date, effectiveMax()) && !DayBefore(date, effectiveMin());
      if (valid) {
        complete(year);
        return;
      }
      break;
    }
    default: break;
  }
  if (valid) complete(number);
  else if (s.kind == DateTimeSectionKind::day && refuseImpossibleDays_) refuseImpossibleDay(number, p.month, p.year);
}

void TdcDBCustomDateTimePicker::refuseImpossibleDay(int Day, int Month, int Year) {
  if (link_.Field()) link_.Reset();
  else value_ = entryValue_;
  typing_ = false;
  pending_.clear();
  SetModified(false);
  redisplay();
  SelectAll();
  // Month is 1-based, hence the - 1.
  throw EDateTimeError(AnsiString(Locale().LongMonthNames[Month - 1]) + " " + std::to_string(Year) + " has no day " +
                       std::to_string(Day) + ". Please enter a date that exists.");
}

void TdcDBCustomDateTimePicker::applyPendingDigits() {
  if (!typing_) return;
  const std::vector<DateTimeSection> sections = Sections();
  const AnsiString digits = pending_;
  // Typing is cleared before storeParts and redisplay, so the text they draw is the new value's
  // and not the digits.
  typing_ = false;
  pending_.clear();
  if (section_ < 1 || section_ > static_cast<int>(sections.size())) return;
  const DateTimeSection& s = sections[section_ - 1];
  Parts p(value_);
  // When every digit was deleted, the number is 0: the hour, minute and second become 0, while the
  // day and month stay.
  const int number = digits.empty() ? 0 : std::stoi(digits);
  switch (s.kind) {
    case DateTimeSectionKind::day: if (number) p.day = number; break;
    case DateTimeSectionKind::month: if (number) p.month = number; break;
    case DateTimeSectionKind::hour:
      p.hour = FormatHasAmPm(sectionFormat()) ? number % 12 + (p.hour >= 12 ? 12 : 0) : number;
      break;
    case DateTimeSectionKind::minute: p.minute = number; break;
    case DateTimeSectionKind::second: p.second = number; break;
    case DateTimeSectionKind::year:
      // With no digits, the year is the epoch rounded up to a whole century: epoch 1950 gives
      // 2000, epoch 1900 gives 1900. Three digits are taken as the year itself.
      if (digits.empty()) p.year = (epoch_ / 100) * 100 + (epoch_ % 100 > 0 ? 100 : 0);
      else if (digits.size() <= 2) p.year = DateTimeEpochRule(number, epoch_);
      else p.year = number;
      break;
    default: break;
  }
  storeParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
  // Applied digits mark the picker and its data link as changed, even when they give the value it
  // already had.
  SetModified(true);
  link_.Modified();
  redisplay();
}

bool TdcDBCustomDateTimePicker::typeLetter(char Letter) {
  const std::vector<DateTimeSection> sections = Sections();
  if (section_ < 1 || section_ > static_cast<int>(sections.size())) return false;
  const DateTimeSection& s = sections[section_ - 1];
  const LocaleSettings& locale = Locale();
  if (s.kind == DateTimeSectionKind::hour || s.kind == DateTimeSectionKind::minute ||
      s.kind == DateTimeSectionKind::second) {
    // "1:5p": the half of the day written after the minutes ends them and goes to its own section.
    const auto amPm = std::find_if(sections.begin(), sections.end(),
                                   [](const DateTimeSection& each) { return each.kind == DateTimeSectionKind::ampm; });
    // In a time section, a letter of the AM/PM section selects that section and is typed there.
    // The recursive call then takes the ampm branch, so it recurses only once.
    if (amPm == sections.end() || !isAmPmLetter(*amPm, Letter)) return false;
    applyPendingDigits();
    section_ = static_cast<int>(amPm - sections.begin()) + 1;
    return typeLetter(Letter);
  }
  Parts p(value_);
  switch (s.kind) {
    case DateTimeSectionKind::monthName:
      for (int step = 1; step <= 12; ++step) {
        // The search starts at the month after the current one, so the same letter pressed again
        // walks on through the months it starts: J from January gives June, then July, then
        // January.
        const int month = (p.month - 1 + step) % 12 + 1;
        if (startsWithLetter(locale.ShortMonthNames[month - 1], Letter) ||
            startsWithLetter(locale.LongMonthNames[month - 1], Letter)) {
          storeParts(p.year, month, p.day, p.hour, p.minute, p.second, p.msec);
          return true;
        }
      }
      return false;
    case DateTimeSectionKind::weekday: {
      const int position = (weekdayIndex(value_) - firstWeekday() + 7) % 7;
      const TDateTime weekStart = value_ - position;
      for (int step = 1; step <= 7; ++step) {
        // The search wraps inside the displayed week, starting at the day after the current one.
        // It skips any day outside the limits.
        const TDateTime day = weekStart + (position + step) % 7;
        const int index = weekdayIndex(day);
        if ((startsWithLetter(locale.ShortDayNames[index], Letter) || startsWithLetter(locale.LongDayNames[index], Letter)) &&
            !DayAfter(day, effectiveMax()) && !DayBefore(day, effectiveMin())) {
          const Parts q(day);
          storeParts(q.year, q.month, q.day, q.hour, q.minute, q.second, q.msec);
          return true;
        }
      }
      return false;
    }
    case DateTimeSectionKind::ampm: {
      const auto [am, pm] = amPmLetters(s);
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(Letter)));
      // With identical letters, any letter toggles the half of the day. A letter for the half the
      // value already has stores it unchanged and still counts as taken.
      if (am == pm) p.hour = (p.hour + 12) % 24;
      else if (upper == pm && p.hour < 12) p.hour += 12;
      else if (upper == am && p.hour >= 12) p.hour -= 12;
      else if (upper != am && upper != pm) return false;
      storeParts(p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec);
      return true;
    }
    default: return false;
  }
}
