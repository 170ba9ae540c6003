#pragma once
// The docket calendar's entry screen: the attorney picker (six slots filled from the first without
// gaps, the active attorneys' list beside them), the item on the screen checked and saved through
// the calendar store, the same item saved for every matter of a case list, and the screen emptied
// for the next item. It also keeps whether the item on the screen is an edit or a copy of one the
// search found. Works on the main window's published controls and hosted panels; every failure is
// told to the user in a message box, none raises.
#include <array>
#include <optional>
#include <vector>

#include "casewindow/calendar/CalendarTexts.h"
#include "framework/base/AnsiString.h"
#include "framework/ui/kernel/InputTypes.h"

class TCaseF;
class TObject;

class CalendarEntryScreen {
 public:
  // The alphabet strip above the attorney list: a letter is known by where it falls along it.
  static constexpr const char* AttorneyAlphabet = "A B C D E F G H I J K L M N O P Q R S T U V W X Y Z ";

  explicit CalendarEntryScreen(TCaseF& Form);

  // The picker's controls given their limits and their events.
  void Bind();

  // Set while a key that moves the attorney list is held: the selection moving under it picks
  // nobody.
  bool AttorneyListScrolling = false;
  // An item of the result grid is on the screen to be saved over, respectively copied.
  bool CalEditing = false;
  bool CalDuplicating = false;
  // A case list's items are being saved: the calendar file stays open between them.
  bool CaseListRunning = false;

  // Every attorney slot emptied.
  void ResetAttorneyPicker();
  // The slots as they were offered: an item from the search (edited or duplicated) its own
  // attorneys; a new item the matter's in the header, none without one.
  void ResetOfferedAttorneys();
  // Whether choosing a matter puts its attorneys into the slots: only for a new item. An item from
  // the search keeps exactly the attorneys it has, whatever matter the header reads again.
  bool MatterAttorneysOffered() const { return !CalEditing; }
  // The active attorneys of the employee file, code and name in two columns.
  void LoadAttorneyList();
  // The slots without gaps, counted and shown in the six edits.
  void CompactAttorneySlots();
  // The slot (0..5) holding the attorney of the list's selected line; false when none does.
  bool FindChosenAttorneySlot(int& Slot);
  // A line of the list chosen (click or Enter): its attorney let go when in a slot, else put in
  // the first empty one; a seventh is refused with a message.
  void ChooseListedAttorney();
  // A typed attorney edit left: its code must be in the list, else the user hears so and the
  // focus stays.
  void TakeTypedAttorney(TObject* Edit);
  void ListKeyDown(WORD Key);
  void ListKeyUp();
  void ListKeyPress(char Key);
  void ListEntered();
  void UndoAttorneys();
  // An empty description takes the one saved last.
  void CopyPreviousDescription();
  // The letter under X on the alphabet strip marked, the list moved to it.
  void PointAlphabet(int X);
  // The role labels beside the attorney edits and the edits' Tags, from AttyOrder; the old ones
  // cleared first.
  void LabelAttorneyRoles();
  // One of the include commands (IncRA1, IncRA2, IncRA3, IncCCA by their Tags 1 to 4) toggled,
  // the slot asked in TAttyOrdF when it is turned on; ClearAllRoles turns every one off.
  void ToggleRoleInclude(TObject* MenuItem);
  void ClearAllRoles();

  // The item on the entry screen stored (new, edited or duplicated); Sender the Save button, or
  // the main window for one matter of a case list. Saved: it was stored.
  void SaveCalendarItem(TObject* Sender, bool& Saved);
  // Clear in calendar mode: an edit or duplicate is given up when the user agrees, and the entry
  // screen is emptied for a new item.
  void ClearCalendarEntry();
  // The item on the screen saved for each matter of a case list's lines (client in characters
  // 1-7, suffix in 8-14; "+" lines name no matter); the last save tells the user, naming the listed
  // matters that were gone from the case file and got no item.
  void SaveCaseListItems(const std::vector<AnsiString>& Lines);
  // Whether the case file holds the matter (client and suffix as typed). Raises when it cannot be
  // read.
  static bool MatterIsStored(const AnsiString& Client, const AnsiString& Suffix);

  // Row (1-based) of the search's grid put on the screen to be edited or duplicated; Shown is the
  // item as its group holds it now, none for a duplicate or a group already gone.
  void BeginEdit(int Row, const AnsiString& Group, std::optional<CalendarItem> Shown, bool Duplicate);
  // The grid row being edited put on the entry screen.
  void LoadCalendarItem();
  // The grid row of the item the screen saved last: what its export writes, whatever the save
  // did to the screen after.
  const CalendarRow& SavedRow() const { return savedRow_; }

 private:
  // The item on the entry screen; false after telling the user what is missing or wrong.
  bool calendarItemOfScreen(CalendarItem& Item);
  // The sentence naming the matters of the case list's run that got no item, followed by a blank
  // line; empty when there are none.
  AnsiString caseListGoneNote() const;
  // The attorneys of the item from the search back in the slots.
  void putLoadedAttorneys();

  TCaseF& form_;
  // The grid row and the group of the item on the screen while it is edited or duplicated.
  int editedRow_ = 0;
  AnsiString editedGroup_;
  // The edited item as its group held it when the edit began, for the save to rest on; none when
  // the group was gone by then.
  std::optional<CalendarItem> shownItem_;
  // The attorneys of the item from the search as it was put on the screen.
  std::array<AnsiString, 6> loadedAttorneys_;
  CalendarRow savedRow_;
  // The matters of a case list's run that got no item, gone from the case file ("ADAMS-2"): the
  // run's last word names them.
  std::vector<AnsiString> caseListMattersGone_;
};
