// The calendar search's result grid: its columns, each cell painted from the rows the search
// made, and the commands on the highlighted item: edit and duplicate (the item put on the entry
// screen) and delete (the item removed, its row kept in italics).
#include <algorithm>

#include "casewindow/panels/AttorneyPickerPanels.h"
#include "casewindow/calendar/CalendarEntryScreen.h"
#include "casewindow/calendar/CalendarSearch.h"
#include "casewindow/calendar/CalendarSearchScreen.h"
#include "casewindow/calendar/CalendarStore.h"
#include "casewindow/panels/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/panels/ClientCaseLookF1.h"
#include "casewindow/panels/CodePickerPanels.h"
#include "core/DM2.h"
#include "core/EngineRefusals.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "core/ScreenEditMerge.h"
#include "datagrid/controls/DBNavigator.h"
#include "datagrid/datasets/DcTbTable.h"
#include "datagrid/controls/NavButton.h"
#include "datagrid/controls/NavButtons.h"
#include "dialogs/MemoF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/base/FormatText.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/painting/Canvas.h"
#include "framework/ui/painting/Color.h"
#include "framework/ui/controls/Edit.h"
#include "framework/ui/controls/GlyphButton.h"
#include "framework/ui/grid/OwnerDrawGrid.h"
#include "framework/ui/controls/Panel.h"
#include "framework/ui/controls/StatusBar.h"
#include "framework/ui/kernel/VirtualKeys.h"

namespace {

// The same rights index that the old-item cleanup checks.
constexpr int kCalendarDeleteRight = 31;

// share is the fraction of the grid's width a column is given; 0 gives it no width from the share.
struct CalendarColumn {
  const char* title;
  double share;  // of the grid's width
};
// One entry per calcol column, in calcol's order; the shares add up to about 2.45 grid widths, so
// the columns together are wider than the grid. Columns with share 0 get width 0, except
// calcol::Colour, which gets kColourColumnWidth.
constexpr CalendarColumn kColumns[calcol::Count] = {
    {"", 0},           {"Client/Case", 0.125}, {"  Date  ", 0.076},     {"Time", 0.16},
    {"Attorneys", 0.32}, {"I#1", 0.03},        {"I#2", 0.03},           {"Pl", 0.03},
    {" Description", 0.78}, {" Place Name", 0.3}, {" Item Note", 0.3}, {" Opposing Attorney", 0.3},
    {"", 0},           {"", 0}};
// DrawCell paints only the background in this column.
constexpr int kColourColumnWidth = 50;
// The widest time a row shows: a share of a narrow grid must not cut it.
constexpr const char* kWidestTime = "12:30 PM - 12:30 PM";
constexpr int kCellMargin = 6;

// Removes '&' accelerators so the text measured is the text shown: "Ne&w Search" becomes "New
// Search".
AnsiString withoutAccelerator(AnsiString caption) {
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  return caption;
}

}  // namespace

// For example, a 20-pixel button height gives each arrow 30 pixels; if the five captions measure
// 400 in a navigator with an inner width of 798, used is 520, and the spare 278 gives each
// captioned button 55 more, with the remainder of 3 left over.
void CalendarSearchScreen::fitCalendarNavigator() {
  // The arrows take a square each; the captions get their own width and share what is left.
  TdcNavButtons* buttons = form_.dcDBNavigator1->Buttons();
  // Autosize is off so the navigator does not override the widths set here.
  form_.dcDBNavigator1->SetAutosizeStyle(asNone);
  form_.dcDBNavigator1->SetWidth(form_.PanelCalSearch->Width() - 2 * form_.dcDBNavigator1->Left());
  const int height = form_.dcDBNavigator1->Height() - 2 * form_.dcDBNavigator1->BorderWidth();
  std::vector<int> widths;
  int captioned = 0, used = 0;
  for (int i = 0; i < buttons->Count(); ++i) {
    TdcNavButton* button = buttons->GetButton(i);
    int width = height * 3 / 2;
    if (!button->Caption().empty()) {
      Canvas& canvas = button->canvas();
      canvas.SetFont(button->Font());
      width = canvas.textWidth(withoutAccelerator(button->Caption())) + 2 * kCellMargin;
      ++captioned;
    }
    widths.push_back(width);
    used += width;
  }
  // Clamped at 0: when the captions need more than the width, nothing is shrunk, and the buttons
  // keep their measured widths.
  const int spare = std::max(0, form_.dcDBNavigator1->Width() - 2 * form_.dcDBNavigator1->BorderWidth() - used);
  for (int i = 0; i < buttons->Count(); ++i) {
    TdcNavButton* button = buttons->GetButton(i);
    const int width = widths[i] + (button->Caption().empty() ? 0 : spare / captioned);
    // Only width and height change here; Relayout then places the buttons.
    button->SetBounds(button->Left(), button->Top(), width, height);
  }
  buttons->Relayout();
}

namespace {

}  // namespace

// Called after every change to rows_; the row count never falls below 2, so an empty result still
// shows one blank row under the titles. The layout and column widths are set once only, guarded by
// gridSetUp_.
void CalendarSearchScreen::setUpCalendarGrid() {
  form_.CalGrid->setColumnCount(calcol::Count);
  form_.CalGrid->setRowCount(std::max<int>(2, static_cast<int>(rows_.size()) + 1));
  form_.CalGrid->setFixedRowCount(1);
  form_.CalGrid->SetFixedCols(0);
  if (!gridSetUp_) {
    // The grid fills what the search panel leaves above its navigator and status line.
    form_.StatusBar2->SetAlign(alBottom);
    // The navigator sits 2 pixels above the status line, and Panel1 ends 2 pixels above the
    // navigator.
    const int navigatorTop = form_.StatusBar2->Top() - form_.dcDBNavigator1->Height() - 2;
    form_.Panel1->SetHeight(navigatorTop - form_.Panel1->Top() - 2);
    form_.dcDBNavigator1->SetTop(navigatorTop);
    form_.CalGrid->SetAlign(alClient);
    GridOptions options = form_.CalGrid->Options();
    // Row selection makes the highlight cover the whole row.
    form_.CalGrid->SetOptions(options.Include(gridRowSelect));
    Canvas& canvas = form_.CalGrid->canvas();
    canvas.SetFont(form_.CalGrid->Font());
    for (int col = 0; col < calcol::Count; ++col) {
      // A column's share of the grid's current width, raised if needed to its widest text plus the
      // margin.
      int width =
          col == calcol::Colour ? kColourColumnWidth : static_cast<int>(form_.CalGrid->Width() * kColumns[col].share);
      if (kColumns[col].share > 0) {
        AnsiString widest = kColumns[col].title;
        // The Date column is measured with a fixed date's DateToStr text and Time with
        // kWidestTime; the other columns are measured with their title.
        if (col == calcol::Date) widest = DateToStr(EncodeDate(2079, 12, 28));
        if (col == calcol::Time) widest = kWidestTime;
        width = std::max(width, canvas.textWidth(widest) + kCellMargin);
      }
      form_.CalGrid->setColumnWidth(col, width);
    }
    fitCalendarNavigator();
    gridSetUp_ = true;
  }
  form_.CalGrid->Invalidate();
}

void CalendarSearchScreen::DrawCell(Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState) {
  // A cell counts as selected when the grid marks it or when it lies on the current body row, so
  // the whole row of the current item is treated as selected.
  const bool selected = AState.Contains(cellSelected) || (ARow > 0 && ARow == form_.CalGrid->Row());
  // In an import, selected cells are blue on yellow; otherwise every body cell is white, and the
  // selection is shown by the frame below.
  ACanvas.Brush.Color = importShown_ ? (selected ? clBlue : clYellow) : clWhite;
  ACanvas.Brush.Style = BrushStyle::solid;
  AnsiString text;
  TFontStyles style;
  ACanvas.SetFont(form_.CalGrid->Font());
  if (ARow == 0) {
    ACanvas.Brush.Color = clBtnFace;
    ACanvas.Font()->SetColor(importShown_ ? clMaroon : clBlack);
    text = kColumns[ACol].title;
  } else if (ARow <= static_cast<int>(rows_.size())) {
    const CalendarRow& row = rows_[ARow - 1];
    text = row[ACol];
    ACanvas.Font()->SetColor(ItemColourOfDigit(row[calcol::Colour]));
    // "-1" in the group column marks an item deleted since the search; its row stays, in italics.
    if (row[calcol::Group] == "-1") style.Include(fsItalic);
    // A fixed-pitch font keeps the attorney codes, each in a 5-character slot, lined up from row
    // to row.
    if (ACol == calcol::Attorneys) {
      ACanvas.Font()->SetName("Courier New");
      ACanvas.Font()->SetSize(8);
    }
  }
  ACanvas.Font()->SetStyle(style);
  ACanvas.fillRect(ARect);
  // Hidden columns are painted with background only.
  if (ACol == calcol::PendingGroup || ACol == calcol::Group || ACol == calcol::Colour) return;
  ACanvas.drawTextClipped(ARect, ARect.Left + 2, ARect.Top + 2, text);
  // Without a highlight colour, the chosen row is framed.
  if (selected && !importShown_) {
    ACanvas.Brush.Color = clNavy;
    ACanvas.frameRect(ARect);
  }
}

// The rule that edit, duplicate and delete rest on: a row in range, not marked "-1", with a
// non-blank client/case text.
bool CalendarSearchScreen::RowUsable(int Row) const {
  if (Row < 1 || Row > static_cast<int>(rows_.size())) return false;
  const CalendarRow& row = rows_[Row - 1];
  return row[calcol::Group] != "-1" && !Trim(row[calcol::Matter]).empty();
}

void CalendarSearchScreen::EditHighlighted(bool Duplicate) {
  const int row = form_.CalGrid->Row();
  if (!RowUsable(row)) return;
  const AnsiString group = rows_[row - 1][calcol::Group];
  bool gone = false;
  // A duplicate is not read again; the copy starts from the grid's row.
  std::optional<CalendarItem> stored = Duplicate ? std::nullopt : storedCalendarItem(group, gone);
  if (gone) {
    // Editing what another workstation deleted could only end in a refused save.
    rows_[row - 1][calcol::Group] = "-1";
    form_.CalGrid->Invalidate();
    ShowWarningBox(RecordGoneMessage("This calendar item"));
    return;
  }
  if (ClientCaseLookF1) {
    // The seven criteria in the order Open puts them back; the two dates are added only when the
    // description panel exists.
    criteria_ = {ClientCaseLookF1->ClientCode->Text(),
                 ClientCaseLookF1->ClientName->Text(),
                 ClientCaseLookF1->CaseSuffix->Text(),
                 ClientCaseLookF1->AlternateID->Text(),
                 RA1F ? RA1F->CCACode->Text() : AnsiString(),
                 "",
                 ""};
    if (CaseDescriptionF) {
      criteria_[5] = CaseDescriptionF->CalDate->Text();
      criteria_[6] = CaseDescriptionF->CalDate2->Text();
    }
  }
  CalendarEntryScreen& entry = form_.calendarEntry();
  // Set before Leave so that Leave keeps the edit flags and does not close a window opened without
  // a client name.
  entry.CalEditing = true;
  Leave();
  criteriaSaved_ = true;
  // Delete is offered on the entry screen only for an edit, not for a duplicate.
  form_.DeleteBitBtn->SetEnabled(!Duplicate);
  // The row is what a delete from the entry screen rests on: it shows what the screen shows.
  if (stored) rows_[row - 1] = CalendarRowAsStored(*stored, rows_[row - 1], ItemColoursOrNone(DataDir));
  // BeginEdit must come first: LoadCalendarItem reads the row, group and item it stores.
  entry.BeginEdit(row, group, std::move(stored), Duplicate);
  entry.LoadCalendarItem();
}

// Gone is true only when ReadItem reports no records; an exception or a store that does not open
// returns none with Gone false, so the caller works from the grid's row. The store is left open
// while the case list runs.
std::optional<CalendarItem> CalendarSearchScreen::storedCalendarItem(const AnsiString& Group, bool& Gone) {
  Gone = false;
  if (!DM2) return std::nullopt;
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return std::nullopt;
  // A default item is built in place for ReadItem to fill.
  std::optional<CalendarItem> item(std::in_place);
  try {
    Gone = !store.ReadItem(Group, *item);
    if (Gone) item.reset();
  } catch (const std::exception&) {
    item.reset();
  }
  if (!form_.calendarEntry().CaseListRunning) store.Close();
  return item;
}

// For example, rows marked "-1", deleted elsewhere, and unreadable give back only the unreadable
// one, unchanged, with Deleted 2; a blank group keeps its row too. Without DM2 or an open store,
// rows_ is returned as it is, with Deleted 0.
std::vector<CalendarRow> CalendarSearchScreen::RowsAsStoredNow(int& Deleted) {
  Deleted = 0;
  if (!DM2) return rows_;
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return rows_;
  std::vector<CalendarRow> rows;
  for (const CalendarRow& row : rows_) {
    const AnsiString& group = row[calcol::Group];
    if (group == "-1") {
      ++Deleted;
      continue;
    }
    CalendarItem item;
    bool stored = false;
    try {
      stored = !Trim(group).empty() && store.ReadItem(group, item);
      if (!stored && !Trim(group).empty()) {
        ++Deleted;
        continue;
      }
    } catch (const std::exception&) {
      stored = false;
    }
    if (!stored) {
      rows.push_back(row);
      continue;
    }
    rows.push_back(CalendarRowAsStored(item, row, {}));
  }
  if (!form_.calendarEntry().CaseListRunning) store.Close();
  return rows;
}

// Stores what LoadCalendarItem reads; an empty Shown makes it load the grid's row.
void CalendarEntryScreen::BeginEdit(int Row, const AnsiString& Group, std::optional<CalendarItem> Shown,
                                    bool Duplicate) {
  CalDuplicating = Duplicate;
  editedRow_ = Row;
  editedGroup_ = Group;
  shownItem_ = std::move(Shown);
}

void CalendarEntryScreen::LoadCalendarItem() {
  const std::vector<CalendarRow>& rows = form_.calendarSearch().CalendarRows();
  // A row outside the grid's rows loads nothing.
  if (editedRow_ < 1 || editedRow_ > static_cast<int>(rows.size())) return;
  // The screen shows the item as its group holds it now, which the save compares with: the grid's
  // row may be older than another workstation's edit.
  const CalendarRow row = shownItem_ ? CalendarRowOfItem(*shownItem_, editedGroup_, {}) : rows[editedRow_ - 1];
  const AnsiString matter = row[calcol::Matter];
  // The matter text splits at its first dash: "ABC-12" gives client "ABC" and suffix "12", padded
  // to "     12" in numeric order or to "12     " otherwise; with no dash, the whole text is the
  // client and the suffix is empty.
  const size_t dash = matter.find('-');
  if (ClientCaseLookF1) {
    ClientCaseLookF1->ClientCode->SetText(matter.substr(0, dash));
    // Padded as the header shows a matter's number: right-aligned where matters are listed in
    // numeric order.
    const AnsiString suffix = dash == AnsiString::npos ? AnsiString() : Trim(matter.substr(dash + 1, 15));
    ClientCaseLookF1->CaseSuffix->SetText(Format(ListCasesInNumericOrder ? "%7s" : "%-7s", {suffix}));
  }
  if (TCaseDescriptionF* panel = CaseDescriptionF) {
    AnsiString fileDate;
    // The grid's display date becomes a file date, and then the picker's date.
    DisplayToFileDate(row[calcol::Date], true, fileDate);
    panel->CalDate->SetDate(FileDateToDate(fileDate, true));
    const AnsiString times = row[calcol::Time];
    TdcDBDateTimePicker* pickers[] = {panel->CalTime, panel->CalTime2};
    // Times read as "hh:mm AM - hh:mm PM": the first 8 characters are the start, and 8 from
    // position 11 are the end; "09:30 AM - 10:15 AM" gives "09:30 AM" and "10:15 AM". A shorter
    // text leaves the end empty.
    const AnsiString parts[] = {times.substr(0, 8), times.size() > 11 ? times.substr(11, 8) : AnsiString()};
    for (int i = 0; i < 2; ++i) {
      int hour = 0, minute = 0;
      if (ReadTwelveHourTime(parts[i], hour, minute)) {
        // The time as a fraction of a day: 10:15 gives 10/24 + 15/1440 = 0.4271.
        pickers[i]->SetTime(hour / 24.0 + minute / 1440.0);
        pickers[i]->Font()->SetColor(clMaroon);
      } else {
        pickers[i]->SetText("");
      }
    }
  }
  const AnsiString attorneys = row[calcol::Attorneys];
  for (int k = 0; k < 6; ++k)
    loadedAttorneys_[k] = Trim(attorneys.size() > size_t(k) * 5 ? attorneys.substr(k * 5, 4) : AnsiString());
  putLoadedAttorneys();
  CodePickerPanel* codes[] = {CaType1F, CaType2F, CaType3F};
  for (int i = 0; i < 3; ++i)
    if (codes[i]) codes[i]->TableCode->SetText(row[calcol::ItemCode1 + i]);
  if (MemoF) MemoF->ShowDescription(row[calcol::Description], clBlack);
  form_.EditPlace->SetText(row[calcol::PlaceName]);
  form_.EditItemNote->SetText(row[calcol::ItemNote]);
  form_.EditOpposingAtty->SetText(row[calcol::OppAtty]);
  form_.setRecordStateText(CalDuplicating ? "Duplicating Calendar Item" : "Editing Calendar Item");
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseSuffix->CanFocus()) ClientCaseLookF1->CaseSuffix->SetFocus();
  // When the date can take focus, it ends up there, after the suffix had focus.
  if (CaseDescriptionF && CaseDescriptionF->CalDate->CanFocus()) CaseDescriptionF->CalDate->SetFocus();
}

// The deletion is decided by the store, which compares the item with the grid's row: Deleted, Gone
// (already deleted elsewhere) or Changed (nothing deleted).
void CalendarSearchScreen::DeleteHighlighted() {
  const int row = form_.CalGrid->Row();
  if (!RowUsable(row)) return;
  if (ActiveFileRights[kCalendarDeleteRight] != "Y") {
    ShowInformationBox("Sorry, you don't have access to this function.");
    return;
  }
  if (!AskYesNo("Are you sure you want to delete this calendar item?")) return;
  CalendarStore store(*form_.Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return;
  CalendarRow& shown = rows_[row - 1];
  const AnsiString group = shown[calcol::Group];
  CalendarItem stored;
  CalendarStore::Deletion deletion;
  try {
    deletion = store.DeleteItem(group, shown, stored);
  } catch (const std::exception& e) {
    store.Close();
    // Rolled back: a file another workstation's commit held deleted nothing, and trying again will do.
    TellFileFailure(e, "docket calendar", "Unable to delete this item.\r\rPlease contact Vantor, Inc. for assistance.");
    return;
  }
  store.Close();
  CalendarEntryScreen& entry = form_.calendarEntry();
  switch (deletion) {
    case CalendarStore::Deletion::Deleted:
      // The row stays shown in italics, and RowUsable now refuses it, so it cannot be edited or
      // deleted again.
      shown[calcol::Group] = "-1";
      ShowInformationBox("The item was successfully deleted.");
      break;
    case CalendarStore::Deletion::Gone:
      shown[calcol::Group] = "-1";
      ShowWarningBox(RecordGoneBeforeDeleteMessage("This calendar item"));
      break;
    case CalendarStore::Deletion::Changed:
      // The row is replaced by the stored item so the user sees what a repeated delete would
      // remove.
      shown = CalendarRowAsStored(stored, shown, ItemColoursOrNone(DataDir));
      // The entry screen editing the item shows it as stored too.
      if (entry.CalEditing) {
        entry.BeginEdit(row, group, stored, false);
        entry.LoadCalendarItem();
      }
      ShowWarningBox(RecordChangedBeforeDeleteMessage("This calendar item"));
      break;
  }
  form_.CalGrid->Invalidate();
}

// Enter edits the highlighted row and Delete deletes it; other keys are ignored.
void CalendarSearchScreen::GridKeyDown(TObject* Sender, WORD Key) {
  if (Key == VK_RETURN)
    form_.CalGridDblClick(Sender);
  else if (Key == VK_DELETE)
    form_.dcDBNavigator1DeleteClick(Sender);
}

// With 5 rows, Row 3 replaces the third, while Row 0 or Row 6 adds a sixth; the grid is then
// resized to the new count.
void CalendarSearchScreen::PutRow(int Row, const CalendarRow& Item) {
  if (Row < 1 || Row > static_cast<int>(rows_.size()))
    rows_.push_back(Item);
  else
    rows_[Row - 1] = Item;
  setUpCalendarGrid();
}

// The grid's handlers below all go to the one screen made by calendarSearch().
void TCaseF::CalGridDrawCell(TObject*, Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState) {
  calendarSearch().DrawCell(ACanvas, ACol, ARow, ARect, AState);
}
void TCaseF::CalGridDblClick(TObject*) { calendarSearch().EditHighlighted(false); }
void TCaseF::dcDBNavigatorDuplicateClick(TObject*) { calendarSearch().EditHighlighted(true); }
void TCaseF::dcDBNavigator1DeleteClick(TObject*) { calendarSearch().DeleteHighlighted(); }
void TCaseF::CalGridKeyDown(TObject* Sender, WORD& Key, TShiftState) { calendarSearch().GridKeyDown(Sender, Key); }
