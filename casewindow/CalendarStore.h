#pragma once
// The docket calendar file: the group number drawn from its header record, one item's records
// written, replaced or deleted as a whole in one transaction, and the old items removed up to a
// cut-off date. Works on the main window's calendar table; the messages are the ones the user
// sees for each failure.
#include <functional>

#include "casewindow/CalendarTexts.h"
#include "framework/base/AnsiString.h"

class TdcTbTable;
class TtbDatabase;

inline constexpr const char* kCalendarTableFile = "\\Cal.qf;RES:CALENDAR";

class CalendarStore {
 public:
  // Calendar: a table of the transaction's database; DataFolder: where Cal.qf lies.
  CalendarStore(TdcTbTable& Calendar, TtbDatabase& Database, const AnsiString& DataFolder);

  // Opens the file on index "1" (or switches the open table to it); false after telling the user.
  bool Open();
  void Close();

  // Draws the next group number from the header record, edited under its lock and posted at once;
  // false after telling the user. A counter that is no number continues from the largest group
  // number in the file.
  bool NextJoinPrefix(AnsiString& Prefix);

  // The save's write phase: a new group number, then in one transaction the replaced group's
  // records deleted (none when Replaced is empty) and the item's records appended. False after
  // telling the user; nothing is written then, the drawn number stays unused.
  bool SaveItem(const CalendarItem& Item, const AnsiString& Replaced, AnsiString& Prefix);

  // Every record of the group, in one transaction; raises on failure (rolled back).
  void DeleteItem(const AnsiString& Group);

  // Deletes every item dated on or before CutOff (YYMMDD), committing each item on its own;
  // Progress hears the count of items removed so far. Answers that count; raises on failure,
  // the items removed until then staying removed.
  int CleanUp(const AnsiString& CutOff, const std::function<void(int)>& Progress);

  TdcTbTable& Table() { return calendar_; }

 private:
  void writeGroup(const CalendarItem& Item, const AnsiString& Prefix);
  void deleteGroup(const AnsiString& Group);
  long largestStoredPrefix();

  TdcTbTable& calendar_;
  TtbDatabase& database_;
  AnsiString dataFolder_;
};
