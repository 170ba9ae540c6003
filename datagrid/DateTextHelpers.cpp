/*
 * Reads dates and times typed in the locale's short formats and uses them to test or convert field
 * texts. A Cursor moves a 1-based position that it shares by reference with the caller, so
 * scanDate and then scanTime can read one text in turn. scanFrom puts the position back when a
 * scan fails. ScanDateText and ScanTimeText are the entry points. The Is… and …ToValue functions
 * start at position 1, and all but DateTextToValue also require the scan to end past the last
 * character. The integer and float tests do not use the cursor.
 */
#include "datagrid/DateTextHelpers.h"

#include <cctype>

#include "framework/base/FloatText.h"
#include "framework/base/Locale.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"

namespace {

// Reading position over a text, counted from 1.
struct Cursor {
  const AnsiString& text;
  // Bound to the caller's variable, so every move is seen by the caller; 1 is the first character.
  int& pos;

  // Positions 0 and below count as the end too, so current() never reads outside the text and
  // gives '\0' there.
  bool atEnd() const { return pos < 1 || pos > static_cast<int>(text.size()); }
  char current() const { return atEnd() ? '\0' : text[pos - 1]; }
  void skipBlanks() {
    while (current() == ' ') ++pos;
  }
  // Blanks, then Ch; the position moves only when Ch is there.
  bool take(char ch) {
    const int start = pos;
    skipBlanks();
    if (!atEnd() && current() == ch) {
      ++pos;
      return true;
    }
    // Restoring start also gives back the skipped blanks, so a failed take leaves the position
    // exactly where it was.
    pos = start;
    return false;
  }
  // Blanks, then Word (without regard to case); the position moves only when the word is there.
  bool takeWord(const AnsiString& word) {
    if (word.empty()) return false;
    const int start = pos;
    skipBlanks();
    // Only the next word.size() characters are compared, so the word may run straight into more
    // text: in "10:30PMx", "PM" is taken and "x" is left.
    if (!atEnd() && AnsiUpperCase(Copy(text, pos, static_cast<int>(word.size()))) == AnsiUpperCase(word)) {
      pos += static_cast<int>(word.size());
      return true;
    }
    pos = start;
    return false;
  }
  // Blanks, then up to four digits, or else a short month name giving its month number. Digits
  // tells how many digits were read (0 for a month name).
  bool number(int& value, int* digits = nullptr) {
    skipBlanks();
    if (atEnd()) return false;
    if (digits) *digits = 0;
    if (std::isdigit(static_cast<unsigned char>(current()))) {
      value = 0;
      int read = 0;
      // Reading stops after four digits: "12345" gives 1234 and leaves "5" unread, which the
      // callers then see as leftover text.
      while (!atEnd() && std::isdigit(static_cast<unsigned char>(current())) && read < 4) {
        value = value * 10 + (current() - '0');
        ++pos;
        ++read;
      }
      if (digits) *digits = read;
      return true;
    }
    // The next three characters are compared, without regard to case, with each of the twelve
    // locale short month names. A match gives 1 to 12 and consumes three characters. Blanks
    // skipped before a failure are not given back here; scanFrom does that.
    const AnsiString word = AnsiUpperCase(Copy(text, pos, 3));
    const auto& names = Locale().ShortMonthNames;
    for (int month = 1; month <= 12; ++month) {
      if (AnsiUpperCase(names[month - 1]) == word) {
        value = month;
        pos += 3;
        return true;
      }
    }
    return false;
  }
};

bool scanDate(Cursor& in, TDateTime& date) {
  // The first d, m or y in the short date format decides how the numbers are assigned;
  // "dd.mm.yyyy" gives doDMY.
  const int order = GetDateOrder(Locale().ShortDateFormat);
  const char separator = Locale().DateSeparator;
  int n1, n2, n3, digits1 = 0, digits3 = 0;
  // At least two numbers joined by the date separator are needed, and any of them may be a short
  // month name.
  if (!in.number(n1, &digits1) || !in.take(separator) || !in.number(n2)) return false;
  int year, month, day;
  if (in.take(separator)) {
    if (!in.number(n3, &digits3)) return false;
    switch (order) {
      case doDMY: day = n1, month = n2, year = n3; break;
      case doYMD: year = n1, month = n2, day = n3; break;
      default: month = n1, day = n2, year = n3; break;
    }
    // Only a year typed short is placed in a century: "0001" is the year 1.
    const int yearDigits = order == doYMD ? digits1 : digits3;
    // With '/' as separator in doMDY order, "3/4/51" gives 1951, "3/4/07" gives 2007 and
    // "3/4/0007" keeps 7. A year given as a month name counts zero digits, so it is placed in a
    // century too.
    if (yearDigits <= 2) year += year > 50 ? 1900 : 2000;
  } else {
    // With only two numbers the year is the current one; doYMD falls to the else branch and reads
    // them as month, then day.
    year = CurrentYear();
    if (order == doDMY)
      day = n1, month = n2;
    else
      month = n1, day = n2;
  }
  // Trailing blanks are consumed so that usesWholeText accepts "3/4/2021 ".
  in.skipBlanks();
  // Whether the three parts form a real date is left to TryEncodeDateParts, whose answer is
  // returned.
  return TryEncodeDateParts(year, month, day, date);
}

bool scanTime(Cursor& in, TDateTime& time) {
  const char separator = Locale().TimeSeparator;
  int hour, min, sec = 0;
  // Hours and minutes are required and seconds default to 0, but a second separator with nothing
  // after it fails the scan.
  if (!in.number(hour) || !in.take(separator) || !in.number(min)) return false;
  if (in.take(separator) && !in.number(sec)) return false;
  int offset = -1;
  // The locale's markers are tried before the plain "AM" and "PM", so either spelling is accepted.
  if (in.takeWord(Locale().TimeAMString) || in.takeWord("AM"))
    offset = 0;
  else if (in.takeWord(Locale().TimePMString) || in.takeWord("PM"))
    offset = 12;
  if (offset >= 0) {
    if (hour < 1 || hour > 12) return false;
    // A marked hour must be 1 to 12 and is mapped with hour % 12 + offset: 12 AM becomes 0, 12 PM
    // stays 12 and 3 PM becomes 15.
    hour = hour % 12 + offset;
  }
  in.skipBlanks();
  return TryEncodeTimeParts(hour, min, sec, 0, time);
}

// A scanner's answer with the position put back when the text does not scan.
template <class Scan>
bool scanFrom(const AnsiString& text, int& pos, TDateTime& value, Scan scan) {
  const int start = pos;
  Cursor in{text, pos};
  // A start position outside the text fails at once, without calling the scanner.
  if (!in.atEnd() && scan(in, value)) return true;
  // Putting pos back lets a caller try another reading from the same place.
  pos = start;
  return false;
}

// True once pos is past the last character; for an empty text, position 1 already counts.
bool usesWholeText(const AnsiString& text, int pos) { return pos > static_cast<int>(text.size()); }

}  // namespace

int GetDateOrder(const AnsiString& Format) {
  for (char c : Format) {
    switch (c) {
      case 'd': case 'D': return doDMY;
      case 'm': case 'M': return doMDY;
      case 'y': case 'Y': return doYMD;
    }
  }
  // A format naming none of the three letters is read as month-day-year.
  return doMDY;
}

// Wraps inside the month: day 29 of February 2024 gives 1. PrevDayOfMonth likewise gives the
// month's last day for day 1.
int NextDayOfMonth(int Year, int Month, int Day) { return Day >= DaysInAMonth(Year, Month) ? 1 : Day + 1; }

int PrevDayOfMonth(int Year, int Month, int Day) { return Day <= 1 ? DaysInAMonth(Year, Month) : Day - 1; }

bool ScanDateText(const AnsiString& Text, int& Pos, TDateTime& Date) { return scanFrom(Text, Pos, Date, scanDate); }

bool ScanTimeText(const AnsiString& Text, int& Pos, TDateTime& Time) { return scanFrom(Text, Pos, Time, scanTime); }

bool IsDateText(const AnsiString& Text) {
  int pos = 1;
  TDateTime date;
  return ScanDateText(Text, pos, date) && usesWholeText(Text, pos);
}

bool IsTimeText(const AnsiString& Text) {
  int pos = 1;
  TDateTime time;
  return ScanTimeText(Text, pos, time) && usesWholeText(Text, pos);
}

TDateTime DateTimeTextToValue(const AnsiString& Text) {
  int pos = 1;
  TDateTime date, time;
  // Date and time are both required, in that order, with nothing after them; any failure gives 0.
  if (!ScanDateText(Text, pos, date) || !ScanTimeText(Text, pos, time) || !usesWholeText(Text, pos)) return 0;
  // Joined the framework's way: before 30 Dec 1899 a plain sum would move the day.
  return ComposeDateTime(date, time);
}

bool IsDateTimeText(const AnsiString& Text) {
  int pos = 1;
  TDateTime date, time;
  return ScanDateText(Text, pos, date) && ScanTimeText(Text, pos, time) && usesWholeText(Text, pos);
}

TDateTime DateTextToValue(const AnsiString& Text) {
  int pos = 1;
  TDateTime date;
  // Unlike the other converters, text after the date is not checked: "3/4/2021 10:00" gives the
  // date alone.
  return ScanDateText(Text, pos, date) ? date : 0;
}

TDateTime TimeTextToValue(const AnsiString& Text) {
  int pos = 1;
  TDateTime time;
  return ScanTimeText(Text, pos, time) && usesWholeText(Text, pos) ? time : 0;
}

bool IsIntegerText(const AnsiString& Text) {
  for (size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    // A minus sign is allowed only first and only with something after it, so "-" alone fails; the
    // empty text passes because the loop never runs.
    if (c == '-' && i == 0 && Text.size() > 1) continue;
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsFloatText(const AnsiString& Text) {
  double value;
  // Only the first 63 characters are handed to TryStrToFloat, and an empty text counts as a float.
  return Text.empty() || TryStrToFloat(Copy(Text, 1, 63), value);
}
