/*
 * Turns the texts of result-grid rows into lines of the quoted export file, and writes them under
 * a name for the day. GridTimesToHHMM splits the grid's time column at " - ", and partToHHMM turns
 * each part into HHMM. field escapes each value for CalendarExportLine. CalendarExportName builds
 * a name from the display date and a letter. FreeCalendarExportName and WriteCalendarExport try
 * the letters A to Z in order and skip any name an entry of the folder already holds. The writer
 * hands the joined content to placeFile.
 */
#include "casewindow/calendar/CalendarExport.h"

#include <algorithm>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "platform/os/AtomicFile.h"
#include "platform/os/DirectoryListing.h"

namespace {

// A part of the time column: blank gives four blanks; false for text that is no time.
bool partToHHMM(const AnsiString& Part, AnsiString& HHMM) {
  // Set first, so a blank part and a failing part both leave four blanks.
  HHMM = "    ";
  if (Trim(Part).empty()) return true;
  int hour = 0, minute = 0;
  if (!ReadTwelveHourTime(Part, hour, minute)) return false;
  // Each value is padded to two digits, so hour 9 and minute 5 give "0905".
  HHMM = Format("%.2d%.2d", {hour, minute});
  return true;
}

AnsiString field(const AnsiString& Text) {
  AnsiString out;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r' || c == '\n') {
      // A CR LF pair becomes one blank, while a lone CR or LF becomes one blank each; e.g.
      // "a\r\nb" gives "a b".
      if (c == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

bool GridTimesToHHMM(const AnsiString& Text, AnsiString& Start, AnsiString& End) {
  Start = End = "    ";
  if (Trim(Text).empty()) return true;
  // The grid puts " - " between the start (right-justified in 8) and the end; a text written
  // without the start's padding splits the same way.
  const std::size_t dash = Text.find(" - ");
  // Without " - ", dash is npos: the whole text is the start and the end is empty. With only
  // blanks before " - ", the start part is blank and gives four blanks.
  const AnsiString start = Text.substr(0, dash);
  const AnsiString end = dash == AnsiString::npos ? AnsiString() : Text.substr(dash + 3);
  return partToHHMM(start, Start) && partToHHMM(end, End);
}

AnsiString CalendarExportLine(const AnsiString& Date, const AnsiString& Start, const AnsiString& End,
                              const AnsiString& Place, const AnsiString& Description) {
  const AnsiString separator = "\",\"";
  return "\"" + field(Date) + separator + field(Start) + separator + field(End) + separator + field(Place) +
         separator + field(Description) + "\"";
}

AnsiString CalendarExportSummary(const AnsiString& Matter, const AnsiString& Attorneys, const AnsiString& Description) {
  AnsiString who = Trim(Matter);
  // The attorney column pads each code: one blank between them is enough here.
  for (std::size_t at = 0; at < Attorneys.size();) {
    const std::size_t from = Attorneys.find_first_not_of(' ', at);
    if (from == AnsiString::npos) break;
    const std::size_t to = std::min(Attorneys.find(' ', from), Attorneys.size());
    who += (who.empty() ? "" : " ") + Attorneys.substr(from, to - from);
    at = to;
  }
  const AnsiString what = Trim(Description);
  if (who.empty()) return what;
  return what.empty() ? who : who + ": " + what;
}

bool FileExistsAnywhere(const AnsiString& Mask) { return !qn::os::listDirectory(Mask).empty(); }

AnsiString CalendarExportName(const AnsiString& DateDisplay, char Letter) {
  // Eight blanks are padded on so that a short display text cannot make substr go past the end;
  // "12/07/26" with 'A' gives "120726AA.qcx".
  const AnsiString display = DateDisplay + AnsiString(8, ' ');
  return display.substr(0, 2) + display.substr(3, 2) + display.substr(6, 2) + "A" + AnsiString(1, Letter) + ".qcx";
}

AnsiString FreeCalendarExportName(const AnsiString& Folder, const AnsiString& DateDisplay) {
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const AnsiString name = CalendarExportName(DateDisplay, letter);
    if (!FileExistsAnywhere(Folder + "/" + name)) return name;
  }
  return "";
}

AnsiString WriteCalendarExport(const AnsiString& Folder, const AnsiString& DateDisplay,
                               const std::vector<AnsiString>& Lines) {
  AnsiString content;
  for (const AnsiString& line : Lines) content += line + "\r\n";
  // Each letter is checked again just before the write. When placeFile fails for a name, the next
  // letter is tried.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const AnsiString path = Folder + "/" + CalendarExportName(DateDisplay, letter);
    if (FileExistsAnywhere(path)) continue;
    const auto write = [&](int fd) { qn::os::writeAll(fd, content, path); };
    if (qn::os::placeFile(path, write, false)) return path;
  }
  return "";
}
