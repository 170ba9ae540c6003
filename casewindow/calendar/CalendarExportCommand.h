#pragma once
// The calendar export command: the item the entry screen saved last, or every row of the search's
// result grid, written to the day's export file in a folder the user chooses, and the converter
// started on it without waiting. Every failure (no folder, no free name, a row that cannot be
// read, a file that cannot be written, no converter) is told to the user in a message box; none
// raises. The process's current folder is kept.
//
// Needs: what Window lists of the main window, nothing else of it.
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/AnsiString.h"

class CalendarEntryScreen;
class CalendarSearchScreen;
class DescriptionEditing;
class TForm;

class CalendarExportCommand {
 public:
  // What the export reaches of the main window.
  struct Window {
    // The owner of the folder browser, which opens at its place.
    TForm& form;
    // The item saved last, the search's result rows, and the narrative codes the descriptions'
    // codes expand to.
    CalendarEntryScreen& entry;
    CalendarSearchScreen& search;
    DescriptionEditing& description;
  };
  explicit CalendarExportCommand(Window TheWindow);
  CalendarExportCommand(const CalendarExportCommand&) = delete;
  CalendarExportCommand& operator=(const CalendarExportCommand&) = delete;

  // A row that cannot be read ends the gathering: the rows before it are still written; with
  // none, nothing is written and no success is told.
  void Run(bool SingleItem);

 private:
  // The folder browser in its export mode, opened in the folder last exported to, else in the
  // data folder's export folder; false when it was cancelled or the folder is missing.
  bool chooseExportFolder(AnsiString& Folder);
  // The lines of the rows up to the first that cannot be read, which is reported.
  std::vector<AnsiString> calendarExportLines(const std::vector<CalendarRow>& Rows);
  AnsiString expandedNarrative(const AnsiString& Text);
  // Deleted: the grid's items left out as deleted since the search, told with the success.
  void startCalendarConverter(const AnsiString& ExportPath, int Deleted);

  Window window_;
  // The folder the last calendar export of this run was written to.
  AnsiString exportFolder_;
};
