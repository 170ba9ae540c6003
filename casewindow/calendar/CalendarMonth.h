#pragma once
// The month view's six weeks from a Sunday: each day's number, whether it belongs to the month
// shown or to a neighbour, today's mark, and the items of a calendar search that fall on it as
// one-line texts with their hints, colour digits, the search rows they came from and the user's
// choice among them. Nothing here touches a window.
#include <array>
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/base/DateTime.h"

inline constexpr int kMonthCells = 42;
// A day holds at most this many entries; further items of the day stay in the search's rows only.
inline constexpr int kMonthDayEntries = 150;
// Entry rows a day shows at once; more give the day a pair of scroll buttons.
inline constexpr int kMonthDayRows = 4;
// The years the calendar file's two-digit years can hold.
inline constexpr int kFirstMonthYear = 1981;
inline constexpr int kLastMonthYear = 2079;

struct MonthEntry {
  AnsiString Text;
  AnsiString Hint;
  int SearchRow = 0;  // index into the search's rows
  bool Selected = false;
};

struct MonthDay {
  int Day = 0;
  int MonthFlag = 0;  // -1 the month before, 0 the month shown, 1 the month after
  bool Today = false;
  int FirstShown = 0;
  // Set and cleared by a click on the day's number, together with every entry of the day.
  bool Selected = false;
  std::vector<MonthEntry> Entries;
  AnsiString Colours;  // one digit per entry

  bool AllSelected() const;
  // The entry shown on the day's entry row Line (0-3); nullptr for an empty row.
  const MonthEntry* EntryOnLine(int Line) const;
  MonthEntry* EntryOnLine(int Line);
  // Moves the shown entries by Step, keeping the last row filled.
  void Scroll(int Step);
};

// What an entry shows after its time: the "Text to show next to time" options by their Tags.
enum class MonthLabel { Matter = 1, Note = 2, Place = 3, Description = 4 };

struct CalendarMonth {
  int Year = 0;
  int Month = 0;  // 1-12
  TDateTime FirstDate = 0;
  std::array<MonthDay, kMonthCells> Cells;

  // The cell of a date, -1 outside the six weeks.
  int CellOf(TDateTime Date) const;
  // The search row's item added to its date's cell; false when the day is full.
  bool AddEntry(int Cell, int SearchRow, const CalendarRow& Row, MonthLabel Label, const AnsiString& Expanded);
  void ClearSelection();
  int SelectedCount() const;
  // The search rows of the chosen entries, in the order of the rows.
  std::vector<int> SelectedRows() const;
};

// The Sunday before the 1st: a full week before it when the 1st is a Sunday.
TDateTime FirstCellDate(int Year, int Month);
// The days of the month, without entries; Today gets the today mark when it lies in the weeks.
CalendarMonth MakeCalendarMonth(int Year, int Month, TDateTime Today);

// " 9:30 a" or "  ..." and the label of the option (Expanded: the description with its narrative
// codes written out).
AnsiString MonthEntryText(const CalendarRow& Row, MonthLabel Label, const AnsiString& Expanded);
// The row's texts for the three hint lines, parted by "~" and "~~".
AnsiString MonthEntryHint(const CalendarRow& Row, const AnsiString& Expanded);
std::array<AnsiString, 3> SplitMonthHint(const AnsiString& Hint);

// The month after (Step 1) or before (Step -1), not leaving January 1981 to December 2079.
void StepCalendarMonth(int& Year, int& Month, int Step);
// "January".."December" for 1-12.
AnsiString CalendarMonthName(int Month);
