/*
 * Builds the six-week grid of the month view: MakeCalendarMonth fixes each cell's day number, its
 * month flag and the today mark, and AddEntry then files a search row's item into a cell as a
 * text, a hint and a colour digit. Entry selection is kept per entry and gathered back as sorted
 * search rows. The hint packs three lines parted by "~" and "~~", which SplitMonthHint takes apart
 * again. StepCalendarMonth and CalendarMonthName serve the month navigation.
 */
#include "casewindow/calendar/CalendarMonth.h"

#include <algorithm>
#include <cmath>

#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"

namespace {

const AnsiString kHintGap = "    ";

// Flooring drops the time of day, so 45000.75 and 45000.0 land in the same cell.
int dayNumber(TDateTime Date) { return static_cast<int>(std::floor(Date)); }

}  // namespace

bool MonthDay::AllSelected() const {
  // A day without entries counts as not all selected.
  return !Entries.empty() && std::all_of(Entries.begin(), Entries.end(), [](const MonthEntry& e) { return e.Selected; });
}

const MonthEntry* MonthDay::EntryOnLine(int Line) const {
  const int index = FirstShown + Line;
  if (Line < 0 || Line >= kMonthDayRows || index >= static_cast<int>(Entries.size())) return nullptr;
  return &Entries[index];
}

MonthEntry* MonthDay::EntryOnLine(int Line) {
  // Reuses the const lookup so both overloads keep the same bounds checks.
  return const_cast<MonthEntry*>(static_cast<const MonthDay*>(this)->EntryOnLine(Line));
}

void MonthDay::Scroll(int Step) {
  // Six entries give last 2, so rows 2-5 stay filled; fewer than four entries pin FirstShown at 0.
  const int last = std::max(0, static_cast<int>(Entries.size()) - kMonthDayRows);
  FirstShown = std::clamp(FirstShown + Step, 0, last);
}

int CalendarMonth::CellOf(TDateTime Date) const {
  // Cell 41 is the last cell; a date 42 days after FirstDate, or any date before it, gives -1.
  const int cell = dayNumber(Date) - dayNumber(FirstDate);
  return cell >= 0 && cell < kMonthCells ? cell : -1;
}

bool CalendarMonth::AddEntry(int Cell, int SearchRow, const CalendarRow& Row, MonthLabel Label,
                             const AnsiString& Expanded) {
  // Cell must lie in 0..41, as CellOf gives it: it is not checked here.
  MonthDay& day = Cells[Cell];
  // A full day is left untouched, so Colours keeps exactly one digit per entry.
  if (static_cast<int>(day.Entries.size()) >= kMonthDayEntries) return false;
  day.Entries.push_back({MonthEntryText(Row, Label, Expanded), MonthEntryHint(Row, Expanded), SearchRow, false});
  const AnsiString& digit = Row[calcol::Colour];
  day.Colours += digit.empty() ? '0' : digit[0];
  return true;
}

void CalendarMonth::ClearSelection() {
  for (MonthDay& day : Cells) {
    day.Selected = false;
    for (MonthEntry& entry : day.Entries) entry.Selected = false;
  }
}

int CalendarMonth::SelectedCount() const { return static_cast<int>(SelectedRows().size()); }

std::vector<int> CalendarMonth::SelectedRows() const {
  std::vector<int> rows;
  for (const MonthDay& day : Cells)
    for (const MonthEntry& entry : day.Entries)
      if (entry.Selected) rows.push_back(entry.SearchRow);
  // Rows come out in search order, whatever the order of the days they were chosen in.
  std::sort(rows.begin(), rows.end());
  return rows;
}

TDateTime FirstCellDate(int Year, int Month) {
  const TDateTime first = EncodeDate(Year, Month, 1);
  // Sunday counts as 8: a month starting on a Sunday shows the whole week before it.
  int weekday = DayOfWeek(first);
  // A Wednesday (4) steps back 3 days to the Sunday; a Sunday (8) steps back 7.
  if (weekday == 1) weekday = 8;
  return first - (weekday - 1);
}

CalendarMonth MakeCalendarMonth(int Year, int Month, TDateTime Today) {
  CalendarMonth month;
  month.Year = Year;
  month.Month = Month;
  month.FirstDate = FirstCellDate(Year, Month);
  for (int cell = 0; cell < kMonthCells; ++cell) {
    int y = 0, m = 0, d = 0;
    DecodeDate(month.FirstDate + cell, y, m, d);
    MonthDay& day = month.Cells[cell];
    day.Day = d;
    // Leading days of another month can only sit in the first week, so a cell below 7 means the
    // month before.
    day.MonthFlag = m == Month ? 0 : (cell < 7 ? -1 : 1);
  }
  if (const int today = month.CellOf(Today); today >= 0) month.Cells[today].Today = true;
  return month;
}

AnsiString MonthEntryText(const CalendarRow& Row, MonthLabel Label, const AnsiString& Expanded) {
  AnsiString label;
  switch (Label) {
    case MonthLabel::Matter: label = Row[calcol::Matter]; break;
    case MonthLabel::Note: label = Row[calcol::ItemNote]; break;
    case MonthLabel::Place: label = Row[calcol::PlaceName]; break;
    case MonthLabel::Description: label = Expanded; break;
  }
  const AnsiString& time = Row[calcol::Time];
  // An item with only an end time shows as one without a time.
  if (Trim(time.substr(0, 8)).empty()) return Format("%-7s %-20s", {AnsiString("  ..."), label});
  // An 'A' anywhere in the time text marks the morning; anything else is taken as afternoon.
  const AnsiString half = time.find('A') != AnsiString::npos ? "a" : "p";
  return Format("%5s%1s %-20s", {time.substr(0, 6), half, label});
}

AnsiString MonthEntryHint(const CalendarRow& Row, const AnsiString& Expanded) {
  AnsiString hint;
  // Walks the columns from Matter through ItemCode2 in their numbering, each followed by the
  // four-blank gap.
  for (int col = calcol::Matter; col <= calcol::ItemCode2; ++col) hint += Row[col] + kHintGap;
  return hint + "~" + Row[calcol::PlaceCode] + kHintGap + Row[calcol::PlaceName] + kHintGap + Row[calcol::ItemNote] +
         "~~" + Expanded;
}

std::array<AnsiString, 3> SplitMonthHint(const AnsiString& Hint) {
  std::array<AnsiString, 3> lines;
  const size_t first = Hint.find('~');
  // Without a "~" the whole hint is line one; without a "~~" line two takes the rest and line
  // three stays empty.
  if (first == AnsiString::npos) {
    lines[0] = Hint;
    return lines;
  }
  lines[0] = Hint.substr(0, first);
  const AnsiString rest = Hint.substr(first + 1);
  const size_t second = rest.find("~~");
  lines[1] = rest.substr(0, second);
  if (second != AnsiString::npos) lines[2] = rest.substr(second + 2);
  return lines;
}

void StepCalendarMonth(int& Year, int& Month, int Step) {
  // Counting months from year 0: December 2079 plus 1 gives 24960, which is clamped to 24959, so
  // Year stays 2079 and Month stays 12.
  int index = Year * 12 + Month - 1 + Step;
  index = std::clamp(index, kFirstMonthYear * 12, kLastMonthYear * 12 + 11);
  Year = index / 12;
  Month = index % 12 + 1;
}

AnsiString CalendarMonthName(int Month) {
  static const char* const kNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  // A month outside 1-12 gives an empty name.
  return Month >= 1 && Month <= 12 ? kNames[Month - 1] : "";
}
