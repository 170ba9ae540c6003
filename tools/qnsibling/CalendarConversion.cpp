#include "tools/qnsibling/CalendarConversion.h"

#include <fstream>
#include <sstream>
#include <vector>

namespace qn::sibling {
namespace {

// The fields of one line: a quote ends a field when ",\"" or the line's end follows it, and two
// quotes stand for one.
std::vector<std::string> fieldsOf(const std::string& line) {
  std::vector<std::string> fields(1);
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] != '"') {
      fields.back() += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '"') {
      fields.back() += '"';
      ++i;
    } else if (line.compare(i, 3, "\",\"") == 0) {
      fields.emplace_back();
      i += 2;
    } else {
      break;
    }
  }
  return fields;
}

// yymmdd with the years counted from 1980, as the record files keep dates, and HHMM, blank for
// no time.
std::string dateTime(const std::string& date, const std::string& time, const char* noTime) {
  const int year = 1980 + std::stoi(date.substr(0, 2));
  const bool timed = time.find_first_not_of(' ') != std::string::npos;
  return std::to_string(year) + date.substr(2) + "T" + (timed ? time + "00" : std::string(noTime));
}

// vCalendar text values: a line break would end the property.
std::string value(const std::string& text) {
  std::string out;
  for (char c : text) out += (c == '\r' || c == '\n') ? ' ' : c;
  return out;
}

}  // namespace

int convertCalendarExport(const std::string& exportPath, const std::string& calendarPath) {
  std::ifstream in(exportPath, std::ios::binary);
  if (!in) return -1;
  std::ostringstream out;
  out << "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n";
  int events = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 5 || fields[0].size() != 6) return -1;
    const std::string& start = fields[1];
    // An item without an end lasts until its start, one without times the whole day.
    const std::string& end = fields[2].find_first_not_of(' ') == std::string::npos ? start : fields[2];
    try {
      out << "BEGIN:VEVENT\r\n"
          << "DTSTART:" << dateTime(fields[0], start, "000000") << "\r\n"
          << "DTEND:" << dateTime(fields[0], end, "235959") << "\r\n"
          << "LOCATION:" << value(fields[3]) << "\r\n"
          << "SUMMARY:" << value(fields[4]) << "\r\n"
          << "END:VEVENT\r\n";
    } catch (const std::exception&) {
      return -1;
    }
    ++events;
  }
  out << "END:VCALENDAR\r\n";
  std::ofstream file(calendarPath, std::ios::binary | std::ios::trunc);
  file << out.str();
  return file.good() ? events : -1;
}

}  // namespace qn::sibling
