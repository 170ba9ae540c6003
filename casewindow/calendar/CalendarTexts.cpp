/*
 * Converts calendar items between the calendar file's record form and the result grid's texts.
 * Dates and picker times become YYMMDD and four-digit HHMM, four-digit times become the locale's
 * 12-hour text and are read back, and a CalendarItem becomes a CalendarRow. CalendarTimeColumn
 * builds on TwelveHourTime, and CalendarRowOfItem builds on that and on CalendarAttorneyText;
 * CalendarRowAsStored builds on CalendarRowOfItem. SameCalendarItemShown then compares two such
 * rows, taking the attorney column as a sorted list of codes. No state is shared beyond the
 * locale, which is read for each time.
 */
#include "casewindow/calendar/CalendarTexts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "core/FileDates.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/StringUtils.h"

namespace {

// The attorneys' codes of the column, in order of their text: a search lists a group's members as
// it meets their records.
std::vector<AnsiString> attorneyCodes(const AnsiString& Column) {
  std::vector<AnsiString> codes;
  std::istringstream words(Column);
  for (std::string code; words >> code;) codes.push_back(code);
  // Sorting makes "CD AB" and "AB CD" compare equal, and splitting on blanks drops the padding
  // that the 4- and 5-wide formats add.
  std::sort(codes.begin(), codes.end());
  return codes;
}

bool allDigits(const AnsiString& s) {
  if (s.empty()) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

bool CalendarDateText(TDateTime Date, AnsiString& Text) {
  DateToFileDate(true, Text, Date);
  // A text of any other length is refused even when the conversion reported no failure.
  return !LastDateConversionFailed && Text.size() == 6;
}

bool CalendarTimeText(const AnsiString& PickerText, TDateTime Value, AnsiString& Text) {
  if (Trim(PickerText).empty()) {
    Text = "    ";
    return true;
  }
  // A time picker's value is a fraction of a day, 1.0 being 24:00 (refused below); a value with a
  // date counts from its midnight.
  const double time = Value >= 0 && Value <= 1 ? Value : Value - std::floor(Value);
  // The minute the picker shows: seconds left in its value (a picker emptied and typed over keeps
  // the clock's) are dropped, not rounded into the next minute; the half second absorbs the
  // fraction's own error.
  const long minutes = static_cast<long>(std::floor(time * 1440 + 0.5 / 60));
  // Example: 9:30 is 0.395833 of a day, or 570 minutes, so 9 and 30 give "0930"; 1.0 gives 1440
  // minutes, "2400", which the check below refuses as not below 2360.
  Text = Format("%.2d%.2d", {static_cast<int>(minutes / 60), static_cast<int>(minutes % 60)});
  if (Trim(Text).empty()) return true;
  return Text.size() == 4 && allDigits(Text) && std::stoi(Text) < 2360;
}

bool TwelveHourTime(const AnsiString& FourDigits, AnsiString& Text) {
  // Example: "0930" gives hour 9 in the morning, shown " 9:30 AM" with a colon separator; "0000"
  // becomes 12 AM; "1215" keeps 12 and is PM; "1345" becomes 1 PM.
  if (FourDigits.size() != 4 || !allDigits(FourDigits)) return false;
  int hour = std::stoi(FourDigits.substr(0, 2));
  const int minute = std::stoi(FourDigits.substr(2, 2));
  if (hour > 23 || minute > 59) return false;
  const bool afternoon = hour >= 12;
  if (hour > 12) hour -= 12;
  if (hour == 0) hour = 12;
  const LocaleSettings& locale = Locale();
  // %8s right-justifies the text, so one- and two-digit hours line up in the column.
  Text = Format("%8s", {IntToStr(hour) + locale.TimeSeparator + FourDigits.substr(2, 2) + " " +
                            (afternoon ? locale.TimePMString : locale.TimeAMString)});
  return true;
}

bool CalendarTimeColumn(const AnsiString& Start, const AnsiString& End, AnsiString& Text) {
  const bool hasStart = !Trim(Start).empty();
  const bool hasEnd = !Trim(End).empty();
  AnsiString start, end;
  bool ok = true;
  if (hasStart && !TwelveHourTime(Start, start)) start = "error", ok = false;
  if (hasEnd && !TwelveHourTime(End, end)) end = "error", ok = false;
  // The end alone sits behind nine blanks and "- ", eleven characters, the width of an 8-character
  // start plus " - ", so ends line up; with neither time the column is empty and ok stays true.
  if (hasStart && hasEnd)
    Text = start + " - " + end;
  else if (hasEnd)
    Text = "         - " + end;
  else
    Text = start;
  return ok;
}

bool ReadTwelveHourTime(const AnsiString& Text, int& Hour, int& Minute) {
  const AnsiString time = Trim(Text);
  const size_t separator = time.find(Locale().TimeSeparator);
  // The separator needs at least one hour digit before it and two characters after it, so "9:3" is
  // refused.
  if (separator == AnsiString::npos || separator == 0 || separator + 3 > time.size()) return false;
  const AnsiString hour = time.substr(0, separator), minute = time.substr(separator + 1, 2);
  if (!allDigits(hour) || !allDigits(minute)) return false;
  Hour = std::stoi(hour);
  Minute = std::stoi(minute);
  const AnsiString rest = time.substr(separator + 3);
  // Examples: "1:45 PM" gives 13:45, "12:15 AM" gives 0:15, "12:15 PM" stays 12; any "P" or "A"
  // after the minutes counts.
  if (rest.find('P') != AnsiString::npos && Hour < 12) Hour += 12;
  if (rest.find('A') != AnsiString::npos && Hour == 12) Hour = 0;
  return Hour < 24 && Minute < 60;
}

AnsiString CalendarAttorneyText(const std::array<AnsiString, 6>& Attorneys) {
  int count = 0;
  // The count comes first because the width depends on it: "AB" and "CDE" give "AB   CDE  ", a
  // single "AB" gives "AB  ", and no code gives four blanks.
  for (const AnsiString& code : Attorneys) count += !Trim(code).empty();
  AnsiString text;
  for (const AnsiString& code : Attorneys)
    if (!Trim(code).empty()) text += Format(count > 1 ? "%-5s" : "%-4s", {Trim(code)});
  return count == 0 ? AnsiString("    ") : text;
}

CalendarRow CalendarRowOfItem(const CalendarItem& Item, const AnsiString& Group, const ItemColours& Colours) {
  CalendarRow row;
  row[calcol::PendingGroup] = Group;
  row[calcol::Group] = Group;
  row[calcol::Matter] = Trim(Item.Client) + "-" + Trim(Item.CaseSuffix);
  FileDateToDisplay(Item.Date, true, row[calcol::Date]);
  CalendarTimeColumn(Item.StartTime, Item.EndTime, row[calcol::Time]);
  row[calcol::Attorneys] = CalendarAttorneyText(Item.Attorneys);
  row[calcol::ItemCode1] = Item.ItemCode1;
  row[calcol::ItemCode2] = Item.ItemCode2;
  row[calcol::PlaceCode] = Item.PlaceCode;
  row[calcol::Description] = Item.Description.substr(0, 492);
  row[calcol::PlaceName] = Item.PlaceName;
  row[calcol::ItemNote] = Item.ItemNote;
  row[calcol::OppAtty] = Item.OppAtty;
  // The colour digit is looked up by the trimmed first item code; a code with no entry leaves the
  // colour column empty.
  const auto colour = Colours.find(Trim(Item.ItemCode1));
  if (colour != Colours.end()) row[calcol::Colour] = AnsiString(1, colour->second);
  return row;
}

CalendarRow CalendarRowAsStored(const CalendarItem& Stored, const CalendarRow& Shown, const ItemColours& Colours) {
  // The group number comes from Shown, so the rebuilt row keeps the number of the row it replaces.
  CalendarRow row = CalendarRowOfItem(Stored, Shown[calcol::Group], Colours);
  if (Trim(Stored.Client).empty()) row[calcol::Matter] = Shown[calcol::Matter];
  return row;
}

bool SameCalendarItemShown(const CalendarRow& Shown, const CalendarRow& Stored) {
  // The group columns and the colour are left out; only the columns a person reads are compared.
  for (const int column : {calcol::Matter, calcol::Date, calcol::Time, calcol::ItemCode1, calcol::ItemCode2,
                           calcol::PlaceCode, calcol::Description, calcol::PlaceName, calcol::ItemNote, calcol::OppAtty})
    if (Trim(Shown[column]) != Trim(Stored[column])) return false;
  return attorneyCodes(Shown[calcol::Attorneys]) == attorneyCodes(Stored[calcol::Attorneys]);
}

TColor ItemColourOfDigit(const AnsiString& Digit) {
  static constexpr TColor kColours[] = {clNavy, clGreen, clRed, clBlue, clPurple, clFuchsia};
  // Only a single character from 0 to 5 indexes the table; an empty or longer text takes navy.
  if (Digit.size() == 1 && Digit[0] >= '0' && Digit[0] <= '5') return kColours[Digit[0] - '0'];
  return clNavy;
}
