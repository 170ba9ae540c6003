#pragma once
// The docket calendar's texts in record form and on the result grid: the item's date and times as
// the calendar file keeps them, the 12-hour times the grid shows, and one grid row of 14 texts.
#include <array>
#include <map>

#include "framework/base/AnsiString.h"
#include "framework/base/DateTime.h"
#include "framework/ui/painting/Color.h"

// The grid's columns, as the result grid and the entry screen's reload read them.
namespace calcol {
inline constexpr int PendingGroup = 0, Matter = 1, Date = 2, Time = 3, Attorneys = 4, ItemCode1 = 5, ItemCode2 = 6,
                     PlaceCode = 7, Description = 8, PlaceName = 9, ItemNote = 10, OppAtty = 11, Group = 12,
                     Colour = 13, Count = 14;
}
using CalendarRow = std::array<AnsiString, calcol::Count>;

// A calendar item as the save writes it: every text as the screen gives it, the date and times
// already in record form.
struct CalendarItem {
  AnsiString Client;
  AnsiString CaseSuffix;
  AnsiString Date;       // YYMMDD
  AnsiString StartTime;  // "0930", or four blanks
  AnsiString EndTime;    // the same
  std::array<AnsiString, 6> Attorneys;  // slot order; blank slots are left out
  AnsiString ItemCode1, ItemCode2, PlaceCode;
  AnsiString Description, PlaceName, ItemNote, OppAtty;
  AnsiString LastEntry;  // the run's system date, YYMMDD
};

// The item's date as YYMMDD; false when the date has no record form.
bool CalendarDateText(TDateTime Date, AnsiString& Text);
// Hour and minute of a time picker's value as four digits, four blanks for an empty picker text;
// false unless the result is blank or a number below 2360.
bool CalendarTimeText(const AnsiString& PickerText, TDateTime Value, AnsiString& Text);

// "0930" as " 9:30 AM", right-justified in 8; false for four characters that are not a time.
bool TwelveHourTime(const AnsiString& FourDigits, AnsiString& Text);
// The time column: start, start + " - " + end, or the end alone behind blanks; false (with "error"
// in place of the time) when a stored time cannot be read.
bool CalendarTimeColumn(const AnsiString& Start, const AnsiString& End, AnsiString& Text);
// A time of the time column back as hour and minute ("P" afternoon, "A" with 12 midnight);
// false when the text holds no time.
bool ReadTwelveHourTime(const AnsiString& Text, int& Hour, int& Minute);

// The colour digit of each item code (code table "I" records: the code, then its statement group
// function character).
using ItemColours = std::map<AnsiString, char>;
// An item's text colour by its digit: 0 navy, 1 green, 2 red, 3 blue, 4 purple, 5 fuchsia; navy for
// no digit or another character.
TColor ItemColourOfDigit(const AnsiString& Digit);

// The attorney column of a group: each code "%-5s"; a single attorney "%-4s".
AnsiString CalendarAttorneyText(const std::array<AnsiString, 6>& Attorneys);
// The grid row of an item written from the screen under its new group number.
CalendarRow CalendarRowOfItem(const CalendarItem& Item, const AnsiString& Group, const ItemColours& Colours);
// The row Shown, of a search, as its item is stored now: an item of the import, which names no
// matter, keeps the matter the search gave it.
CalendarRow CalendarRowAsStored(const CalendarItem& Stored, const CalendarRow& Shown, const ItemColours& Colours);
// Whether two rows of one item show the same: the columns a person reads, each without its
// surrounding blanks, the attorneys in any order.
bool SameCalendarItemShown(const CalendarRow& Shown, const CalendarRow& Stored);
