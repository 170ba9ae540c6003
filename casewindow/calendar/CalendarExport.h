#pragma once
// The calendar export file the converter reads: one line per item, its fields in double quotes
// joined by "," (date yymmdd, start and end HHMM or four blanks, place, description), Windows-1252
// with CR LF after each line, named after the working date with the first free letter of the day.
#include <vector>

#include "framework/base/AnsiString.h"

// The time column of the result grid (" 9:05 AM - 10:30 PM", the start alone, or the end alone
// behind blanks) as two HHMM texts; a part without a time gives four blanks. False when a part
// holds text that is no time.
bool GridTimesToHHMM(const AnsiString& Text, AnsiString& Start, AnsiString& End);

// One line of the file, without its line end. A double quote inside a field is doubled and a line
// break becomes a blank: either would split the converter's fields.
AnsiString CalendarExportLine(const AnsiString& Date, const AnsiString& Start, const AnsiString& End,
                              const AnsiString& Place, const AnsiString& Description);

// The text the organiser shows for an item: its matter and its attorneys before the description,
// so an entry tells whose it is and for which matter ("ADAMS-1 AMB LPW: Hearing"); parts left
// empty are left out.
AnsiString CalendarExportSummary(const AnsiString& Matter, const AnsiString& Attorneys, const AnsiString& Description);

// True when a search of the mask's folder finds at least one entry of its name, files and folders
// alike, letters matching without regard to case.
bool FileExistsAnywhere(const AnsiString& Mask);

// The name of the day's export with the given letter: month, day and year of the display date
// ("12/07/26") + "A" + the letter + ".qcx".
AnsiString CalendarExportName(const AnsiString& DateDisplay, char Letter);
// The first of the day's names A to Z that nothing in the folder takes; empty when all are taken.
AnsiString FreeCalendarExportName(const AnsiString& Folder, const AnsiString& DateDisplay);

// Writes the lines under the day's first free name in the folder: to a temporary beside it, moved
// to that name only when complete, so no reader ever sees a part of it and a name another export
// took meanwhile is left alone (the next letter is taken). Answers the file's path, empty when all
// names are taken; raises when the folder cannot be written.
AnsiString WriteCalendarExport(const AnsiString& Folder, const AnsiString& DateDisplay,
                               const std::vector<AnsiString>& Lines);
