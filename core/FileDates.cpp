/*
 * Converts between record-file dates, display text and TDateTime. A file date is six digits YYMMDD
 * counting years from 1980, so "250315" is 15 March 2005, and the years it can hold run from 1980
 * to 2079. Each conversion first sets LastDateConversionFailed and the fallback (1 January 1981),
 * clears the flag only on success, and reports a failure unless told to be quiet. Both display
 * conversions share displayOf, which works on views of the text so each row stays cheap.
 * QuietFileDateDisplay keeps the locale's order and separator for repeated quiet use.
 */
#include "core/FileDates.h"

#include <cmath>

#include "core/Constants.h"
#include "core/MessageBoxes.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateParse.h"
#include "framework/base/FloatText.h"
#include "framework/base/FormatText.h"
#include "framework/base/IntegerText.h"
#include "framework/base/Locale.h"
#include "framework/base/StringUtils.h"
#include "framework/base/TextCase.h"

// Left true by any conversion that fell back and false after one that succeeded; each conversion
// overwrites it.
bool LastDateConversionFailed = false;

namespace {

constexpr int kFirstYear = 1980;
const AnsiString kFallbackFileDate = "010101";
const AnsiString kFallbackDisplay = "01/01/81";
const AnsiString kFallbackDateText = "Date 01/01/1981 will be used. ";
const AnsiString kFallbackDisplayText = "Date 01/01/81 will be used. ";

TDateTime fallbackDate() { return EncodeDate(1981, 1, 1); }

// Quiet conversions still set the fallback and the flag; they only skip the message.
void report(bool quiet, const AnsiString& message) {
  if (!quiet) ShowErrorBox(message + CallSupportText);
}

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Two places known to be digits: every row of a search shows a date, and a conversion through
// the library's number reading cost more than the rest of the date.
int twoDigits(std::string_view digits) { return (digits[0] - '0') * 10 + (digits[1] - '0'); }

// Expects 0 to 99: 5 gives "05" and 81 gives "81".
AnsiString twoPlaces(int number) {
  return AnsiString{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// The digits of a record-file date, checked only for their form; they point into its text.
struct FileDateDigits {
  std::string_view yy, mm, dd;
  int year() const { return kFirstYear + twoDigits(yy); }
  int month() const { return twoDigits(mm); }
  int day() const { return twoDigits(dd); }
  // The digits' form was checked already; this asks whether the calendar date exists, so "250230"
  // fails as 30 February.
  bool exists() const {
    TDateTime ignored;
    return TryEncodeDate(year(), month(), day(), ignored);
  }
};

FileDateDigits digitsOf(std::string_view sixDigits) {
  return {sixDigits.substr(0, 2), sixDigits.substr(2, 2), sixDigits.substr(4, 2)};
}

// As Trim, without a copy: every row of a search shows a date.
std::string_view trimmedView(const AnsiString& text) {
  // Anything at or below a blank, control characters included, is trimmed from both ends.
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return std::string_view(text).substr(first, last - first);
}

// Shared by both display forms: the checks are the same, the messages differ only in their words
// and are made only when they are shown.
enum class DisplayFailure { none, notInteger, badLength, cannotBuild };

// JoinDateParts onto the end of a text.
void appendDateParts(AnsiString& into, char order, std::string_view day, std::string_view month,
                     std::string_view year, char separator) {
  // Order D gives day, month, year; Y gives year, month, day; any other letter gives month, day,
  // year.
  const std::string_view first = order == 'D' ? day : order == 'Y' ? year : month;
  const std::string_view second = order == 'D' || order == 'Y' ? month : day;
  const std::string_view third = order == 'Y' ? day : year;
  into.reserve(into.size() + first.size() + second.size() + third.size() + 2);
  into.append(first).append(1, separator).append(second).append(1, separator).append(third);
}

DisplayFailure displayOf(const AnsiString& fileDate, AnsiString& display, bool fourDigitYear, char order,
                         char separator) {
  // Set before the checks, so each early return leaves the flag set and the display at "01/01/81",
  // whatever year width was asked for.
  LastDateConversionFailed = true;
  display = kFallbackDisplay;
  const std::string_view text = trimmedView(fileDate);
  if (!allDigits(text)) return DisplayFailure::notInteger;
  if (text.size() != 6) return DisplayFailure::badLength;
  const FileDateDigits digits = digitsOf(text);
  if (!digits.exists()) return DisplayFailure::cannotBuild;
  // For "250315" the year is 2005: four-digit gives "2005" and two-digit gives "05", so order D
  // with '/' shows "15/03/05".
  const AnsiString year = fourDigitYear ? IntToStr(digits.year()) : twoPlaces(digits.year() % 100);
  display.clear();
  appendDateParts(display, order, digits.dd, digits.mm, year, separator);
  LastDateConversionFailed = false;
  return DisplayFailure::none;
}

DisplayFailure fileDateToDisplay(const AnsiString& fileDate, AnsiString& display, bool fourDigitYear) {
  SetFileDateYearWindow();
  return displayOf(fileDate, display, fourDigitYear, SystemDateOrder(), Locale().DateSeparator);
}

}  // namespace

char SystemDateOrder() {
  const AnsiString first = UpperCase(Copy(Locale().ShortDateFormat, 1, 1));
  // Any first letter other than D or Y, or an empty format, is taken as M.
  return first == "D" || first == "Y" ? first[0] : 'M';
}

AnsiString JoinDateParts(char Order, std::string_view Day, std::string_view Month, std::string_view Year,
                         char Separator) {
  AnsiString joined;
  appendDateParts(joined, Order, Day, Month, Year, Separator);
  return joined;
}

// The window is the current year minus 1980, so 50 when the year is 2030; conversions set it
// before they read or parse a date.
void SetFileDateYearWindow() { Locale().TwoDigitYearCenturyWindow = CurrentYear() - kFirstYear; }

void DateToFileDate(bool Quiet, AnsiString& FileDate, TDateTime Date) {
  LastDateConversionFailed = true;
  FileDate = kFallbackFileDate;
  // Checked before DecodeDate, so a NaN, infinite or out-of-range value is reported through
  // FloatToStr instead of being decoded.
  const bool decodable = std::isfinite(Date) && Date >= EncodeDate(1, 1, 1) && Date < EncodeDate(9999, 12, 31) + 1;
  int year = 0, month = 0, day = 0;
  if (decodable) DecodeDate(Date, year, month, day);
  // Only the years 1980 to 2079 fit two digits counted from 1980; 4 July 2024 gives year 44 and
  // "440704".
  if (year < kFirstYear || year >= kFirstYear + 100) {
    const AnsiString shown = decodable ? DateToStr(Date) : FloatToStr(Date);
    return report(Quiet, "Invalid date (" + shown + ") cannot convert to QN file format. " + kFallbackDateText);
  }
  FileDate = Format("%.2d%.2d%.2d", {year - kFirstYear, month, day});
  LastDateConversionFailed = false;
}

bool FileDateReadable(const AnsiString& FileDate) {
  if (Trim(FileDate).empty()) return false;
  // The probe runs quietly and restores the flag, so asking whether a date is readable leaves the
  // earlier conversion state as it was; blank text is unreadable without a probe.
  const bool failedBefore = LastDateConversionFailed;
  FileDateToDate(FileDate, true);
  const bool readable = !LastDateConversionFailed;
  LastDateConversionFailed = failedBefore;
  return readable;
}

TDateTime FileDateToDate(const AnsiString& FileDate, bool Quiet) {
  LastDateConversionFailed = true;
  SetFileDateYearWindow();
  const AnsiString text = Trim(FileDate);
  if (text.size() != 6 || !allDigits(text)) {
    report(Quiet, "Invalid date - must be 6 integers. (" + text + ") " + kFallbackDateText);
    return fallbackDate();
  }
  const FileDateDigits digits = digitsOf(text);
  TDateTime date;
  if (!TryEncodeDate(digits.year(), digits.month(), digits.day(), date)) {
    // The message shows the bad date with '/' in day-first or month-first order; a year-first
    // locale is shown month first.
    const AnsiString shown = JoinDateParts(SystemDateOrder() == 'D' ? 'D' : 'M', digits.dd, digits.mm,
                                           IntToStr(digits.year()), '/');
    report(Quiet, "Invalid QN file date  " + shown + kFallbackDateText);
    return fallbackDate();
  }
  LastDateConversionFailed = false;
  return date;
}

void FileDateToDisplay4(const AnsiString& FileDate, bool Quiet, AnsiString& Display) {
  const DisplayFailure failure = fileDateToDisplay(FileDate, Display, true);
  if (failure == DisplayFailure::none || Quiet) return;
  const AnsiString text = Trim(FileDate);
  const AnsiString closing = ")  Can't convert to QN display date. " + kFallbackDisplayText;
  if (failure == DisplayFailure::notInteger)
    return report(false, "Invalid QN file date - must be 6 integers. (" + text + closing);
  if (failure == DisplayFailure::badLength)
    return report(false, "Invalid QN file date length - Must be 6 integers. (" + text + closing);
  report(false, "Can't convert QN file date to QN display date. DateFormat = " + Locale().ShortDateFormat +
                    ". QN file date = " + text + ". " + kFallbackDateText);
}

void FileDateToDisplay(const AnsiString& FileDate, bool Quiet, AnsiString& Display) {
  // Here non-digit text and a wrong length share the length message; only a date that does not
  // exist gets the DateFormat message.
  const DisplayFailure failure = fileDateToDisplay(FileDate, Display, false);
  if (failure == DisplayFailure::none || Quiet) return;
  const AnsiString text = Trim(FileDate);
  if (failure == DisplayFailure::cannotBuild)
    return report(false, "Can't convert QN file date to QN display date. DateFormat = " + Locale().ShortDateFormat +
                             ".  QN file date = " + text + ". " + kFallbackDisplayText);
  report(false, "Invalid QN file date length - Must be 6 integers. (" + text + ")  Can't convert to QN display date. " +
                    kFallbackDisplayText);
}

// Order, separator and the year window are taken once, so Show follows the locale as it was at
// construction.
QuietFileDateDisplay::QuietFileDateDisplay() : order_(SystemDateOrder()), separator_(Locale().DateSeparator) {
  SetFileDateYearWindow();
}

void QuietFileDateDisplay::Show(const AnsiString& FileDate, AnsiString& Display) const {
  // Show never reports, but it still sets LastDateConversionFailed as every display conversion
  // does.
  displayOf(FileDate, Display, false, order_, separator_);
}

void DisplayToFileDate(const AnsiString& Display, bool Quiet, AnsiString& FileDate) {
  LastDateConversionFailed = true;
  FileDate = kFallbackFileDate;
  SetFileDateYearWindow();
  TDateTime date;
  // The display text is parsed in the locale's format; a parsed date outside 1980 to 2079 is then
  // refused and reported by DateToFileDate.
  if (!TryStrToDate(Display, date))
    return report(Quiet, "Invalid QN display date - date = " + Display + ".  Can't convert to QN file date. " +
                             kFallbackDateText);
  DateToFileDate(Quiet, FileDate, date);
}
