#include "casewindow/calendar/CalendarStore.h"

#include <cctype>
#include <iterator>
#include <stdexcept>

#include "casewindow/calendar/CalendarItemMerge.h"
#include "core/EngineRefusals.h"
#include "core/MessageBoxes.h"
#include "core/ScreenEditMerge.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/DatasetLockRetry.h"
#include "framework/base/Exception.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/db/Field.h"
#include "recordmgr/Sessions.h"

namespace {

constexpr const char* kCallSupport = "\r\rPlease contact Vantor, Inc. for assistance.";
// The description's pieces after the first (60 characters), 72 characters each.
constexpr const char* kDescriptionPieces[] = {"ItemDesc2", "ItemDesc3", "ItemDesc4", "ItemDesc5", "ItemDesc6", "ItemDesc7"};

// A field's text with its blanks, as wide as the field.
AnsiString fieldText(TDataSet& table, const char* name, size_t width) {
  AnsiString text = table.FieldByName(name)->AsString();
  text.resize(width, ' ');
  return text;
}

void setField(TDataSet& table, const char* name, const AnsiString& text) { table.FieldByName(name)->SetAsString(text); }

bool isNumber(const AnsiString& text) {
  const AnsiString digits = Trim(text);
  if (digits.empty() || digits.size() > 8) return false;
  for (char c : digits)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// The group number as the records hold it.
AnsiString groupKey(const AnsiString& Group) { return Format("%8s", {Trim(Group)}); }

AnsiString piece(const AnsiString& text, size_t from, size_t width) {
  return Format("%-*s", {static_cast<int>(width), text.substr(std::min(from, text.size()), width)});
}

// The transaction of one item: rolled back unless committed.
class ItemTransaction {
 public:
  explicit ItemTransaction(TtbDatabase& database) : database_(database) { database_.StartTransaction(); }
  ~ItemTransaction() {
    try {
      if (database_.InTransaction()) database_.Rollback();
    } catch (...) {
      // The failure that ended the item is the one reported.
    }
  }
  void Commit() { database_.Commit(); }

 private:
  TtbDatabase& database_;
};

}  // namespace

CalendarStore::CalendarStore(TdcTbTable& Calendar, TtbDatabase& Database, const AnsiString& DataFolder)
    : calendar_(Calendar), database_(Database), dataFolder_(DataFolder) {}

bool CalendarStore::Open() {
  try {
    if (!calendar_.Active()) {
      calendar_.SetTableName(dataFolder_ + kCalendarTableFile);
      calendar_.SetIndexName("1");
      calendar_.Open();
    }
    calendar_.CancelRange();
    calendar_.SetIndexName("1");
    return true;
  } catch (const std::exception& e) {
    TellUnreadable(e);
    return false;
  }
}

void CalendarStore::TellUnreadable(const std::exception& Failure) {
  TellFileFailure(Failure, "docket calendar", AnsiString("Unable to open the docket calendar file.") + kCallSupport);
}

void CalendarStore::Close() {
  if (calendar_.Active() && (calendar_.State() == dsEdit || calendar_.State() == dsInsert)) calendar_.Cancel();
  calendar_.Close();
}

bool CalendarStore::NextJoinPrefix(AnsiString& Prefix) {
  try {
    if (!findHeader()) {
      ShowErrorBox("There was a problem accessing the header record of your calendar file.");
      return false;
    }
    // The edit reads the header again under its lock: no other workstation draws the same number.
    // Another workstation drawing its number holds that lock for a moment: waited out as every
    // lock of a save, then asked about.
    RetryWhileRecordLocked([this] { calendar_.Edit(); });
    const AnsiString counter = fieldText(calendar_, "itemcode1", 2) + fieldText(calendar_, "itemcode2", 2) +
                               fieldText(calendar_, "placecode", 2) + fieldText(calendar_, "LastEntry", 6).substr(0, 2);
    long next = 0;
    if (isNumber(counter)) {
      next = std::stol(Trim(counter)) + 1;
    } else {
      ShowErrorBox("There was a problem interpreting the header record of your calendar file.");
      // Groups are replaced and deleted by number: the count goes on above every number in use.
      next = largestStoredPrefix() + 1;
    }
    Prefix = Format("%8d", {static_cast<int>(next)});
    setField(calendar_, "itemcode1", Format("%2s", {Prefix.substr(0, 2)}));
    setField(calendar_, "itemcode2", Format("%2s", {Prefix.substr(2, 2)}));
    setField(calendar_, "placecode", Format("%2s", {Prefix.substr(4, 2)}));
    setField(calendar_, "LastEntry", Format("%-6s", {Prefix.substr(6, 2)}));
    try {
      RetryWhileRecordLocked([this] { calendar_.Post(); });
    } catch (const EAbort&) {
      throw;
    } catch (const std::exception&) {
      calendar_.Cancel();
      ShowErrorBox("There was a problem rewriting the header record of your calendar file.");
      return false;
    }
    return true;
  } catch (const EAbort&) {
    // The user gave up waiting for the other workstation: nothing was drawn or written.
    if (calendar_.Active() && calendar_.State() == dsEdit) calendar_.Cancel();
    return false;
  } catch (const std::exception& e) {
    if (calendar_.Active() && calendar_.State() == dsEdit) calendar_.Cancel();
    // A header another workstation's commit kept from the read is no fault of the header.
    TellFileFailure(e, "docket calendar", "There was a problem accessing or rewriting the header record of your calendar file.");
    return false;
  }
}

bool CalendarStore::findHeader() {
  calendar_.CancelRange();
  calendar_.SetIndexName("1");
  return calendar_.FindKey({AnsiString("++++++"), AnsiString("++++"), AnsiString("++++++++"), AnsiString("+++++")});
}

void CalendarStore::holdHeader() {
  if (!findHeader()) throw std::runtime_error("The header record of the calendar file is missing.");
  // Inside the transaction the lock outlives the cancelled edit: it is let go at the commit or
  // rollback.
  RetryWhileRecordLocked([this] { calendar_.Edit(); });
  calendar_.Cancel();
}

long CalendarStore::largestStoredPrefix() {
  // Read beside the header's edit, on a cursor of its own.
  TdcTbTable groups(nullptr);
  groups.SetDatabaseName(calendar_.DatabaseName());
  groups.SetTableName(calendar_.TableName());
  groups.SetIndexName("5");
  groups.SetReadOnly(true);
  groups.Open();
  long largest = 0;
  // Right-justified numbers sort as numbers; the header's "+" group sorts among them.
  for (groups.Last(); !groups.Bof(); groups.Prior()) {
    const AnsiString prefix = fieldText(groups, "JoinPrefix", 8);
    if (isNumber(prefix)) {
      largest = std::stol(Trim(prefix));
      break;
    }
  }
  groups.Close();
  return largest;
}

bool CalendarStore::SaveItem(const CalendarItem& Item, AnsiString& Prefix) {
  return NextJoinPrefix(Prefix) && writeInTransaction([&] {
           writeGroup(Item, Prefix);
           return AnsiString();
         });
}

bool CalendarStore::writeInTransaction(const std::function<AnsiString()>& Write) {
  AnsiString refusal;
  try {
    ItemTransaction transaction(database_);
    refusal = Write();
    if (refusal.empty()) {
      transaction.Commit();
      return true;
    }
  } catch (const std::exception& e) {
    try {
      if (calendar_.State() == dsInsert || calendar_.State() == dsEdit) calendar_.Cancel();
      calendar_.CancelRange();
    } catch (const std::exception&) {
      // The table's way back to a stored record meets the file the failure met: the write is
      // rolled back all the same, and it is the failure the user is told of.
    }
    // Another workstation's commit or lock is passing: nothing was written, and the screen keeps
    // the item for the next try.
    TellWriteFailure(e, "docket calendar",
                     AnsiString("The calendar file could not be written to.\r\rError:  ") + PlainFailureReason(e));
    return false;
  }
  ShowWarningBox(refusal);
  return false;
}

void CalendarStore::writeGroup(const CalendarItem& Item, const AnsiString& Prefix) {
  std::vector<AnsiString> attorneys;
  for (const AnsiString& code : Item.Attorneys)
    if (!Trim(code).empty()) attorneys.push_back(Trim(code));
  const int count = static_cast<int>(attorneys.size());
  if (attorneys.empty()) attorneys.emplace_back();
  // Alone 0 (no attorney) or 1; a group of n counts n .. 2n-1, so a position above 1 marks a member.
  int suffix = count;
  const AnsiString description = Item.Description.substr(0, 492);
  for (const AnsiString& attorney : attorneys) {
    calendar_.Append();
    setField(calendar_, "Client", Format("%-7s", {Item.Client}));
    setField(calendar_, "Case", Format("%7s", {Item.CaseSuffix.substr(0, 7)}));
    setField(calendar_, "Atty", Format("%-4s", {attorney}));
    setField(calendar_, "Date", Item.Date);
    setField(calendar_, "Time", Format("%-4s", {Item.StartTime}));
    setField(calendar_, "Unused", Format("%-50s", {Item.EndTime}));
    setField(calendar_, "JoinPrefix", Prefix);
    setField(calendar_, "JoinSuffix", Format("%5d", {suffix}));
    setField(calendar_, "itemcode1", Format("%-2s", {Item.ItemCode1}));
    setField(calendar_, "itemcode2", Format("%-2s", {Item.ItemCode2}));
    setField(calendar_, "placecode", Format("%-2s", {Item.PlaceCode}));
    setField(calendar_, "LastEntry", Item.LastEntry);
    setField(calendar_, "ItemDesc1", piece(description, 0, 60));
    for (size_t i = 0; i < std::size(kDescriptionPieces); ++i)
      setField(calendar_, kDescriptionPieces[i], piece(description, 60 + 72 * i, 72));
    setField(calendar_, "PlaceName", Format("%-60s", {Item.PlaceName.substr(0, 60)}));
    setField(calendar_, "ItemNote", Format("%-60s", {Item.ItemNote.substr(0, 60)}));
    setField(calendar_, "OppAtty", Format("%-60s", {Item.OppAtty.substr(0, 60)}));
    // Another workstation's item being written holds its pages for a moment: waited out.
    RetryWhileRecordLocked([this] { calendar_.Post(); });
    ++suffix;
  }
}

void CalendarStore::rangeOfGroup(const AnsiString& Group) {
  const AnsiString group = groupKey(Group);
  calendar_.SetIndexName("5");
  calendar_.SetRange({group}, {group, AnsiString("99999")});
  calendar_.First();
}

int CalendarStore::deleteGroup(const AnsiString& Group) {
  rangeOfGroup(Group);
  int deleted = 0;
  for (; !calendar_.Eof(); ++deleted) RetryWhileRecordLocked([this] { calendar_.Delete(); });
  calendar_.CancelRange();
  calendar_.SetIndexName("1");
  return deleted;
}

bool CalendarStore::ReadItem(const AnsiString& Group, CalendarItem& Item) {
  return readGroup(Group, Item) > 0;
}

int CalendarStore::readGroup(const AnsiString& Group, CalendarItem& Item) {
  Item = CalendarItem();
  int records = 0;
  try {
    for (rangeOfGroup(Group); !calendar_.Eof(); calendar_.Next(), ++records) {
      if (records < static_cast<int>(Item.Attorneys.size()))
        Item.Attorneys[records] = Trim(calendar_.FieldByName("Atty")->AsString());
      if (records > 0) continue;
      Item.Client = Trim(calendar_.FieldByName("Client")->AsString());
      Item.CaseSuffix = Trim(calendar_.FieldByName("Case")->AsString());
      Item.Date = calendar_.FieldByName("Date")->AsString();
      Item.StartTime = fieldText(calendar_, "Time", 4);
      Item.EndTime = fieldText(calendar_, "Unused", 4);
      Item.ItemCode1 = Trim(calendar_.FieldByName("itemcode1")->AsString());
      Item.ItemCode2 = Trim(calendar_.FieldByName("itemcode2")->AsString());
      Item.PlaceCode = Trim(calendar_.FieldByName("placecode")->AsString());
      Item.LastEntry = calendar_.FieldByName("LastEntry")->AsString();
      AnsiString description = fieldText(calendar_, "ItemDesc1", 60);
      for (const char* name : kDescriptionPieces) description += fieldText(calendar_, name, 72);
      Item.Description = TrimRight(description);
      Item.PlaceName = TrimRight(calendar_.FieldByName("PlaceName")->AsString());
      Item.ItemNote = TrimRight(calendar_.FieldByName("ItemNote")->AsString());
      Item.OppAtty = TrimRight(calendar_.FieldByName("OppAtty")->AsString());
    }
  } catch (...) {
    calendar_.CancelRange();
    calendar_.SetIndexName("1");
    throw;
  }
  calendar_.CancelRange();
  calendar_.SetIndexName("1");
  return records;
}

bool CalendarStore::ReplaceItem(CalendarItem& Shown, const CalendarItem& Typed, const AnsiString& Group,
                                CalendarItem& Saved) {
  return writeInTransaction([&] {
    holdHeader();
    CalendarItem stored;
    const int records = readGroup(Group, stored);
    if (records == 0) return RecordGoneMessage("This calendar item");
    const ScreenEditMerge merge = MergeScreenEdits(CalendarItemEdits(Shown, stored, Typed));
    if (merge.Refused()) {
      TakeShownConflicts(Shown, stored, Typed);
      return ScreenEditConflictMessage("This calendar item", merge.Conflicts);
    }
    // A record of the group deleted or added since the reading above would leave the group half
    // replaced.
    if (deleteGroup(Group) != records)
      throw std::runtime_error("The item was changed at another workstation while it was being saved.");
    Saved = MergedCalendarItem(stored, Typed, merge);
    writeGroup(Saved, groupKey(Group));
    return AnsiString();
  });
}

CalendarStore::Deletion CalendarStore::DeleteItem(const AnsiString& Group, const CalendarRow& Shown,
                                                  CalendarItem& Stored) {
  try {
    ItemTransaction transaction(database_);
    holdHeader();
    const int records = readGroup(Group, Stored);
    if (records == 0) return Deletion::Gone;
    if (!SameCalendarItemShown(Shown, CalendarRowAsStored(Stored, Shown, {}))) return Deletion::Changed;
    // A record of the group deleted or added since the reading above would leave part of it.
    if (deleteGroup(Group) != records)
      throw std::runtime_error("The item was changed at another workstation while it was being deleted.");
    transaction.Commit();
    return Deletion::Deleted;
  } catch (...) {
    if (calendar_.Active() && calendar_.State() == dsEdit) calendar_.Cancel();
    calendar_.CancelRange();
    throw;
  }
}

int CalendarStore::CleanUp(const AnsiString& CutOff, const std::function<void(int)>& Progress) {
  calendar_.SetIndexName("1");
  calendar_.SetRange({AnsiString("010101")}, {CutOff, AnsiString("9999"), AnsiString("99999999"), AnsiString("99999"),
                                              AnsiString("ZZZZZZZ"), AnsiString("ZZZZZZZ")});
  int items = 0;
  try {
    calendar_.First();
    while (!calendar_.Eof()) {
      // One item's records follow each other on this index; each item is committed whole.
      const AnsiString group = fieldText(calendar_, "JoinPrefix", 8);
      ItemTransaction transaction(database_);
      while (!calendar_.Eof() && fieldText(calendar_, "JoinPrefix", 8) == group)
        RetryWhileRecordLocked([this] { calendar_.Delete(); });
      transaction.Commit();
      ++items;
      if (Progress) Progress(items);
    }
  } catch (...) {
    calendar_.CancelRange();
    throw;
  }
  calendar_.CancelRange();
  return items;
}
