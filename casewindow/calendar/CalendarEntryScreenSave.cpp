// The calendar item's save from the entry screen: the rights, the codes, the date, the matter,
// the times and the description checked in that order, the item's records written by the
// calendar store, the result grid's row rewritten after an edit or duplicate, and the screen
// cleared as the user asks. Also Clear on the entry screen.
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/CaseFShowPanels.h"
#include "casewindow/calendar/CalendarItemMerge.h"
#include "casewindow/calendar/CalendarSearch.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/matter/CaseSaveFlags.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/ScreenEditMerge.h"
#include "datagrid/datasets/DcTbTable.h"
#include "dialogs/MemoF.h"
#include "dialogs/NarrativeCodes.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/kernel/Dialogs.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/kernel/Screen.h"

namespace {

// Shown when the user lacks the file right that SaveCalendarItem checks; nothing is opened or
// saved before that check.
constexpr const char* kNoAccess = "Sorry, you don't have access to this function.";
// Prefix of every error box for a value that could not be read or validated; the reason follows
// after the blank lines.
constexpr const char* kNotSaved = "This record could not be saved:\r\r";
// File rights of the calendar: edit an item, add one.
constexpr int kCalendarEditRight = 29;
// These are indexes into ActiveFileRights. Only a true edit needs the edit right: a duplicate is
// checked against the add right, like a new item.
constexpr int kCalendarAddRight = 30;

// After a save that kept another workstation's changes: the fields they were in, so that the user
// knows the item now holds more than was typed here.
AnsiString keptFromElsewhereNote(const std::vector<AnsiString>& Fields) {
  // An empty list gives an empty note, so the success message stands alone.
  if (Fields.empty()) return "";
  AnsiString names;
  // Names are joined with ", " between them, e.g. {"Date", "Place"} gives "Date, Place".
  for (const AnsiString& name : Fields) names += (names.empty() ? "" : ", ") + name;
  return "\r\rAnother workstation changed this item after it was shown here; its changes were kept: " + names + ".";
}

// A missing panel gives an empty code, so the item is stored with a blank code instead of failing.
AnsiString comboText(CodePickerPanel* Panel) { return Panel ? Trim(Panel->TableCode->Text()) : AnsiString(); }

// The table stays open through a case list's run, and is closed after any other save.
class CalendarTableClose {
 public:
  // KeepOpen is CaseListRunning at construction. The destructor then closes the store on every
  // return of SaveCalendarItem after a successful Open, but not during a case list's run, except
  // on its last save.
  CalendarTableClose(CalendarStore& Store, bool KeepOpen) : store_(Store), keepOpen_(KeepOpen) {}
  ~CalendarTableClose() {
    if (!keepOpen_) store_.Close();
  }

 private:
  CalendarStore& store_;
  bool keepOpen_;
};

}  // namespace

// Opens the case table read-only on each call and looks the matter up by index "1". The client is
// padded left-justified to 7 and the suffix right-justified to 7, e.g. "ADAMS" and "1" give "ADAMS
// " and "      1". A suffix longer than 7 is cut to 7.
bool CalendarEntryScreen::MatterIsStored(const AnsiString& Client, const AnsiString& Suffix) {
  TdcTbTable cases(nullptr);
  cases.SetTableName(DataDir + "\\YCase.qf;RES:YCASE");
  cases.SetIndexName("1");
  cases.SetReadOnly(true);
  cases.Open();
  const bool found = cases.FindKey({Format("%-7s", {Client}), Format("%7s", {Suffix.substr(0, 7)})});
  cases.Close();
  return found;
}

// Checks, in this order: a date is typed, a client, a suffix, the matter exists, then the date and
// times can be read. The first failure tells the user, focuses the field where there is one, and
// returns false with Item only partly filled. Without the panel or the lookup it returns false
// silently.
bool CalendarEntryScreen::calendarItemOfScreen(CalendarItem& Item) {
  TCaseDescriptionF* panel = CaseDescriptionF;
  if (!panel || !ClientCaseLookF1) return false;
  if (Trim(panel->CalDate->Text()).empty()) {
    ShowInformationBox("A date is required!");
    if (panel->CalDate->CanFocus()) panel->CalDate->SetFocus();
    return false;
  }
  Item.Client = Trim(ClientCaseLookF1->ClientCode->Text());
  Item.CaseSuffix = Trim(ClientCaseLookF1->CaseSuffix->Text());
  if (Item.Client.empty()) {
    ShowInformationBox("A Client is required!");
    if (ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
    return false;
  }
  if (Item.CaseSuffix.empty()) {
    ShowInformationBox("A Case Suffix is required!");
    if (ClientCaseLookF1->CaseSuffix->CanFocus()) ClientCaseLookF1->CaseSuffix->SetFocus();
    return false;
  }
  // This reads the case file, so a failure to open it raises out of here; SaveCalendarItem turns
  // that into an error box.
  if (!MatterIsStored(Item.Client, Item.CaseSuffix)) {
    ShowInformationBox(
        "The Matter you specified could not be found.\rIt may have been deleted by another user.\r\rPlease specify a "
        "valid client and case code.");
    return false;
  }
  if (!CalendarDateText(panel->CalDate->Date(), Item.Date)) {
    ShowErrorBox(AnsiString(kNotSaved) + "Unable to validate the date of this record.");
    return false;
  }
  if (!CalendarTimeText(panel->CalTime->Text(), panel->CalTime->Time(), Item.StartTime)) {
    ShowErrorBox(AnsiString(kNotSaved) + "Unable to validate the time of this record.");
    return false;
  }
  // Four blanks stand for no end time. The picker is read only while the second time is enabled.
  Item.EndTime = "    ";
  if (panel->CalTime2->Enabled() &&
      !CalendarTimeText(panel->CalTime2->Text(), panel->CalTime2->Time(), Item.EndTime)) {
    ShowErrorBox(AnsiString(kNotSaved) + "Unable to validate the ending time of this record.");
    return false;
  }
  // The expanded narrative is only a view: the typed text with its tokens is what is stored.
  if (MemoF && DescriptionExpanded) {
    MemoF->ShowDescription(UnexpandedDescription, clBlack);
    DescriptionExpanded = false;
  }
  Item.Description = MemoF ? MemoF->Description->Text() : AnsiString();
  // All six slots are copied as they stand, blanks included.
  for (int k = 0; k < 6; ++k) Item.Attorneys[k] = AttorneySlots[k];
  Item.ItemCode1 = comboText(CaType1F);
  Item.ItemCode2 = comboText(CaType2F);
  Item.PlaceCode = comboText(CaType3F);
  Item.PlaceName = form_.EditPlace->Text();
  Item.ItemNote = form_.EditItemNote->Text();
  Item.OppAtty = form_.EditOpposingAtty->Text();
  // MergedCalendarItem always takes this date of last entry from the typed item.
  Item.LastEntry = SystemDateText;
  return true;
}

// Saved turns true only once the store has written the item; SaveCaseListItems ends its run on
// false. The rights check comes first, then the store is opened, then the code pickers and the
// screen are checked.
void CalendarEntryScreen::SaveCalendarItem(TObject* Sender, bool& Saved) {
  Saved = false;
  const bool editing = CalEditing && !CalDuplicating;
  if (ActiveFileRights[editing ? kCalendarEditRight : kCalendarAddRight] != "Y") {
    ShowInformationBox(kNoAccess);
    return;
  }
  if (!DM2) return;
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return;
  // Built only after Open succeeded, so a failed open is never closed here.
  const CalendarTableClose close(store, CaseListRunning);
  // The first of the three code pickers whose entry fails validation gets the focus, and nothing
  // is saved.
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    if (codes && !form_.ValidateTaggedEntry(codes->TableCode)) {
      if (codes->TableCode->CanFocus()) codes->TableCode->SetFocus();
      return;
    }
  CalendarItem item;
  try {
    // Exceptions from reading the screen, such as the case-file lookup, become an error box with
    // the not-saved prefix.
    if (!calendarItemOfScreen(item)) return;
  } catch (const std::exception& e) {
    ShowErrorBox(AnsiString(kNotSaved) + PlainFailureReason(e));
    return;
  }
  AnsiString group;
  // Starts as the typed item. For an edit, ReplaceItem fills it with what was written, which can
  // hold other workstations' values.
  CalendarItem saved = item;
  std::vector<AnsiString> keptFromElsewhere;
  if (editing) {
    if (!shownItem_) {
      // The group was gone when the edit began: saving would bring back what another workstation
      // deleted.
      ShowWarningBox(RecordGoneMessage("This calendar item"));
      return;
    }
    // A copy taken before the replace, so the compare below uses the item as it was shown,
    // whatever the replace does with shownItem_.
    const CalendarItem shown = *shownItem_;
    if (!store.ReplaceItem(*shownItem_, item, editedGroup_, saved)) return;
    // Fields the user left as shown but the stored item had changed; these are named in the
    // success message.
    keptFromElsewhere = CalendarFieldsKeptFromElsewhere(shown, saved, item);
    group = editedGroup_;
  } else if (!store.SaveItem(item, group)) {
    return;
  }
  Saved = true;
  // Row of the last saved item, without colours.
  savedRow_ = CalendarRowOfItem(saved, group, {});
  form_.Cal_JoinPrefixChange(nullptr);
  PreviousDescription = item.Description;
  // Only edits and duplicates rewrite a grid row: a duplicate's row is put at row 0, an edit's at
  // the row it was opened from.
  if (CalEditing)
    form_.calendarSearch().PutRow(CalDuplicating ? 0 : editedRow_, CalendarRowOfItem(saved, group, ItemColoursOrNone(DataDir)));
  // Read before the flags are cleared, since the branches below need it.
  const bool duplicated = CalDuplicating;
  // Clearing the flags first keeps ClearCalendarEntry from asking whether to cancel the edit.
  CalEditing = CalDuplicating = false;
  if (editing) {
    ShowInformationBox("The editing of this item was successful." + keptFromElsewhereNote(keptFromElsewhere));
    ClearCalendarEntry();
  } else if (duplicated) {
    ClearCalendarEntry();
  } else if (Sender == &form_) {
    if (!CaseListRunning && AskYesNo(caseListGoneNote() + "Multiple items successfully saved.  Clear the screen?"))
      ClearCalendarEntry();
  } else if (form_.SaveBitBtn->Tag() != 1) {
    if (AskYesNo("This item was successfully saved.  Clear the screen?")) ClearCalendarEntry();
  }
  // Without a start time the next item's times are entered from the beginning.
  if (CaseDescriptionF && Trim(CaseDescriptionF->CalTime->Text()).empty()) ResetCalendarTimeEntry();
}

// While editing or duplicating, first asks whether to cancel. No refocuses the client field and
// keeps everything as it is.
void CalendarEntryScreen::ClearCalendarEntry() {
  const HourglassCursor busy;
  if (CalEditing &&
      MessageDlg(CalDuplicating ? "Cancel duplicating of this record?" : "Cancel editing of this record?",
                 mtInformation, {mbYes, mbNo}, 0) != mrYes) {
    if (ClientCaseLookF1 && ClientCaseLookF1->ClientCode->CanFocus()) ClientCaseLookF1->ClientCode->SetFocus();
    return;
  }
  CalEditing = CalDuplicating = false;
  form_.DeleteBitBtn->SetEnabled(false);
  form_.setRecordStateText("Entering Calendar Item");
  ResetAttorneyPicker();
  if (ClientCaseLookF1) {
    ClientCaseLookF1->ClearHeader(true);
    if (EntryMode == "S") ClientCaseLookF1->AlternateID->SetTabStop(false);
  }
  if (TCaseDescriptionF* panel = CaseDescriptionF) {
    // A date already typed is kept for the next item; only a blank one gets the system date.
    if (Trim(panel->CalDate->Text()).empty()) panel->CalDate->SetDate(SystemDate);
    panel->ClearTimes();
  }
  for (CodePickerPanel* codes : std::initializer_list<CodePickerPanel*>{CaType1F, CaType2F, CaType3F})
    if (codes) {
      codes->TableCode->SetText("");
      codes->TableDesc->SetText("");
    }
  for (TEdit* edit : {form_.EditPlace, form_.EditItemNote, form_.EditOpposingAtty}) edit->SetText("");
  if (MemoF) MemoF->ShowDescription("", clBlack);
  DescriptionExpanded = false;
  // Pending marks and the last lookup control are dropped, so nothing from the cleared item
  // carries into the next one.
  DummyMarkPending = ReceptorMarkPending = false;
  LastLookupControl = nullptr;
  form_.FocusEntryControl();
}
