#pragma once
// The calendar export converter's work: each line of an export file ("..." fields joined by ","
// : date yymmdd, start and end HHMM or four blanks, place, description; a doubled quote is one
// quote) becomes one event of a vCalendar 1.0 file.
#include <string>

namespace qn::sibling {

// Writes the vCalendar file for the export file; answers the number of events written, or -1 when
// the export cannot be read or the calendar file cannot be written.
int convertCalendarExport(const std::string& exportPath, const std::string& calendarPath);

}  // namespace qn::sibling
