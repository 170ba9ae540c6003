// The calendar search's result grid: its columns, each cell painted from the rows the search
// made, and the commands on the highlighted item: edit and duplicate (the item put on the entry
// screen) and delete (the item removed, its row kept in italics).
#include <algorithm>

#include "casewindow/AttorneyPickerPanels.h"
#include "casewindow/CalendarStore.h"
#include "casewindow/CaseDescriptionF.h"
#include "casewindow/CaseF.h"
#include "casewindow/ClientCaseLookF1.h"
#include "casewindow/CodePickerPanels.h"
#include "core/DM2.h"
#include "core/FileDates.h"
#include "core/Globals.h"
#include "core/MessageBoxes.h"
#include "datagrid/DcTbTable.h"
#include "dialogs/MemoF.h"
#include "editors/DBDateTimePicker.h"
#include "editors/DBLookupCombo.h"
#include "framework/base/DateFormat.h"
#include "framework/base/DateTime.h"
#include "framework/base/StringUtils.h"
#include "framework/ui/Canvas.h"
#include "framework/ui/Color.h"
#include "framework/ui/Edit.h"
#include "framework/ui/GlyphButton.h"
#include "framework/ui/OwnerDrawGrid.h"
#include "framework/ui/Panel.h"
#include "framework/ui/StatusBar.h"
#include "datagrid/DBNavigator.h"
#include "datagrid/NavButton.h"
#include "datagrid/NavButtons.h"
#include "framework/ui/VirtualKeys.h"

namespace {

// Index into ActiveFileRights; dcDBNavigator1DeleteClick deletes only when the entry at this index
// is "Y".
constexpr int kCalendarDeleteRight = 31;

// One grid column: its header text and its width as a fraction of the grid's width. A share of 0
// gives a width of 0 and skips text measuring. The exception is calcol::Colour, which gets
// kColourColumnWidth instead.
struct CalendarColumn {
  const char* title;
  double share;  // of the grid's width
};
// Indexed by calcol values, so the order here must follow the calcol enumeration. The shares add
// up to about 2.75, so the columns together are wider than the grid and it scrolls sideways.
constexpr CalendarColumn kColumns[calcol::Count] = {
    {"", 0},           {"Client/Case", 0.125}, {"  Date  ", 0.076},     {"Time", 0.16},
    {"Attorneys", 0.32}, {"I#1", 0.03},        {"I#2", 0.03},           {"Pl", 0.03},
    {" Description", 0.78}, {" Place Name", 0.3}, {" Item Note", 0.3}, {" Opposing Attorney", 0.3},
    {"", 0},           {"", 0}};
// A fixed pixel width for the Colour column; it does not scale with the grid.
constexpr int kColourColumnWidth = 50;
// The widest time a row shows: a share of a narrow grid must not cut it.
constexpr const char* kWidestTime = "12:30 PM - 12:30 PM";
// Pixels added to a measured text width: once for a grid column, twice (one per side) for a
// navigator caption.
constexpr int kCellMargin = 6;

// Removes every '&' so that the measured width is that of the caption as shown. For example,
// "E&xit" is measured as "Exit".
AnsiString withoutAccelerator(AnsiString caption) {
  caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
  return caption;
}

}  // namespace

// Uncaptioned (arrow) buttons get 1.5 times the button height. Captioned ones get their text width
// plus two margins, then an equal part of what is left. Example: height 20 gives arrows of 30, so
// four arrows use 120. With an inner width of 600 and five captions measuring 300, spare is 180
// and each captioned button grows by 36.
void TCaseF::fitCalendarNavigator() {
  // The arrows take a square each; the captions get their own width and share what is left.
  TdcNavButtons* buttons = dcDBNavigator1->Buttons();
  // Autosizing, switched on in bindCalendarSearch, is turned off before the buttons get the bounds
  // set below.
  dcDBNavigator1->SetAutosizeStyle(asNone);
  dcDBNavigator1->SetWidth(PanelCalSearch->Width() - 2 * dcDBNavigator1->Left());
  const int height = dcDBNavigator1->Height() - 2 * dcDBNavigator1->BorderWidth();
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
  // Clamped at 0: when the captions alone are too wide, every button keeps its measured width and
  // none shrinks.
  const int spare = std::max(0, dcDBNavigator1->Width() - 2 * dcDBNavigator1->BorderWidth() - used);
  for (int i = 0; i < buttons->Count(); ++i) {
    TdcNavButton* button = buttons->GetButton(i);
    // The division runs only for captioned buttons, so captioned is at least 1 here. The remainder
    // of spare / captioned, at most captioned - 1 pixels, stays unused.
    const int width = widths[i] + (button->Caption().empty() ? 0 : spare / captioned);
    button->SetBounds(button->Left(), button->Top(), width, height);
  }
  // Laid out once, after every button has its new bounds.
  buttons->Relayout();
}

namespace {

}  // namespace

// Called before a search, with calRows_ empty, and again after it. The row count is the results
// plus the header, with a minimum of 2 so that the fixed header row always has a row under it. For
// example, 0 results give 2 rows (one blank row, painted background only), and 5 results give 6.
void TCaseF::setUpCalendarGrid() {
  CalGrid->setColumnCount(calcol::Count);
  CalGrid->setRowCount(std::max<int>(2, static_cast<int>(calRows_.size()) + 1));
  CalGrid->setFixedRowCount(1);
  CalGrid->SetFixedCols(0);
  // Layout and column widths are done on the first call only. Later calls just set the row count
  // and repaint, so widths stay measured against the grid's width at that first call.
  // SearchCalendar later overrides the Attorneys width.
  if (!calGridSetUp_) {
    // The grid fills what the search panel leaves above its navigator and status line.
    StatusBar2->SetAlign(alBottom);
    // The navigator sits 2 pixels above the status bar, and Panel1 ends 2 pixels above the
    // navigator.
    const int navigatorTop = StatusBar2->Top() - dcDBNavigator1->Height() - 2;
    Panel1->SetHeight(navigatorTop - Panel1->Top() - 2);
    dcDBNavigator1->SetTop(navigatorTop);
    CalGrid->SetAlign(alClient);
    GridOptions options = CalGrid->Options();
    CalGrid->SetOptions(options.Include(gridRowSelect));
    Canvas& canvas = CalGrid->canvas();
    canvas.SetFont(CalGrid->Font());
    for (int col = 0; col < calcol::Count; ++col) {
      // Each measured column gets its share of the grid's width, but never less than its widest
      // text plus a margin.
      int width = col == calcol::Colour ? kColourColumnWidth : static_cast<int>(CalGrid->Width() * kColumns[col].share);
      if (kColumns[col].share > 0) {
        AnsiString widest = kColumns[col].title;
        // The Date and Time columns are measured by sample content rather than by their titles: a
        // date formatted by DateToStr, and kWidestTime.
        if (col == calcol::Date) widest = DateToStr(EncodeDate(2079, 12, 28));
        if (col == calcol::Time) widest = kWidestTime;
        width = std::max(width, canvas.textWidth(widest) + kCellMargin);
      }
      CalGrid->setColumnWidth(col, width);
    }
    fitCalendarNavigator();
    calGridSetUp_ = true;
  }
  CalGrid->Invalidate();
}

// Row 0 shows the kColumns titles. Rows 1 to calRows_.size() show calRows_[ARow - 1]. Any further
// row gets background only.
void TCaseF::CalGridDrawCell(TObject* Sender, Canvas& ACanvas, int ACol, int ARow, TRect ARect, GridCellStates AState) {
  // The grid's current row counts as selected too, so with gridRowSelect the whole row is painted
  // as chosen; the header row is excluded.
  const bool selected = AState.Contains(cellSelected) || (ARow > 0 && ARow == CalGrid->Row());
  // Import results use yellow, with blue for the chosen row. Ordinary results use white, and the
  // chosen row is framed below instead.
  ACanvas.Brush.Color = calImportShown_ ? (selected ? clBlue : clYellow) : clWhite;
  ACanvas.Brush.Style = BrushStyle::solid;
  AnsiString text;
  TFontStyles style;
  ACanvas.SetFont(CalGrid->Font());
  if (ARow == 0) {
    ACanvas.Brush.Color = clBtnFace;
    ACanvas.Font()->SetColor(calImportShown_ ? clMaroon : clBlack);
    text = kColumns[ACol].title;
  } else if (ARow <= static_cast<int>(calRows_.size())) {
    const CalendarRow& row = calRows_[ARow - 1];
    // A CalendarRow is indexed by calcol, like the grid's columns.
    text = row[ACol];
    // The item's text colour comes from the digit in its Colour cell.
    ACanvas.Font()->SetColor(ItemColourOfDigit(row[calcol::Colour]));
    // A Group of "-1" is the mark dcDBNavigator1DeleteClick leaves on a deleted item; its row
    // stays, drawn in italics.
    if (row[calcol::Group] == "-1") style.Include(fsItalic);
    if (ACol == calcol::Attorneys) {
      // A fixed-pitch font keeps the attorney codes aligned at the 5-character steps that
      // LoadCalendarItem reads them from.
      ACanvas.Font()->SetName("Courier New");
      ACanvas.Font()->SetSize(8);
    }
  }
  ACanvas.Font()->SetStyle(style);
  ACanvas.fillRect(ARect);
  // These columns hold data the code uses (group key, colour digit); they are filled but never
  // show text.
  if (ACol == calcol::PendingGroup || ACol == calcol::Group || ACol == calcol::Colour) return;
  // The text starts 2 pixels in from the cell's corner and is clipped to the cell.
  ACanvas.drawTextClipped(ARect, ARect.Left + 2, ARect.Top + 2, text);
  // Without a highlight colour, the chosen row is framed.
  if (selected && !calImportShown_) {
    ACanvas.Brush.Color = clNavy;
    ACanvas.frameRect(ARect);
  }
}

// Row is a grid row, where 0 is the header. It is usable when it maps into calRows_, is not marked
// deleted, and has a non-blank Matter. For example, Row 0 or a deleted row gives false.
bool TCaseF::calendarRowUsable(int Row) const {
  if (Row < 1 || Row > static_cast<int>(calRows_.size())) return false;
  const CalendarRow& row = calRows_[Row - 1];
  return row[calcol::Group] != "-1" && !Trim(row[calcol::Matter]).empty();
}

void TCaseF::CalGridDblClick(TObject* Sender) { editCalendarRow(false); }
void TCaseF::dcDBNavigatorDuplicateClick(TObject* Sender) { editCalendarRow(true); }

// The header's search fields are kept in calCriteria_ first, in this order: client code, name,
// suffix, alternate ID, CCA code, then the two dates. CalSearchBitBtnClick restores the first five
// when the search is reopened.
void TCaseF::editCalendarRow(bool Duplicate) {
  if (!calendarRowUsable(CalGrid->Row())) return;
  if (ClientCaseLookF1) {
    calCriteria_ = {ClientCaseLookF1->ClientCode->Text(), ClientCaseLookF1->ClientName->Text(),
                    ClientCaseLookF1->CaseSuffix->Text(), ClientCaseLookF1->AlternateID->Text(),
                    RA1F ? RA1F->CCACode->Text() : AnsiString(), "", ""};
    if (CaseDescriptionF) {
      calCriteria_[5] = CaseDescriptionF->CalDate->Text();
      calCriteria_[6] = CaseDescriptionF->CalDate2->Text();
    }
  }
  // Set before leaving the search: with CalEditing on, dcDBNavigator1ExitClick keeps the edit
  // flags and does not close the window when ClientNameMissing.
  CalEditing = true;
  dcDBNavigator1ExitClick(this);
  CalCriteriaSaved = true;
  CalDuplicating = Duplicate;
  // Delete is offered while editing, not while duplicating.
  DeleteBitBtn->SetEnabled(!Duplicate);
  calEditedRow_ = CalGrid->Row();
  calEditedGroup_ = calRows_[calEditedRow_ - 1][calcol::Group];
  // A duplicate starts with no stored item. An edit reads the stored item by its Group key, and
  // gets nullopt when the item cannot be read.
  calShownItem_ = Duplicate ? std::nullopt : storedCalendarItem(calEditedGroup_);
  LoadCalendarItem();
}

// Returns nullopt when DM2 is absent, the store won't open, ReadItem reports false, or ReadItem
// throws. The store stays open while CaseListRunning.
std::optional<CalendarItem> TCaseF::storedCalendarItem(const AnsiString& Group) {
  if (!DM2) return std::nullopt;
  CalendarStore store(*Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return std::nullopt;
  // Starts with a default-constructed item for ReadItem to fill.
  std::optional<CalendarItem> item(std::in_place);
  try {
    if (!store.ReadItem(Group, *item)) item.reset();
  } catch (const std::exception&) {
    item.reset();
  }
  if (!CaseListRunning) store.Close();
  return item;
}

// Copies the cells of the edited row onto the entry controls. Matter is split at its first dash,
// so "1234-01" gives client "1234" and suffix "01" (the suffix takes at most 15 characters). With
// no dash, the whole Matter becomes the client code and the suffix is emptied.
void TCaseF::LoadCalendarItem() {
  if (calEditedRow_ < 1 || calEditedRow_ > static_cast<int>(calRows_.size())) return;
  const CalendarRow& row = calRows_[calEditedRow_ - 1];
  const AnsiString matter = row[calcol::Matter];
  const size_t dash = matter.find('-');
  if (ClientCaseLookF1) {
    ClientCaseLookF1->ClientCode->SetText(matter.substr(0, dash));
    ClientCaseLookF1->CaseSuffix->SetText(dash == AnsiString::npos ? AnsiString() : matter.substr(dash + 1, 15));
  }
  if (TCaseDescriptionF* panel = CaseDescriptionF) {
    AnsiString fileDate;
    // The date is converted from display text to file-date text, then to a date value.
    DisplayToFileDate(row[calcol::Date], true, fileDate);
    panel->CalDate->SetDate(FileDateToDate(fileDate, true));
    const AnsiString times = row[calcol::Time];
    TdcDBDateTimePicker* pickers[] = {panel->CalTime, panel->CalTime2};
    // The time cell is read by position: the start time is characters 0 to 7, the end time starts
    // at 11. With "12:30 PM - 12:30 PM", both parts are "12:30 PM". When the text is no longer
    // than 11 characters, the second part is empty and that picker is cleared.
    const AnsiString parts[] = {times.substr(0, 8), times.size() > 11 ? times.substr(11, 8) : AnsiString()};
    for (int i = 0; i < 2; ++i) {
      int hour = 0, minute = 0;
      if (ReadTwelveHourTime(parts[i], hour, minute)) {
        // The picker takes a fraction of a day. For 14:30, that is 14/24 + 30/1440, about 0.604.
        pickers[i]->SetTime(hour / 24.0 + minute / 1440.0);
        pickers[i]->Font()->SetColor(clMaroon);
      } else {
        pickers[i]->SetText("");
      }
    }
  }
  const AnsiString attorneys = row[calcol::Attorneys];
  for (int k = 0; k < 6; ++k) {
    // The attorneys cell holds up to six codes at 5-character steps, 4 characters each. Slot k
    // reads from k*5, and a cell too short for a slot leaves it blank.
    AttorneySlots[k] = Trim(attorneys.size() > size_t(k) * 5 ? attorneys.substr(k * 5, 4) : AnsiString());
    Atty[k + 1]->SetText(AttorneySlots[k]);
  }
  // Closes any gaps and sets AttorneySlotCount from the codes just read.
  CompactAttorneySlots();
  CodePickerPanel* codes[] = {CaType1F, CaType2F, CaType3F};
  for (int i = 0; i < 3; ++i)
    if (codes[i]) codes[i]->TableCode->SetText(row[calcol::ItemCode1 + i]);
  if (MemoF) MemoF->ShowDescription(row[calcol::Description], clBlack);
  EditPlace->SetText(row[calcol::PlaceName]);
  EditItemNote->SetText(row[calcol::ItemNote]);
  EditOpposingAtty->SetText(row[calcol::OppAtty]);
  setRecordStateText(CalDuplicating ? "Duplicating Calendar Item" : "Editing Calendar Item");
  // Focus moves to the suffix, then to the date, so the date ends with focus whenever it can take
  // it.
  if (ClientCaseLookF1 && ClientCaseLookF1->CaseSuffix->CanFocus()) ClientCaseLookF1->CaseSuffix->SetFocus();
  if (CaseDescriptionF && CaseDescriptionF->CalDate->CanFocus()) CaseDescriptionF->CalDate->SetFocus();
}

void TCaseF::dcDBNavigator1DeleteClick(TObject* Sender) {
  const int row = CalGrid->Row();
  if (!calendarRowUsable(row)) return;
  // Checked after calendarRowUsable, so a header, blank or already-deleted row returns with no
  // message.
  if (ActiveFileRights[kCalendarDeleteRight] != "Y") {
    ShowInformationBox("Sorry, you don't have access to this function.");
    return;
  }
  if (!AskYesNo("Are you sure you want to delete this calendar item?")) return;
  CalendarStore store(*Cal_, *DM2->QNDatabase, DataDir);
  if (!store.Open()) return;
  // On failure the store is closed before the error box and the row is left unmarked.
  try {
    store.DeleteItem(calRows_[row - 1][calcol::Group]);
  } catch (const std::exception&) {
    store.Close();
    ShowErrorBox("Unable to delete this item.\r\rPlease contact Vantor, Inc. for assistance.");
    return;
  }
  store.Close();
  // The row stays in the grid, drawn in italics. calendarRowUsable now refuses it, so it can be
  // neither edited nor deleted again.
  calRows_[row - 1][calcol::Group] = "-1";
  ShowInformationBox("The item was successfully deleted.");
  CalGrid->Invalidate();
}

// Enter acts as a double-click (edit), and Delete as the navigator's delete button.
void TCaseF::CalGridKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_RETURN)
    CalGridDblClick(Sender);
  else if (Key == VK_DELETE)
    dcDBNavigator1DeleteClick(Sender);
}
