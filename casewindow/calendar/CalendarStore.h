#pragma once
// The docket calendar file: the group number drawn from its header record, one item's records
// written, replaced (resting on what the screen showed) or deleted as a whole in one transaction,
// and the old items removed up to a cut-off date. Works on the main window's calendar table; the
// messages are the ones the user sees for each failure.
//
// A group number names its item for as long as the item lives: an edit rewrites the group under
// its own number, so another workstation that shows the item still finds it, and an item whose
// number is gone was deleted.
#include <exception>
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
  // Tells the user why the file could not be opened or read through (core/EngineRefusals.h).
  static void TellUnreadable(const std::exception& Failure);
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
  // edit began): inside the transaction, with the header record held so that the edits and
  // deletes of other workstations come before or after this one whole, the group is read again,
  // and the save is refused - false, nothing written, after the message - when another
  // workstation deleted the group since, or changed a field this user changed too (Shown then
  // takes the stored values of those fields, which the message showed). Otherwise the stored item
  // with this user's changes (Saved) replaces the group's records under the same number.
  bool ReplaceItem(CalendarItem& Shown, const CalendarItem& Typed, const AnsiString& Group, CalendarItem& Saved);

  // The delete of an item as a screen showed it (Shown, its row), resting on that as ReplaceItem
  // rests on the item shown: in one transaction with the header held, the group is read again and
  // its records deleted only while it still shows what Shown does. Gone when another workstation
  // deleted it since, Changed when it changed what the row shows (Stored then holds the item as
  // stored now): nothing is deleted then. Raises on failure (rolled back).
  enum class Deletion { Deleted, Gone, Changed };
  Deletion DeleteItem(const AnsiString& Group, const CalendarRow& Shown, CalendarItem& Stored);

  // Deletes every item dated on or before CutOff (YYMMDD), committing each item on its own;
  // Progress hears the count of items removed so far. Answers that count; raises on failure,
  // the items removed until then staying removed.
  int CleanUp(const AnsiString& CutOff, const std::function<void(int)>& Progress);

  TdcTbTable& Table() { return calendar_; }

 private:
  // Write inside one transaction: committed when Write answers no refusal, else rolled back and
  // the refusal shown. False after telling the user.
  bool writeInTransaction(const std::function<AnsiString()>& Write);
  // The header record read under a lock the transaction keeps until its end: one item's edits and
  // deletes at several workstations follow each other, each reading what the one before stored.
  void holdHeader();
  // The cursor on the header record; false when the file has none.
  bool findHeader();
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
