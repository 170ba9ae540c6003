// The data side of the data-aware grid: following the dataset through the link's notifications,
// the record-position scroll bar, moving by records and columns, and the editing questions.
#include <algorithm>
#include <cstdlib>

#include "datagrid/grid/CustomDBGrid.h"
#include "datagrid/grid/DcInplaceEdit.h"
#include "datagrid/datasets/ExtensionLines.h"
#include "datagrid/datasets/ExtensionProperties.h"
#include "framework/db/DataSet.h"
#include "framework/db/DataSource.h"
#include "framework/db/Field.h"
#include "framework/ui/Beep.h"
#include "framework/ui/painting/BitmapImage.h"
#include "framework/ui/kernel/HandlerCall.h"

using qn::ui::callHandler;

namespace {

constexpr const char* kInvalidInputValue = "Invalid input value.  Use escape key to abandon changes";

}  // namespace

// True only with an active link whose dataset is in browse state; footer updates and hiding the
// custom control depend on it.
bool TdcCustomDBGrid::browsing() const { return linkActive() && dataSet()->State() == dsBrowse; }

bool TdcCustomDBGrid::editingState() const {
  return linkActive() && (dataSet()->State() == dsEdit || dataSet()->State() == dsInsert);
}

// ---- what the link reports ----

void TdcCustomDBGrid::LinkActive(bool Value) {
  if (!Value) hideCellEditor();
  LayoutColumns();
  updateVerticalScrollBar();
  // With both bookmarks empty, the next replaceBookmark reports a change, so the first record
  // after activation raises the row-changed and footer events.
  rowBookmark_.clear();
  footerBookmark_.clear();
  if (!Value) {
    // Resetting the entered column lets the next activation raise ColEnter even if the same column
    // is current.
    lastEnteredColumn_ = -1;
    return;
  }
  if (!hasWindow()) {
    // Without a window ColEnter waits until CheckRowChanged finds colEnterPending_ set and a
    // window present.
    colEnterPending_ = true;
  } else if (Col() != lastEnteredColumn_) {
    ColEnter();
  }
  footerDirty_ = true;
}

// Runs only with a window: footer, custom control, row count, scroll bar and current cell are
// brought up to date first, so the editor refresh, the repaint and the row-change check at the end
// see the settled grid.
void TdcCustomDBGrid::UpdateLayout() {
  if (!hasWindow()) return;
  UpdateFooter();
  if (browsing()) HideCustomControl();
  UpdateRowCount();
  updateVerticalScrollBar();
  UpdateActive();
  if (cellEditorShown()) refreshCellEditor();
  Invalidate();
  CheckRowChanged();
}

// Puts the grid's current row on the link's active record, shifted by the title rows; nothing
// happens while inRowCount_ is set.
void TdcCustomDBGrid::UpdateActive() {
  if (!linkActive() || !hasWindow() || inRowCount_) return;
  int row = link_->ActiveRecord() + titleOffset_;
  if (row != Row() && !dbOptions_.Contains(dgAlwaysShowEditor)) hideCellEditor();
  // An active record beyond the existing rows makes the row count update, and the last row then
  // becomes current.
  if (row >= rowCount()) {
    UpdateRowCount();
    row = rowCount() - 1;
  }
  moveCurrentCell(Col(), row, false);
  invalidateEditorIfStale();
}

// The editor is reloaded when the field's text no longer matches editText_, the text last loaded
// into or stored from the editor.
void TdcCustomDBGrid::invalidateEditorIfStale() {
  TField* field = SelectedField();
  if (cellEditorShown() && field && field->Text() != editText_) refreshCellEditor();
}

void TdcCustomDBGrid::invalidateRow(int Row) {
  if (Row >= 0 && Row < rowCount()) repaintRow(Row);
}

// Distance is how many records the link moved; both the old and the new current rows are
// repainted, and the cell pixels are shifted by whole rows, so Distance 2 with a row pitch of 18
// moves them up 36 pixels.
void TdcCustomDBGrid::Scroll(int Distance) {
  if (!hasWindow()) return;
  const int oldRow = Row();
  UpdateActive();
  invalidateRow(oldRow);
  invalidateRow(Row());
  updateVerticalScrollBar();
  const bool editorWasShown = cellEditorShown();
  if (Distance != 0) {
    HideCustomControl();
    // The editor comes back after a scroll only with dgAlwaysShowEditor set, no custom control in
    // the selected column and no tab move under way.
    const bool showAgain = dbOptions_.Contains(dgAlwaysShowEditor) && !HasCellControl(SelectedIndex()) && !tabMove_;
    // A jump of more rows than are visible repaints the whole grid instead of shifting pixels.
    if (std::abs(Distance) > visibleRows_) {
      Invalidate();
      if (showAgain && !editorWasShown) showCellEditor();
      return;
    }
    // The shifted area starts below the titles at the first scrolling column, so title rows and
    // columns to its left stay put.
    const TRect first = cellBounds(std::max(indicatorOffset_, firstScrollColumn()), titleOffset_);
    const TRect client = ClientRect();
    scrollCells({first.Left, first.Top, client.Right, client.Bottom}, 0, -Distance * rowPitch());
    // The indicator column was not shifted, so its old and current rows are repainted.
    if (indicatorOffset_) {
      if (lastIndicatedRow_ >= 0) invalidateRow(lastIndicatedRow_);
      repaintCell(0, Row());
    }
    if (showAgain && !cellEditorShown()) showCellEditor();
  }
  if (!tabMove_ && Visible() && Window()->isVisible()) Window()->repaint();
  if (Distance != 0) DoTopRowChanged();
  CheckRowChanged();
}

// Stores the dataset's current bookmark in remembered and reports whether it differs from the one
// there before; an empty bookmark on either side counts as a difference.
bool TdcCustomDBGrid::replaceBookmark(TDataSet* ds, TBookmarkStr& remembered) {
  TBookmarkStr current = ds->Bookmark();
  const bool differs = remembered.empty() || current.empty() ||
                       ds->CompareBookmarks(remembered.data(), current.data()) != 0;
  remembered = std::move(current);
  return differs;
}

void TdcCustomDBGrid::CheckRowChanged() {
  TDataSet* ds = dataSet();
  if (!ds || !ds->Active()) return;
  bool rowChanged = false;
  // Bookmarks are compared only when some handler would hear of a change.
  if (OnRowChanged || OnCellChanged || OnUpdateFooter) {
    rowChanged = replaceBookmark(ds, rowBookmark_);
    if (rowChanged) DoRowChanged();
  }
  if (colEnterPending_ && hasWindow()) {
    colEnterPending_ = false;
    // If DoRowChanged has just raised OnCellChanged, the pending ColEnter does not raise it a
    // second time for the same move.
    suppressCellChanged_ = rowChanged;
    ColEnter();
    suppressCellChanged_ = false;
    DoUpdateFooter();
  }
}

// Runs only with an OnUpdateFooter handler, a window and browse state; the flag is always cleared
// afterwards.
void TdcCustomDBGrid::UpdateFooter() {
  if (!OnUpdateFooter || !hasWindow() || !browsing()) return;
  TDataSet* ds = dataSet();
  // When not already marked dirty, the footer needs recomputing if the master dataset, reached
  // through the data source or the master source, is on a different record, or if the remembered
  // row bookmark is no longer valid.
  if (!footerDirty_) {
    auto* master = dynamic_cast<TDataSource*>(GetDataSourceOf(ds));
    if (!master) master = dynamic_cast<TDataSource*>(GetMasterSource(ds));
    if (master && master->DataSet() && master->DataSet()->Active())
      footerDirty_ = replaceBookmark(master->DataSet(), footerBookmark_);
    if (!rowBookmark_.empty() && !ds->BookmarkValid(rowBookmark_.data())) footerDirty_ = true;
  }
  if (footerDirty_) DoUpdateFooter();
  footerDirty_ = false;
}

// Entering edit or insert marks the footer dirty, and the next UpdateFooter in browse state
// recomputes it.
void TdcCustomDBGrid::editingChanged() {
  if (indicatorOffset_ && lastIndicatedRow_ >= 0) invalidateRow(lastIndicatedRow_);
  if (editingState()) footerDirty_ = true;
}

// A null Field means the whole record changed and the current row is repainted; otherwise each
// cell showing that field is repainted, plus the row when at least one was found.
void TdcCustomDBGrid::recordChanged(TField* Field) {
  if (!hasWindow()) return;
  bool shown = false;
  for (int i = 0; i < GetFieldCount() && Field; ++i)
    if (GetFields(i) == Field) {
      repaintCell(i + indicatorOffset_, Row());
      shown = true;
    }
  if (!Field || shown) invalidateRow(Row());
  // The editor's own text counts: a reset must take back what was typed even when the field kept
  // its value.
  TField* selected = SelectedField();
  if ((!Field || Field == selected) && cellEditorShown() && selected && selected->Text() != cellEditor()->Text())
    refreshCellEditor();
  else
    invalidateEditorIfStale();
}

// Hands editText_ to the selected field through its text setter.
void TdcCustomDBGrid::writeEditText() {
  if (TField* field = SelectedField()) field->SetText(editText_);
}

void TdcCustomDBGrid::takeEditorText() {
  if (cellEditorShown()) storeCellEditor();
}

// Has the link update the record while it is active; SetSelectedIndex and DoExit call this before
// leaving a cell.
void TdcCustomDBGrid::UpdateData() {
  if (linkActive()) link_->UpdateRecord();
}

void TdcCustomDBGrid::ColExit() { callHandler(OnColExit, this); }

AnsiString TdcCustomDBGrid::GetCellText(TField* Field) { return Field->DisplayText(); }

void TdcCustomDBGrid::DoTopRowChanged() { callHandler(OnTopRowChanged, this); }

// A new row is also a new cell, so OnCellChanged follows OnRowChanged.
void TdcCustomDBGrid::DoRowChanged() {
  callHandler(OnRowChanged, this);
  DoCellChanged();
}

// suppressCellChanged_ is set only during the pending ColEnter in CheckRowChanged.
void TdcCustomDBGrid::DoCellChanged() {
  if (!suppressCellChanged_) callHandler(OnCellChanged, this);
}

void TdcCustomDBGrid::DoFieldChanged(TField* Field) { callHandler(OnFieldChanged, this, Field); }

void TdcCustomDBGrid::DoUpdateFooter() { callHandler(OnUpdateFooter, this); }

// The entered column is recorded first, so LinkActive can tell whether the current column differs
// from it.
void TdcCustomDBGrid::ColEnter() {
  lastEnteredColumn_ = Col();
  callHandler(OnColEnter, this);
  DoCellChanged();
}

// ---- the record-position scroll bar ----

void TdcCustomDBGrid::updateVerticalScrollBar() {
  if (!hasWindow()) return;
  if (!showVertScrollBar_ || !linkActive()) {
    setVerticalScrollRange(0, 0);
    return;
  }
  TDataSet* ds = dataSet();
  int position;
  if (ds->IsSequenced()) {
    setVerticalScrollRange(0, 200);
    if (ds->Bof()) position = 0;
    else if (ds->Eof()) position = 200;
    else position = (ds->RecNo() - 1) * 200 / (std::max(2, ds->RecordCount()) - 1);
  } else {
    setVerticalScrollRange(0, 4);
    // An unsequenced dataset offers only start (0), middle (2) and end (4).
    position = ds->Bof() ? 0 : ds->Eof() ? 4 : 2;
  }
  if (position != verticalScrollPosition()) setVerticalScrollPosition(position);
}

// Focuses the grid, then moves the dataset by the action; a thumb drag in progress moves nothing
// until its final position is reported.
void TdcCustomDBGrid::VerticalScroll(ScrollAction Action, int Position) {
  if (CanFocus() && !Focused()) SetFocus();
  if (!linkActive()) return;
  TDataSet* ds = dataSet();
  switch (Action) {
    case ScrollAction::lineUp:
      PriorRecord();
      break;
    case ScrollAction::lineDown:
      NextRecord();
      break;
    case ScrollAction::pageUp:
      ds->MoveBy(-visibleRows_);
      break;
    case ScrollAction::pageDown:
      ds->MoveBy(visibleRows_);
      break;
    case ScrollAction::top:
      ds->First();
      break;
    case ScrollAction::bottom:
      ds->Last();
      break;
    case ScrollAction::thumbPosition:
      // Without sequence numbers, thumb positions 1 and 3 move by a page, and 2 leaves the record
      // unchanged.
      if (!ds->IsSequenced()) {
        if (Position == 0) ds->First();
        else if (Position == 1) ds->MoveBy(-visibleRows_);
        else if (Position == 3) ds->MoveBy(visibleRows_);
        else if (Position == 4) ds->Last();
      } else if (Position == 0) {
        ds->First();
      } else if (Position == 200) {
        ds->Last();
      } else {
        ds->CheckBrowseMode();
        // Proportional jump: 1000 records with the thumb at 50 give record 1000 * 50 / 200 + 1 =
        // 251; the cursor and buffers are resynced afterwards.
        ds->SetRecNo(ds->RecordCount() * Position / 200 + 1);
        ds->UpdateCursorPos();
        ds->Resync(0);
      }
      break;
    case ScrollAction::thumbTrack:
      break;
  }
}

// A new record left untouched is cancelled by moving down unless the link is at its end, where the
// move does nothing; at the end of the dataset with buffered rows below, the active record just
// steps within the buffer.
void TdcCustomDBGrid::NextRecord() {
  if (!linkActive()) return;
  TDataSet* ds = dataSet();
  const bool inserting = ds->State() == dsInsert;
  if (inserting && !ds->Modified() && !link_->Modified()) {
    if (!link_->Eof()) ds->Cancel();
    return;
  }
  if (link_->Eof() && link_->ActiveRecord() < link_->RecordCount() - 1 && !inserting) {
    link_->SetActiveRecord(link_->ActiveRecord() + 1);
    UpdateActive();
    return;
  }
  ds->Next();
}

// Mirror of NextRecord: an untouched new record at the end is cancelled, and at the start of the
// dataset with buffered rows above, the active record steps back within the buffer.
void TdcCustomDBGrid::PriorRecord() {
  if (!linkActive()) return;
  TDataSet* ds = dataSet();
  if (ds->State() == dsInsert && link_->Eof() && !ds->Modified() && !link_->Modified()) {
    ds->Cancel();
    return;
  }
  if (link_->Bof() && link_->ActiveRecord() > 0) {
    link_->SetActiveRecord(link_->ActiveRecord() - 1);
    UpdateActive();
    return;
  }
  ds->Prior();
}

// ---- columns ----

bool TdcCustomDBGrid::editorTextRefused() {
  auto* editor = dynamic_cast<TdcInplaceEdit*>(cellEditor());
  if (!editor || !cellEditorShown() || !editor->MaskActive() || !link_->Modified() || editor->TextPassesMask())
    return false;
  editor->SelectAll();
  link_->Modified(true);
  TDataSet* ds = dataSet();
  if (const TdcInvalidValueEvent invalid = GetOnInvalidValue(ds)) {
    invalid(ds, SelectedField());
    return true;
  }
  Beep();
  throw EInvalidOperation(kInvalidInputValue);
}

// Refuses the move when the editor's text is refused, updates the record, then clamps the index:
// with 5 fields, Index 9 becomes 4, and the target never lands in a fixed column.
void TdcCustomDBGrid::SetSelectedIndex(int Index) {
  if (editorTextRefused()) return;
  UpdateData();
  Index = std::clamp(Index, 0, std::max(0, GetFieldCount() - 1));
  const int target = std::max(Index + indicatorOffset_, FixedCols());
  if (target == Col() || target >= columnCount()) return;
  // inColExit_ keeps a column change made by an OnColExit handler from running ColExit again; if
  // the handler moved the column, this move is dropped; the flag is reset even when the handler
  // throws.
  if (!inColExit_) {
    const int before = Col();
    inColExit_ = true;
    try {
      ColExit();
    } catch (...) {
      inColExit_ = false;
      throw;
    }
    inColExit_ = false;
    if (Col() != before) return;
  }
  hideCellEditor();
  moveCurrentCell(target, Row(), true);
  // With dgAlwaysShowEditor set, the editor reopens in the new column unless that column has its
  // own control.
  if (dbOptions_.Contains(dgAlwaysShowEditor) && !HasCellControl(target - indicatorOffset_)) {
    HideCustomControl();
    showCellEditor();
  }
  ColEnter();
}

// Converts grid columns to field positions; without TFields the selected_ list entry is moved and
// the columns laid out again, with TFields the moved field takes the target field's index in the
// dataset.
void TdcCustomDBGrid::columnMoved(int FromIndex, int ToIndex) {
  const int from = FromIndex - indicatorOffset_, to = ToIndex - indicatorOffset_;
  if (!useTFields_) {
    selected_.Move(from, to);
    LayoutColumns();
  } else if (linkActive() && GetFieldCount() > 0) {
    TField* moving = GetFields(from);
    TField* target = GetFields(to);
    if (moving && target) moving->SetIndex(target->Index());
  }
  invalidateRect(GetFooterRect());
  callHandler(OnColumnMoved, this, from, to);
}

// While sizing_ is set columnWidthsChanged ignores width changes; the flag is cleared even if
// setting the width throws.
void TdcCustomDBGrid::SetColWidths(int Index, int Width) {
  sizing_ = true;
  try {
    setColumnWidth(Index, Width);
  } catch (...) {
    sizing_ = false;
    throw;
  }
  sizing_ = false;
}

// Reports the first column whose width differs from laidWidths_ and stores every width in
// characters of the "0" width, rounded: with a zero width of 7, 80 pixels give (80 + 3 - 3) / 7 =
// 11.
void TdcCustomDBGrid::columnWidthsChanged() {
  if (inLayout_ || sizing_ || !linkActive() || !hasWindow()) return;
  int changed = -1;
  for (int i = indicatorOffset_; i < columnCount() && changed < 0; ++i)
    if (i >= static_cast<int>(laidWidths_.size()) || columnWidth(i) != laidWidths_[i]) changed = i - indicatorOffset_;
  const int zero = textWidthIn(Font(), "0");
  if (useTFields_) {
    // Each new width re-lays the grid, so every width is read before the first is written.
    std::vector<std::pair<TField*, int>> widths;
    for (int i = 0; i < GetFieldCount(); ++i)
      widths.emplace_back(GetFields(i), (columnWidth(i + indicatorOffset_) + zero / 2 - 3) / zero);
    for (auto [field, characters] : widths) field->SetDisplayWidth(characters);
  } else {
    for (int i = 0; i < selected_.Count() && i + indicatorOffset_ < columnCount(); ++i) {
      const std::vector<AnsiString> tokens = SplitLine(selected_.Strings(i), '\t');
      const int characters = (columnWidth(i + indicatorOffset_) + zero / 2 - 3) / zero;
      // The tab-separated entry keeps its first token and its third and fourth when present, and
      // its second becomes the new character count.
      AnsiString line = tokens.front() + '\t' + std::to_string(characters) + '\t' + (tokens.size() >= 3 ? tokens[2] : AnsiString());
      if (tokens.size() >= 4) line += '\t' + tokens[3];
      selected_.SetStrings(i, line);
    }
  }
  LayoutColumns();
  if (changed >= 0) callHandler(OnColWidthChanged, this, changed);
}

// Acts only when the first scrolling column changes: the handler is told, the footer is repainted
// with a one-pixel margin, and a thin strip at the right edge of the last fully visible column is
// repainted down the whole client height.
void TdcCustomDBGrid::scrollOriginChanged() {
  TCustomGrid::scrollOriginChanged();
  if (firstScrollColumn() == leftColumn_) return;
  leftColumn_ = firstScrollColumn();
  callHandler(OnLeftColChanged, this, leftColumn_);
  if (dbOptions_.Contains(dgShowFooter)) {
    TRect footer = GetFooterRect();
    invalidateRect({footer.Left - 1, footer.Top - 1, footer.Right + 1, footer.Bottom + 1});
  }
  const int last = std::min(columnCount() - 1, firstScrollColumn() + fullyVisibleColumns() - 1);
  const TRect edge = cellBounds(last, titleOffset_);
  if (!edge.IsEmpty()) invalidateRect({edge.Right - 1, 0, edge.Right + 1, ClientRect().Bottom});
}

// ---- editing ----

bool TdcCustomDBGrid::CanEdit() {
  TDataSet* ds = dataSet();
  if (!ds || !linkActive()) return false;
  if (ds->Bof() && ds->Eof() && !keyOptions_.Contains(dgAllowInsert)) return false;
  if (readOnly_ || link_->ReadOnly() || GetFieldCount() == 0) return false;
  TField* field = SelectedField();
  if (!field) return false;
  if (!field->CanModify() && !(editCalculated_ && field->Calculated() && !field->ReadOnly())) return false;
  if (readOnlyFlag(SelectedIndex())) return false;
  link_->Edit();
  const bool editing = link_->Editing();
  if (editing) link_->Modified(true);
  return editing;
}

// The key goes through unsigned char so that characters above 127 arrive as 128-255 rather than
// negative values.
bool TdcCustomDBGrid::cellEditAcceptsKey(char Key) {
  TField* field = SelectedField();
  return linkActive() && GetFieldCount() > 0 && field && field->IsValidChar(static_cast<unsigned char>(Key));
}

TInplaceEdit* TdcCustomDBGrid::makeCellEditor() { return new TdcInplaceEdit(this); }

// The editor takes the field's picture before the text is read; editText_ keeps that text for the
// stale-editor check.
AnsiString TdcCustomDBGrid::cellEditText(int ACol, int) {
  TField* field = GetFields(ACol - indicatorOffset_);
  if (auto* editor = dynamic_cast<TdcInplaceEdit*>(cellEditor())) editor->ReadFieldPicture(field);
  editText_ = field ? field->Text() : AnsiString();
  return editText_;
}

void TdcCustomDBGrid::storeCellEditText(int, int, const AnsiString& Value) { editText_ = Value; }

AnsiString TdcCustomDBGrid::cellEditMask(int ACol, int) {
  TField* field = GetFields(ACol - indicatorOffset_);
  return field ? field->EditMask() : AnsiString();
}

// Only string fields limit the length, to the field size; other types give 0.
int TdcCustomDBGrid::cellEditMaxLength() {
  TField* field = SelectedField();
  return field && field->DataType() == ftString ? field->Size() : 0;
}

// With dgCancelOnExit, an untouched new record is cancelled when the grid loses focus; otherwise
// the record is updated before the base handling runs.
void TdcCustomDBGrid::DoExit() {
  if (linkActive()) {
    TDataSet* ds = dataSet();
    if (dbOptions_.Contains(dgCancelOnExit) && ds->State() == dsInsert && !ds->Modified() && !link_->Modified())
      ds->Cancel();
    else
      UpdateData();
  }
  TCustomGrid::DoExit();
}
