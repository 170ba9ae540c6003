#pragma once
// The docket calendar file: the group number drawn from its header record, one item's records
// written, replaced (resting on what the screen showed) or deleted as a whole in one transaction,
// and the old items removed up to a cut-off date. Works on the main window's calendar table; the
// messages are the ones the user sees for each failure.
#include <functional>

#include "casewindow/calendar/CalendarTexts.h"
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
  // false after telling the user, or when the user no longer waits for another workstation's lock
  // on it. A counter that is no number continues from the largest group number in the file.
  bool NextJoinPrefix(AnsiString& Prefix);

  // A new item's save: a new group number, then in one transaction the item's records appended.
  // False after telling the user; nothing is written then, the drawn number stays unused.
  bool SaveItem(const CalendarItem& Item, AnsiString& Prefix);

  // The item the group's records hold now; false when the group has no records. Raises when the
  // file cannot be read.
  bool ReadItem(const AnsiString& Group, CalendarItem& Item);

  // An edited item's save, resting on what the screen showed (Shown, the item as read when its
  // edit began): inside the transaction the group is read again, and the save is refused - false,
  // nothing written, after the message - when another workstation deleted the group since, or
  // changed a field this user changed too (Shown then takes the stored values of those fields,
  // which the message showed). Otherwise the stored item with this user's changes replaces the
  // group, under a new number as SaveItem's.
  bool ReplaceItem(CalendarItem& Shown, const CalendarItem& Typed, const AnsiString& Group, AnsiString& Prefix);

  // Every record of the group, in one transaction; raises on failure (rolled back).
  void DeleteItem(const AnsiString& Group);

  // Deletes every item dated on or before CutOff (YYMMDD), committing each item on its own;
  // Progress hears the count of items removed so far. Answers that count; raises on failure,
  // the items removed until then staying removed.
  int CleanUp(const AnsiString& CutOff, const std::function<void(int)>& Progress);

  TdcTbTable& Table() { return calendar_; }

 private:
  // A new group number, then Write inside one transaction: committed when Write answers no
  // refusal, else rolled back and the refusal shown. False after telling the user.
  bool writeInTransaction(AnsiString& Prefix, const std::function<AnsiString()>& Write);
  void writeGroup(const CalendarItem& Item, const AnsiString& Prefix);
  // Answers how many records it deleted.
  int deleteGroup(const AnsiString& Group);
  // The records of the group, in order, on index 5 within the group's range (left set).
  void rangeOfGroup(const AnsiString& Group);
  // The group's item into Item; answers how many records the group has.
  int readGroup(const AnsiString& Group, CalendarItem& Item);
  long largestStoredPrefix();

  TdcTbTable& calendar_;
  TtbDatabase& database_;
  AnsiString dataFolder_;
};
